#pragma once

#include <QObject>
#include <QTranslator>

class QAction;
class SettingsWriter;

// The language of the user interface while the program runs. At its start it applies the stored
// language and checks the menu action of that language; triggering an action switches to its
// language, unchecks the other action and stores the choice through the writer, off the GUI
// thread. The actions stay the menu's.
class LanguageSwitcher : public QObject
{
    Q_OBJECT

public:
    LanguageSwitcher(QAction *english, QAction *romanian, SettingsWriter &writer, QObject *parent = nullptr);

private:
    void switchToEnglish();
    void switchToRomanian();
    void installRomanian();

    QAction *m_english;
    QAction *m_romanian;
    SettingsWriter &m_writer;
    QTranslator m_translator;
};
