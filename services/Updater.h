#pragma once

#include "UpdateDocument.h"

#include <QDialog>
#include <QPointer>
#include <QPropertyAnimation>
#include <QUrl>

#include <functional>
#include <memory>

class HttpGet;
class ReplyOutcome;

namespace Ui {
class Updater;
}

// Asks the maker's update server for the latest release and, when it is newer than this build,
// shows its version, a download link and the release notes. A silent check (checkForUpdates()
// alone) shows nothing unless a newer release exists; a manual check calls showChecking() as
// well, so the user sees the dialog at once. A check that fails says why in the dialog while the
// user watches it, and only in the log otherwise. A request whose answer is not complete within
// the request timeout, or grows past the size of any update document, fails, so "Checking..."
// always ends, in bounded time and memory, whatever the server does; a request given up, or
// abandoned by Cancel or by a newer check, lets go of its connection at once. In every state the dialog
// has a button that ends it (Cancel while the request runs, Close after), and so does the close
// box of its title bar.
class Updater : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int requestTimeout READ requestTimeout WRITE setRequestTimeout)

public:
    explicit Updater(QWidget *parent = nullptr);
    ~Updater() override;

    // Where the update document comes from; the build's deployment value until set otherwise.
    QUrl updateUrl() const { return m_updateUrl; }
    void setUpdateUrl(const QUrl &url) { m_updateUrl = url; }

    // How long the request may take, from sending it to the end of its answer, in milliseconds.
    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }

    // Sends one request for the update document and returns at once.
    void checkForUpdates();
    // Shows the dialog, centred over the parent's window, with "Checking..." and a busy bar.
    void showChecking();

public Q_SLOTS:
    void replyFinished(HttpGet *pReply);
    void onValueChanged(const QVariant &value);
    void animationFinished();
    void onCancelClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Description { None, Checking, LatestVersion, NewVersion, CheckFailed };

    // Each logs and reports the check as failed, and returns true, when the request brought no
    // answer or the answer names no release.
    bool failIfRequestFailed(const ReplyOutcome &outcome);
    bool failIfNoRelease();
    // Lets go of the running request at once, its connection included; nothing more is heard of it.
    void abandonRequest();
    // Shows why the check failed, when the dialog is open; reason words it in the current language.
    void failCheck(std::function<QString()> reason);
    void fitFailureReason();
    bool isNewerRelease() const;
    void setDescription(Description description);
    void showDescription();
    void showEndButton();
    QString newVersionText() const;
    void centreOverParentWindow();
    void resizeAnimated(int height);
    void fadeInReleaseNotes();

    std::unique_ptr<Ui::Updater> m_ui;
    QPointer<HttpGet> m_reply;
    UpdateDocument m_document;
    QPropertyAnimation m_geometryAnimation;
    QUrl m_updateUrl;
    int m_requestTimeout;
    Description m_description = Description::None;
    std::function<QString()> m_failureReason;
};
