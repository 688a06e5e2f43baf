/*
 * Moves the operator's settings between the struct and the settings store, driven by two tables
 * that tie a key to a member. load() and save() each open their own store and cipher and walk both
 * tables. Only the password row is marked to pass through PasswordCipher on its way in and out.
 */
#include "GeneralSettingsValues.h"

#include "LogMessage.h"
#include "PasswordCipher.h"
#include "SettingsFilePermissions.h"
#include "SettingsStore.h"
#include "VarnelConfig.h"

namespace {

// Loading and saving walk the same lists, so the keys and their defaults exist once.
struct StoredFlag
{
    // Renaming a key makes load() miss what is stored under the old name and fall back to the
    // default.
    const char *key;
    bool GeneralSettingsValues::*member;
};

struct StoredText
{
    const char *key;
    QString GeneralSettingsValues::*member;
    // Setting this for a key that is already stored plain would hand plain text to decryptText().
    bool scrambled;
};

const StoredFlag storedFlags[] = {
    { "General/AutomaticallyCheckForUpdates", &GeneralSettingsValues::autoUpdateCheckEnabled },
    { "General/BackupAdif", &GeneralSettingsValues::backupAdifEnabled },
    { "QRZ/Enabled", &GeneralSettingsValues::qrzEnabled },
};

const StoredText storedTexts[] = {
    { "Station/Callsign", &GeneralSettingsValues::stationCallsign, false },
    { "Station/Name", &GeneralSettingsValues::stationName, false },
    { "Station/QTH", &GeneralSettingsValues::stationQth, false },
    { "Station/Locator", &GeneralSettingsValues::stationLocator, false },
    { "Station/Transceiver", &GeneralSettingsValues::stationTransceiver, false },
    { "Station/Antenna", &GeneralSettingsValues::stationAntenna, false },
    { "QRZ/Username", &GeneralSettingsValues::qrzUsername, false },
    { "QRZ/Password", &GeneralSettingsValues::qrzPassword, true },
};

} // namespace

GeneralSettingsValues GeneralSettingsValues::load()
{
    VLOG_DEBUG() << "Loading station settings from registry.";
    // Supplies the fallback for a missing flag: without a stored "General/BackupAdif", the
    // struct's initializer gives true.
    const GeneralSettingsValues defaults;
    GeneralSettingsValues values;
    PasswordCipher cipher { VarnelConfig::cipherKey };
    SettingsStore settings;
    for (const StoredFlag &flag : storedFlags)
        values.*flag.member = settings.value(QString::fromLatin1(flag.key), defaults.*flag.member).toBool();
    for (const StoredText &text : storedTexts) {
        // A missing password arrives as an empty string, which decryptBytes() turns away as too
        // short, so it reads as empty too.
        const QString stored = settings.value(QString::fromLatin1(text.key), QString()).toString();
        values.*text.member = text.scrambled ? cipher.decryptText(stored) : stored;
    }
    return values;
}

bool GeneralSettingsValues::save() const
{
    VLOG_DEBUG() << "Saving station settings to registry.";
    // Has to be the key that load() uses, or the password would not read back.
    PasswordCipher cipher { VarnelConfig::cipherKey };
    SettingsStore settings;
    // Flags are stored as 1 and 0, as the files of earlier versions hold them.
    for (const StoredFlag &flag : storedFlags)
        settings.setValue(QString::fromLatin1(flag.key), this->*flag.member ? 1 : 0);
    for (const StoredText &text : storedTexts) {
        const QString &value = this->*text.member;
        settings.setValue(QString::fromLatin1(text.key), text.scrambled ? cipher.encryptText(value) : value);
    }
    // A file that was written but could not be made private is logged there; the values are stored.
    syncSettingsOwnerOnly(settings);
    // Asked last, because QSettings keeps changes in memory and learns of a write error only when
    // it writes the file.
    return settings.status() == QSettings::NoError;
}

QString GeneralSettingsValues::storeFileName()
{
    return SettingsStore().fileName();
}
