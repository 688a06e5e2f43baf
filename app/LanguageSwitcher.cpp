#include "LanguageSwitcher.h"

#include "LanguageSetting.h"
#include "RomanianCatalogue.h"
#include "SettingsWriter.h"

#include <QAction>
#include <QCoreApplication>

LanguageSwitcher::LanguageSwitcher(
    QAction *english, QAction *romanian, SettingsWriter &writer, QObject *parent)
    : QObject(parent)
    , m_english(english)
    , m_romanian(romanian)
    , m_writer(writer)
{
    // Any other stored number leaves the source texts and neither action checked.
    switch (LanguageSetting::read()) {
    case LanguageSetting::English:
        m_english->setChecked(true);
        break;
    case LanguageSetting::Romanian:
        installRomanian();
        m_romanian->setChecked(true);
        break;
    }
    connect(m_english, &QAction::triggered, this, &LanguageSwitcher::switchToEnglish);
    connect(m_romanian, &QAction::triggered, this, &LanguageSwitcher::switchToRomanian);
}

void LanguageSwitcher::switchToEnglish()
{
    QCoreApplication::removeTranslator(&m_translator);
    // A checkable action unchecks itself when chosen again: the language in use stays checked.
    m_english->setChecked(true);
    m_romanian->setChecked(false);
    m_writer.write([](QSettings &settings) { LanguageSetting::write(settings, LanguageSetting::English); });
}

void LanguageSwitcher::switchToRomanian()
{
    installRomanian();
    m_romanian->setChecked(true);
    m_english->setChecked(false);
    m_writer.write([](QSettings &settings) { LanguageSetting::write(settings, LanguageSetting::Romanian); });
}

// A catalogue that cannot be read leaves the translator empty: the texts stay English.
void LanguageSwitcher::installRomanian()
{
    RomanianCatalogue::loadInto(m_translator);
    QCoreApplication::installTranslator(&m_translator);
}
