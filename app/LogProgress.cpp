/*
 * Passes the percentages and record counts that Adif reports to the progress window, described by
 * the owner's wording for loads or for saves. The start of a load or save resets its own highest
 * percentage and shows the window; each of the log's five end signals hides it.
 */
#include "LogProgress.h"

#include "Adif.h"
#include "LogDocument.h"
#include "Progress.h"

#include <algorithm>
#include <utility>

LogProgress::LogProgress(const Adif &adif, const LogDocument &log, Progress &progress, Wording loading,
    Wording saving, QObject *parent)
    : QObject(parent)
    , m_progress(progress)
    , m_loading(std::move(loading))
    , m_saving(std::move(saving))
{
    connect(&log, &LogDocument::loadStarted, this, [this] {
        m_lastLoadProgress = 0;
        start();
    });
    connect(&log, &LogDocument::saveStarted, this, [this] {
        m_lastSaveProgress = 0;
        start();
    });
    connect(&adif, &Adif::qsoLoaded, this, [this](int percent, int records) {
        // Reports of 10, 30 and 20 percent show 10 and 30. A report of 0 shows nothing, and more
        // records at the same percentage leave the description as it was.
        if (percent > m_lastLoadProgress)
            show(percent, m_loading(records));
        m_lastLoadProgress = std::max(m_lastLoadProgress, percent);
    });
    connect(&adif, &Adif::qsoSaved, this, [this](int percent, int records) {
        if (percent > m_lastSaveProgress)
            show(percent, m_saving(records));
        m_lastSaveProgress = std::max(m_lastSaveProgress, percent);
    });
    // However the load or save ended, the window's handler of its end finds the progress gone.
    const auto hide = [this] { m_progress.hide(); };
    // Qt calls directly connected slots in the order of their connection, so this object has to be
    // made before such a handler is connected.
    connect(&log, &LogDocument::loaded, this, hide);
    connect(&log, &LogDocument::loadFailed, this, hide);
    connect(&log, &LogDocument::saved, this, hide);
    connect(&log, &LogDocument::saveFailed, this, hide);
    connect(&log, &LogDocument::saveRefused, this, hide);
}

void LogProgress::start()
{
    m_progress.setMarqueeMode(false);
    m_progress.showStarted();
}

void LogProgress::show(int percent, const QString &description)
{
    m_progress.setDescription(description);
    m_progress.setProgressValue(percent);
}
