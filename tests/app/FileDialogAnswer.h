#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;

// Answers the next modal file dialog as a user would: remembers its title, where it opened and
// what it proposed, then cancels it, or types fileName and accepts it. Given a folder to look in,
// it first lists, for each of the dialog's filters, the files of that folder the dialog shows.
class FileDialogAnswer : public QObject
{
public:
    explicit FileDialogAnswer(const QString &fileName = QString(), const QString &lookIn = QString());

    QString title;
    QString folder; // where the dialog opened
    QString proposed; // the name of the file it offered before anything was typed
    QStringList filters;
    QList<QStringList> listed; // per filter, the files shown

private:
    void answer();
    void look(QFileDialog *dialog);

    QString m_fileName;
    QString m_lookIn;
    int m_loopLevel; // of the event loops running when the question was awaited
};
