#include "LanguageSetting.h"

#include <QSettings>

namespace {
const QString LanguageKey = QStringLiteral("Language");
}

int LanguageSetting::read()
{
    const QSettings settings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
    return settings.value(LanguageKey, int(English)).toInt();
}

void LanguageSetting::write(int language)
{
    QSettings settings(QStringLiteral("Ostrek"), QStringLiteral("Varnel"));
    settings.setValue(LanguageKey, language);
}
