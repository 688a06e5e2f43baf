#pragma once

#include "UpdateDocument.h"

#include <QDialog>
#include <QNetworkReply>
#include <QPointer>
#include <QPropertyAnimation>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace Ui {
class Updater;
}

// Asks the maker's update server for the latest release and, when it is newer than this build,
// shows its version, a download link and the release notes. A silent check (checkForUpdates()
// alone) shows nothing unless a newer release exists; a manual check calls showChecking() as
// well, so the user sees the dialog at once.
class Updater : public QDialog
{
    Q_OBJECT

public:
    explicit Updater(QWidget *parent = nullptr);
    ~Updater() override;

    // Where the update document comes from; the build's deployment value until set otherwise.
    QUrl updateUrl() const { return m_updateUrl; }
    void setUpdateUrl(const QUrl &url) { m_updateUrl = url; }

    // Sends one request for the update document and returns at once.
    void checkForUpdates();
    // Shows the dialog, centred over the parent's window, with "Checking..." and a busy bar.
    void showChecking();

public Q_SLOTS:
    void replyFinished(QNetworkReply *pReply);
    void networkError(QNetworkReply::NetworkError networkError);
    void onValueChanged(const QVariant &value);
    void animationFinished();
    void onCancelClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Description { None, Checking, LatestVersion, NewVersion };

    bool isNewerRelease() const;
    void setDescription(Description description);
    void showDescription();
    QString newVersionText() const;
    void centreOverParentWindow();
    void resizeAnimated(int height);
    void fadeInReleaseNotes();

    std::unique_ptr<Ui::Updater> m_ui;
    QNetworkAccessManager *m_networkManager;
    QPointer<QNetworkReply> m_reply;
    UpdateDocument m_document;
    QPropertyAnimation m_geometryAnimation;
    QUrl m_updateUrl;
    Description m_description = Description::None;
};
