#pragma once

#include "GeneralSettingsValues.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class GeneralSettings;
}

// Edits the operator's general options, station data and callbook account. Opens on what is
// stored; OK stores what it shows, and Cancel drops every edit, so that it opens again on the
// stored values.
class GeneralSettings : public QDialog
{
    Q_OBJECT

public:
    explicit GeneralSettings(QWidget *parent = nullptr);
    ~GeneralSettings() override;

    // What the dialog shows, edits included.
    GeneralSettingsValues values() const;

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
    void showValues(const GeneralSettingsValues &values);
    void showQrzInfo();

    std::unique_ptr<Ui::GeneralSettings> ui;
};
