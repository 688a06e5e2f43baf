#include "FileDialogAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QThread>
#include <QTimer>

FileDialogAnswer::FileDialogAnswer(const QString &fileName, const QString &lookIn)
    : m_fileName(fileName)
    , m_lookIn(lookIn)
    , m_loopLevel(QThread::currentThread()->loopLevel())
{
    QTimer::singleShot(0, this, &FileDialogAnswer::answer);
}

void FileDialogAnswer::answer()
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    // Showing a modal dialog may handle events before the dialog's own event loop runs; a dialog
    // answered then would never end that loop.
    if (!dialog || QThread::currentThread()->loopLevel() <= m_loopLevel) {
        QTimer::singleShot(10, this, &FileDialogAnswer::answer);
        return;
    }
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    folder = dialog->directory().path();
    const QStringList selected = dialog->selectedFiles();
    // With nothing offered, the dialog names its folder.
    if (!selected.isEmpty() && !QFileInfo(selected.constFirst()).isDir())
        proposed = QFileInfo(selected.constFirst()).fileName();
    if (!m_lookIn.isEmpty())
        look(dialog);
    if (m_fileName.isEmpty()) {
        dialog->reject();
        return;
    }
    // As a user types the name, into the field that has the focus: the name typed replaces a name
    // the dialog proposed.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    dialog->activateWindow();
    edit->setFocus();
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000))
        qWarning("The file name field did not get the focus");
    edit->setText(m_fileName);
    static_cast<QDialog *>(dialog)->accept(); // the file dialog's own accept, which takes the name
}

void FileDialogAnswer::look(QFileDialog *dialog)
{
    dialog->setDirectory(m_lookIn);
    const auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    for (const QString &filter : std::as_const(filters)) {
        dialog->selectNameFilter(filter);
        // The folder is read on a thread of the dialog's own; a moment lets every file in.
        QTest::qWait(300);
        QStringList files;
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            files.append(view->model()->index(row, 0, view->rootIndex()).data().toString());
        files.sort();
        listed.append(files);
    }
}
