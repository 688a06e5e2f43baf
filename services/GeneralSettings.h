#pragma once

#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Ui {
class GeneralSettings;
}

// The operator's general options, station data and callbook account. The widgets are the one
// place the rest of the program reads these values from: they always hold what is stored, except
// while the (modal) dialog is open with unsaved edits.
class GeneralSettings : public QDialog
{
    Q_OBJECT

public:
    explicit GeneralSettings(QWidget *parent = nullptr);
    ~GeneralSettings() override;

    QString qrzPassword() const;
    QString qrzUsername() const;
    QString stationCallsign() const;
    QString stationName() const;
    QString stationQth() const;
    QString stationLocator() const;
    QString stationTransceiver() const;
    QString stationAntenna() const;
    bool isQrzEnabled() const;
    bool isBackupAdifEnabled() const;
    bool isAutoUpdateCheckEnabled() const;

Q_SIGNALS:
    // All values are stored; the dialog is still open.
    void generalSettingsSaved();
    // OK found the settings file unwritable: nothing was stored, and the dialog stays open with the
    // edits, to be tried again or cancelled. reason says so in words fit for the status bar.
    void generalSettingsSaveFailed(const QString &reason);

public Q_SLOTS:
    void accept() override;
    void reject() override;
    void onUseQrzCheckChanged(bool bChecked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadSettings();
    // Returns false, and reports it, when the settings file could not be written.
    bool saveSettings();
    void showQrzInfo();

    std::unique_ptr<Ui::GeneralSettings> ui;
    quint64 cipherKey;
};
