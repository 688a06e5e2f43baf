/*
 * Keeps the list of log paths in memory; each change hands the whole list to the settings writer
 * and then signals it.
 */
#include "RecentLogs.h"

#include "SettingsStore.h"
#include "SettingsWriter.h"

#include <QFileInfo>

const QString RecentLogs::SettingsKey = QStringLiteral("RecentLogs");

RecentLogs::RecentLogs(SettingsWriter &writer, QObject *parent)
    : QObject(parent)
    , m_writer(writer)
    , m_files(SettingsStore().value(SettingsKey).toStringList().mid(0, MaximumCount))
{
}

void RecentLogs::add(const QString &fileName)
{
    const QString file = QFileInfo(fileName).absoluteFilePath();
    // Taking the path out first keeps it from standing twice: adding B to A, B gives B, A.
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > MaximumCount)
        m_files.removeLast();
    store();
}

void RecentLogs::remove(const QString &fileName)
{
    // The match is exact, so a path must be given as files() lists it; an unlisted one writes and
    // signals nothing.
    if (m_files.removeAll(fileName) > 0)
        store();
}

void RecentLogs::store()
{
    m_writer.setValue(SettingsKey, m_files);
    emit changed();
}
