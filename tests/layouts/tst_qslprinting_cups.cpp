// A label printed through a real print queue: the queue of Debian's PDF printer driver (CUPS-PDF),
// which writes what a printer would receive as a PDF file. The continuous integration sets such a
// queue up; on a machine without one the test skips.

#include "Adif.h"
#include "PdfFile.h"
#include "PrintDialogRunner.h"
#include "PrintingThread.h"
#include "QslLayout.h"
#include "QslPrinterSetup.h"
#include "RealPrintDialog.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace {

// The first queue that prints through the PDF printer driver; empty when there is none.
QString pdfQueue()
{
    for (const QPrinterInfo &printer : QPrinterInfo::availablePrinters()) {
        if (printer.makeAndModel().contains(QStringLiteral("CUPS-PDF"), Qt::CaseInsensitive))
            return printer.printerName();
    }
    return QString();
}

// Where the driver writes the jobs of this user: its configured folder, by default the folder PDF
// in the home that the user database names (not $HOME, which the tests move).
QDir pdfOutputFolder()
{
    const passwd *user = getpwuid(getuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QString folder = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QRegularExpression out(QStringLiteral("^\\s*Out\\s+(\\S+)"));
        for (const QString &line : QString::fromLocal8Bit(config.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = out.match(line);
            if (match.hasMatch())
                folder = match.captured(1);
        }
    }
    folder.replace(QStringLiteral("${HOME}"), home).replace(QStringLiteral("${USER}"), name);
    return QDir(folder);
}

} // namespace

class TestQslPrintingCups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_queue = pdfQueue();
        if (m_queue.isEmpty())
            QSKIP("No CUPS queue of the PDF printer driver (printer-driver-cups-pdf) on this machine.");
        m_adif.initTables();
    }

    // The queue receives a page of exactly the label, upright, with the label drawn 1:1 on it:
    // what a label printer fed with 140 x 90 mm labels needs.
    void labelReachesTheQueueAsItsOwnPage()
    {
        TestDatabase db;
        QVERIFY(db.isOpen());
        QSqlQuery insert(db.database());
        QVERIFY2(
            insert.exec(QStringLiteral("INSERT INTO qsos (\"CALL\", \"QSL_SENT\") VALUES ('K1ABC', 'N')")),
            qPrintable(insert.lastError().text()));
        const qint64 rowId = insert.lastInsertId().toLongLong();

        QslLayout layout(QStringLiteral("Club"), QslLayout::Landscape, 140, 90);
        const int call = int(layout.availableItems().keys().indexOf(QStringLiteral("CALL")));
        layout.availableItem(call)->setPosition(37, 52);
        layout.useAvailableItem(call);

        const QDir folder = pdfOutputFolder();
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QString answered;
        QTimer::singleShot(300, [this, &answered] { answered = RealPrintDialog::acceptToQueue(m_queue); });
        PrintDialogRunner dialog;
        std::unique_ptr<QPrinter> printer = QslPrinterSetup::choosePrinter(layout, dialog, nullptr);
        QVERIFY2(answered.isEmpty(), qPrintable(answered));
        QVERIFY(printer);
        QCOMPARE(printer->printerName(), m_queue);
        QVERIFY(printer->outputFileName().isEmpty());

        PrintingThread thread(m_adif);
        QSignalSpy finished(&thread, &PrintingThread::printFinished);
        QVERIFY(thread.startPrint({ db.path(), { rowId }, layout, QString() }, std::move(printer)));
        QVERIFY(finished.wait(60000));
        const QslPrintResult result = finished.first().first().value<QslPrintResult>();
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QCOMPARE(result.markedCount, 1);

        // The driver writes the job a moment later, under a name of its own.
        QString written;
        const auto writtenJob = [&folder, &started, &written] {
            const QFileInfoList files
                = folder.entryInfoList({ QStringLiteral("*.pdf") }, QDir::Files, QDir::Time);
            for (const QFileInfo &file : files) {
                if (file.lastModified() >= started && PdfFile(file.filePath()).pageCount() == 1) {
                    written = file.filePath();
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(writtenJob(), qPrintable(folder.path()), 60000);

        const auto removeJob = qScopeGuard([&written] { QFile::remove(written); });
        const PdfFile pdf(written);
        const QSizeF size = pdf.pageSize(1);
        // The driver gives the page in whole points.
        QVERIFY2(qAbs(size.width() - 140) < 0.5 && qAbs(size.height() - 90) < 0.5,
            qPrintable(QStringLiteral("%1 x %2 mm").arg(size.width()).arg(size.height())));
        // The driver passes text on as drawn glyphs, so the call sign is found by its ink: it starts
        // at the item's left edge and stands in the item's text box, 50 to 61 mm from the top.
        const QImage page = pdf.render(1, QDir(m_output.path()).filePath(QStringLiteral("queue")));
        QVERIFY(!page.isNull());
        QRect ink;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(page.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        const double dotsPerMm = 100 / 25.4;
        QVERIFY(!ink.isEmpty());
        QVERIFY2(qAbs(ink.left() / dotsPerMm - 37) < 1.5 && ink.top() / dotsPerMm > 50
                && ink.bottom() / dotsPerMm < 61 && ink.right() / dotsPerMm < 77,
            qPrintable(QStringLiteral("ink from %1,%2 to %3,%4 mm")
                           .arg(ink.left() / dotsPerMm)
                           .arg(ink.top() / dotsPerMm)
                           .arg(ink.right() / dotsPerMm)
                           .arg(ink.bottom() / dotsPerMm)));
    }

private:
    Adif m_adif { QStringLiteral("Varnel"), QStringLiteral("1.1.91") };
    QString m_queue;
    QTemporaryDir m_output;
};

QTEST_MAIN(TestQslPrintingCups)
#include "tst_qslprinting_cups.moc"
