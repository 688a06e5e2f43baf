#pragma once

#include <QObject>
#include <QTranslator>

class QAction;

// The language of the user interface while the program runs. At its start it applies the stored
// language and checks the menu action of that language; triggering an action switches to its
// language, unchecks the other action and stores the choice. The actions stay the menu's.
class LanguageSwitcher : public QObject
{
    Q_OBJECT

public:
    LanguageSwitcher(QAction *english, QAction *romanian, QObject *parent = nullptr);

private:
    void switchToEnglish();
    void switchToRomanian();
    void installRomanian();

    QAction *m_english;
    QAction *m_romanian;
    QTranslator m_translator;
};
