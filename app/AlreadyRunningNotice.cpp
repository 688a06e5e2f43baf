/*
 * Tells the user in up to two ways that another copy is running: always on standard error, and in
 * a message box where the platform has a screen. Both take their words from text() and
 * informativeText(), which translate at each call.
 */
#include "AlreadyRunningNotice.h"

#include "LanguageSetting.h"
#include "RomanianCatalogue.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

QString AlreadyRunningNotice::text()
{
    return tr("Varnel is already running.");
}

QString AlreadyRunningNotice::informativeText()
{
    return tr("Only one copy of the program can work on the log at a time. Use the window that is "
              "already open.");
}

void AlreadyRunningNotice::show()
{
    // Installed before the texts are asked for, or they would come out untranslated. It lives
    // until show() returns, so it covers the box too.
    QTranslator translator;
    if (LanguageSetting::read() == LanguageSetting::Romanian && RomanianCatalogue::loadInto(translator))
        QCoreApplication::installTranslator(&translator);

    std::fprintf(stderr, "%s %s\n", qUtf8Printable(text()), qUtf8Printable(informativeText()));
    std::fflush(stderr);

    // Without a screen (the offscreen and minimal platforms) nobody could ever answer the box.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(text());
    box.setInformativeText(informativeText());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
