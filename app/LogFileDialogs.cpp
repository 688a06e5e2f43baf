#include "LogFileDialogs.h"

#include "SettingsStore.h"
#include "SettingsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

const QString LogFileDialogs::LastFolderKey = QStringLiteral("LastLogFolder");

LogFileDialogs::LogFileDialogs(QWidget *parent, SettingsWriter &writer)
    : m_parent(parent)
    , m_writer(writer)
    , m_lastFolder(SettingsStore().value(LastFolderKey).toString())
{
}

QString LogFileDialogs::startFolder(const QString &currentLog) const
{
    if (!currentLog.isEmpty())
        return QFileInfo(currentLog).absolutePath();
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QDir::homePath();
}

QString LogFileDialogs::askLogToLoad(const QString &currentLog)
{
    // Asked again while it is open (a shortcut typed twice), the dialog is not opened over itself.
    if (m_loadDialog && m_loadDialog->isVisible())
        return QString();
    if (!m_loadDialog) {
        m_loadDialog = new QFileDialog(m_parent);
        m_loadDialog->setFileMode(QFileDialog::ExistingFile);
    }
    // The texts of the language in use; the window's own context keeps their translations.
    m_loadDialog->setWindowTitle(QCoreApplication::translate("MainWindow", "Load ADIF file"));
    // Other programs name their logs as they please: every file can be shown as well.
    m_loadDialog->setNameFilters({ QCoreApplication::translate("MainWindow", "ADIF Log Files (*.adi *.adif)"),
        QCoreApplication::translate("MainWindow", "All Files (*)") });
    m_loadDialog->setDirectory(startFolder(currentLog));
    m_loadDialog->selectFile(QString());
    return chosen(m_loadDialog);
}

QString LogFileDialogs::askFileToSaveTo(const QString &currentLog)
{
    if (m_saveDialog && m_saveDialog->isVisible())
        return QString();
    if (!m_saveDialog) {
        m_saveDialog = new QFileDialog(m_parent);
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets the one the Load dialog looks for.
        m_saveDialog->setDefaultSuffix(QStringLiteral("adi"));
    }
    m_saveDialog->setWindowTitle(QCoreApplication::translate("MainWindow", "Save ADIF file"));
    m_saveDialog->setNameFilter(QCoreApplication::translate("MainWindow", "ADIF Log Files (*.adi)"));
    m_saveDialog->setDirectory(startFolder(currentLog));
    m_saveDialog->selectFile(currentLog.isEmpty() ? QString() : QFileInfo(currentLog).fileName());
    return chosen(m_saveDialog);
}

QString LogFileDialogs::chosen(QFileDialog *dialog)
{
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    const QString fileName = dialog->selectedFiles().constFirst();
    m_lastFolder = QFileInfo(fileName).absolutePath();
    m_writer.setValue(LastFolderKey, m_lastFolder);
    return fileName;
}
