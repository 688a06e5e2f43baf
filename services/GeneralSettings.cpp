#include "GeneralSettings.h"
#include "ui_GeneralSettings.h"

#include "DialogButtonIcons.h"
#include "LogMessage.h"
#include "PasswordCipher.h"
#include "SettingsFilePermissions.h"
#include "SettingsStore.h"
#include "VarnelConfig.h"

#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <vector>

namespace {

// One stored value and the widget that shows it; loading and saving walk the same list, so the
// keys, their order and their defaults exist once.
struct StoredValue
{
    const char *key;
    QCheckBox *checkBox;
    QLineEdit *lineEdit;
    bool checkedByDefault;
    bool scrambled;
};

std::vector<StoredValue> storedValues(const Ui::GeneralSettings &ui)
{
    return {
        { "General/AutomaticallyCheckForUpdates", ui.checkBoxAutoCheckUpdates, nullptr, true, false },
        { "General/BackupAdif", ui.checkBoxBackupAdif, nullptr, true, false },
        { "Station/Callsign", nullptr, ui.lineEditCallsign, false, false },
        { "Station/Name", nullptr, ui.lineEditName, false, false },
        { "Station/QTH", nullptr, ui.lineEditQth, false, false },
        { "Station/Locator", nullptr, ui.lineEditLocator, false, false },
        { "Station/Transceiver", nullptr, ui.lineEditTransceiver, false, false },
        { "Station/Antenna", nullptr, ui.lineEditAntenna, false, false },
        { "QRZ/Enabled", ui.checkBoxUseQrz, nullptr, false, false },
        { "QRZ/Username", nullptr, ui.lineEditUsername, false, false },
        { "QRZ/Password", nullptr, ui.lineEditPassword, false, true },
    };
}

} // namespace

GeneralSettings::GeneralSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::GeneralSettings>())
    , cipherKey(VarnelConfig::cipherKey)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setDialogButtonIcons(ui->buttonBox);
    connect(ui->checkBoxUseQrz, &QCheckBox::clicked, this, &GeneralSettings::onUseQrzCheckChanged);
    showQrzInfo();
    loadSettings();
}

GeneralSettings::~GeneralSettings() = default;

QString GeneralSettings::qrzPassword() const
{
    return ui->lineEditPassword->text();
}
QString GeneralSettings::qrzUsername() const
{
    return ui->lineEditUsername->text();
}
QString GeneralSettings::stationCallsign() const
{
    return ui->lineEditCallsign->text();
}
QString GeneralSettings::stationName() const
{
    return ui->lineEditName->text();
}
QString GeneralSettings::stationQth() const
{
    return ui->lineEditQth->text();
}
QString GeneralSettings::stationLocator() const
{
    return ui->lineEditLocator->text();
}
QString GeneralSettings::stationTransceiver() const
{
    return ui->lineEditTransceiver->text();
}
QString GeneralSettings::stationAntenna() const
{
    return ui->lineEditAntenna->text();
}
bool GeneralSettings::isQrzEnabled() const
{
    return ui->checkBoxUseQrz->isChecked();
}
bool GeneralSettings::isBackupAdifEnabled() const
{
    return ui->checkBoxBackupAdif->isChecked();
}
bool GeneralSettings::isAutoUpdateCheckEnabled() const
{
    return ui->checkBoxAutoCheckUpdates->isChecked();
}

void GeneralSettings::accept()
{
    if (!saveSettings())
        return;
    emit generalSettingsSaved();
    QDialog::accept();
}

void GeneralSettings::reject()
{
    // Drops every edit since the last save, so the accessors answer with the stored values again.
    loadSettings();
    QDialog::reject();
}

void GeneralSettings::onUseQrzCheckChanged(bool bChecked)
{
    ui->lineEditUsername->setEnabled(bChecked);
    ui->lineEditPassword->setEnabled(bChecked);
}

void GeneralSettings::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showQrzInfo();
    }
    QDialog::changeEvent(event);
}

void GeneralSettings::loadSettings()
{
    VLOG_DEBUG() << "Loading station settings from registry.";
    PasswordCipher cipher(cipherKey);
    SettingsStore settings;
    for (const StoredValue &value : storedValues(*ui)) {
        const QString key = QString::fromLatin1(value.key);
        if (value.checkBox) {
            value.checkBox->setChecked(settings.value(key, value.checkedByDefault).toBool());
        } else {
            const QString text = settings.value(key, QString()).toString();
            value.lineEdit->setText(value.scrambled ? cipher.decryptText(text) : text);
        }
    }
    // Checking the box from code emits no click.
    onUseQrzCheckChanged(ui->checkBoxUseQrz->isChecked());
}

bool GeneralSettings::saveSettings()
{
    VLOG_DEBUG() << "Saving station settings to registry.";
    PasswordCipher cipher(cipherKey);
    SettingsStore settings;
    for (const StoredValue &value : storedValues(*ui)) {
        const QString key = QString::fromLatin1(value.key);
        if (value.checkBox) {
            settings.setValue(key, value.checkBox->isChecked() ? 1 : 0);
        } else {
            const QString text = value.lineEdit->text();
            settings.setValue(key, value.scrambled ? cipher.encryptText(text) : text);
        }
    }
    // A file that was written but could not be made private is logged there; the values are stored.
    syncSettingsOwnerOnly(settings);
    if (settings.status() == QSettings::NoError)
        return true;
    emit generalSettingsSaveFailed(
        tr("The settings could not be written to %1; the stored settings are unchanged.")
            .arg(QDir::toNativeSeparators(settings.fileName())));
    return false;
}

void GeneralSettings::showQrzInfo()
{
    // The address is a build setting: escaped, so that it can only ever be shown as a link.
    QUrl page(QString::fromUtf8(VarnelConfig::callbookWebSite));
    QString path = page.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    page.setPath(path + QLatin1String("/page/subscriptions.html"));
    const QString link
        = QStringLiteral("<a href=\"%1\"><span style=\" font-size:8pt; text-decoration: underline; "
                         "color:#0000ff;\">%2</span></a>")
              .arg(page.toString(QUrl::FullyEncoded).toHtmlEscaped(), page.toString().toHtmlEscaped());
    ui->labelQrzInfo->setText(
        QStringLiteral("<p><span style=\" font-size:8pt;\">%1</span></p><p><span style=\" "
                       "font-size:8pt;\">%2</span>%3</p>")
            .arg(tr("This feature requires an annual subscription to the QRZ.com XML service.")
                     .toHtmlEscaped(),
                tr("For more information about QRZ.com subscriptions go to: ").toHtmlEscaped(), link));
}
