/*
 * Flushes pending settings through syncSettingsOwnerOnly() on destruction, while the QSettings
 * base still exists to be synced.
 */
#include "SettingsStore.h"

#include "SettingsFilePermissions.h"
#include "VarnelConfig.h"

SettingsStore::SettingsStore()
    : QSettings(QSettings::UserScope, QLatin1String(VarnelConfig::organisationName),
        QLatin1String(VarnelConfig::applicationName))
{
}

SettingsStore::~SettingsStore()
{
    syncSettingsOwnerOnly(*this);
}
