/*
 * Keeps the language number under one settings key; a missing or non-numeric value reads as 0,
 * English, and other numbers pass through unchanged.
 */
#include "LanguageSetting.h"

#include "SettingsStore.h"

namespace {
const QString LanguageKey = QStringLiteral("Language");
}

int LanguageSetting::read()
{
    const SettingsStore settings;
    return settings.value(LanguageKey, int(English)).toInt();
}

void LanguageSetting::write(int language)
{
    SettingsStore settings;
    write(settings, language);
}

void LanguageSetting::write(QSettings &settings, int language)
{
    settings.setValue(LanguageKey, language);
}
