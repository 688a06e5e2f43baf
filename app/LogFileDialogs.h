#pragma once

#include <QString>

class QFileDialog;
class QWidget;
class SettingsWriter;

// The file dialogs of the log's commands: Load asks for a log to open, Save As for the file to
// save the log to. Each opens in the folder of the log open, else in the folder last chosen in
// either, kept for the next run; Save As proposes the name of the log open.
//
// The two dialogs live as long as their parent window: Qt's file dialog writes its own state to
// its settings file, synced to disk, each time one is destroyed, which would hold the window up
// after every dialog.
class LogFileDialogs
{
public:
    // Settings key of the folder last chosen.
    static const QString LastFolderKey;

    LogFileDialogs(QWidget *parent, SettingsWriter &writer);

    // The log to load, or an empty name when the user chose none. currentLog: the file of the log
    // open, if any.
    QString askLogToLoad(const QString &currentLog);
    // The file to save to, with the ADIF extension when the name typed had none; empty when the
    // user chose none.
    QString askFileToSaveTo(const QString &currentLog);

private:
    QString startFolder(const QString &currentLog) const;
    QString chosen(QFileDialog *dialog);

    QWidget *m_parent;
    SettingsWriter &m_writer;
    QString m_lastFolder;
    // Children of the parent window, made when first asked for.
    QFileDialog *m_loadDialog = nullptr;
    QFileDialog *m_saveDialog = nullptr;
};
