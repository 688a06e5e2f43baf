/*
 * Fills the dialog's widgets from the stored values, reads them back, and stores them on OK. Two
 * tables pair each check box and line edit with a member of GeneralSettingsValues, so one row
 * serves both directions. The stored values are loaded on construction and again on Cancel; OK
 * saves first and closes the dialog only when the save succeeded.
 */
#include "GeneralSettings.h"
#include "ui_GeneralSettings.h"

#include "DialogButtonIcons.h"
#include "VarnelConfig.h"

#include <QDir>
#include <QEvent>
#include <QUrl>

#include <utility>
#include <vector>

namespace {

// Which widget shows which value; showing and reading back walk the same lists.
using FlagWidgets = std::vector<std::pair<QCheckBox *, bool GeneralSettingsValues::*>>;
using TextWidgets = std::vector<std::pair<QLineEdit *, QString GeneralSettingsValues::*>>;

// The widget pointers are taken from ui at each call, so this may run only after setupUi() has
// created them.
FlagWidgets flagWidgets(const Ui::GeneralSettings &ui)
{
    return {
        { ui.checkBoxAutoCheckUpdates, &GeneralSettingsValues::autoUpdateCheckEnabled },
        { ui.checkBoxBackupAdif, &GeneralSettingsValues::backupAdifEnabled },
        { ui.checkBoxUseQrz, &GeneralSettingsValues::qrzEnabled },
    };
}

TextWidgets textWidgets(const Ui::GeneralSettings &ui)
{
    return {
        { ui.lineEditCallsign, &GeneralSettingsValues::stationCallsign },
        { ui.lineEditName, &GeneralSettingsValues::stationName },
        { ui.lineEditQth, &GeneralSettingsValues::stationQth },
        { ui.lineEditLocator, &GeneralSettingsValues::stationLocator },
        { ui.lineEditTransceiver, &GeneralSettingsValues::stationTransceiver },
        { ui.lineEditAntenna, &GeneralSettingsValues::stationAntenna },
        { ui.lineEditUsername, &GeneralSettingsValues::qrzUsername },
        { ui.lineEditPassword, &GeneralSettingsValues::qrzPassword },
    };
}

} // namespace

GeneralSettings::GeneralSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::GeneralSettings>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setDialogButtonIcons(ui->buttonBox);
    connect(ui->checkBoxUseQrz, &QCheckBox::clicked, this, &GeneralSettings::onUseQrzCheckChanged);
    showQrzInfo();
    showValues(GeneralSettingsValues::load());
}

GeneralSettings::~GeneralSettings() = default;

GeneralSettingsValues GeneralSettings::values() const
{
    // Every member has a row in one of the two tables, so none keeps its default here. A member
    // added without a row would reach save() with its default, whatever the store held.
    GeneralSettingsValues values;
    for (const auto &[checkBox, member] : flagWidgets(*ui))
        values.*member = checkBox->isChecked();
    for (const auto &[lineEdit, member] : textWidgets(*ui))
        values.*member = lineEdit->text();
    return values;
}

void GeneralSettings::accept()
{
    if (!values().save()) {
        emit generalSettingsSaveFailed(
            tr("The settings could not be written to %1; the stored settings are unchanged.")
                .arg(QDir::toNativeSeparators(GeneralSettingsValues::storeFileName())));
        return;
    }
    emit generalSettingsSaved();
    QDialog::accept();
}

// Escape and the window's close button end up here too, so they drop the edits just as Cancel
// does.
void GeneralSettings::reject()
{
    // Drops every edit since the last save, so the dialog opens again on the stored values.
    showValues(GeneralSettingsValues::load());
    QDialog::reject();
}

// Only decides whether the two fields can be edited. Their text stays, so OK still stores the user
// name and password while the service is switched off.
void GeneralSettings::onUseQrzCheckChanged(bool bChecked)
{
    ui->lineEditUsername->setEnabled(bChecked);
    ui->lineEditPassword->setEnabled(bChecked);
}

void GeneralSettings::changeEvent(QEvent *event)
{
    // The link label is composed in code, so it has to be built again in the new language after
    // the form's own texts.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showQrzInfo();
    }
    QDialog::changeEvent(event);
}

void GeneralSettings::showValues(const GeneralSettingsValues &values)
{
    for (const auto &[checkBox, member] : flagWidgets(*ui))
        checkBox->setChecked(values.*member);
    for (const auto &[lineEdit, member] : textWidgets(*ui))
        lineEdit->setText(values.*member);
    // Checking the box from code emits no click.
    onUseQrzCheckChanged(ui->checkBoxUseQrz->isChecked());
}

void GeneralSettings::showQrzInfo()
{
    // The address is a build setting: escaped, so that it can only ever be shown as a link.
    QUrl page(QString::fromUtf8(VarnelConfig::callbookWebSite));
    // Trailing slashes go first so that the join has exactly one: "/callbook/" becomes
    // "/callbook/page/subscriptions.html", and "/" gives "/page/subscriptions.html".
    QString path = page.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    page.setPath(path + QLatin1String("/page/subscriptions.html"));
    // Both texts go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a percent code such as %2F in the address would be taken for the marker %2.
    const QString link
        = QStringLiteral("<a href=\"%1\"><span style=\" font-size:8pt; text-decoration: underline; "
                         "color:#0000ff;\">%2</span></a>")
              .arg(page.toString(QUrl::FullyEncoded).toHtmlEscaped(), page.toString().toHtmlEscaped());
    // The translated sentences are escaped, so a "<" or "&" in them shows as itself; the link is
    // already markup and goes in as it is.
    ui->labelQrzInfo->setText(
        QStringLiteral("<p><span style=\" font-size:8pt;\">%1</span></p><p><span style=\" "
                       "font-size:8pt;\">%2</span>%3</p>")
            .arg(tr("This feature requires an annual subscription to the QRZ.com XML service.")
                     .toHtmlEscaped(),
                tr("For more information about QRZ.com subscriptions go to: ").toHtmlEscaped(), link));
}
