/*
 * Checks the window icon, the menu entry and the MIME type package against what the program and
 * the desktop expect of them. Their paths come in as VARNEL_TEST_* macros, which must expand to
 * string literals for QStringLiteral to take them. The icon and the entry are read directly; the
 * entry and the type package also go through the desktop's command line tools, and those tests
 * skip when the tool is not found. The type test writes into the generic data location and looks
 * types up only after the updater has rebuilt the database there.
 */
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// What the build puts beside the program and ships for the desktop.
class TestDesktopFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowIconFileHoldsEverySize()
    {
        const QString path = QStringLiteral(VARNEL_TEST_WINDOW_ICON);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Varnel.ico"));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("ico"));
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            // A picture has to be selected before it is read; a failed read returns a null image
            // and leaves the reason in errorString().
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            sizes << image.width();
        }
        // Stored order counts too, smallest first, and a missing, extra or repeated size fails.
        QCOMPARE(sizes, (QList<int> { 16, 24, 32, 48, 64, 96, 128 }));

        // The way the main window loads it.
        const QIcon icon(path);
        QVERIFY(!icon.isNull());
        // QIcon does not enlarge beyond the sizes it holds, so a result of 48 pixels needs a
        // picture at least that large.
        QCOMPARE(icon.pixmap(48, 48).size(), QSize(48, 48));
    }

    void desktopEntryIsWellFormed()
    {
        QFile file(QStringLiteral(VARNEL_TEST_DESKTOP_ENTRY));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines
            = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
        QHash<QString, QString> entries;
        for (const QString &line : lines.mid(1)) {
            // Splits at the first equals sign, so a value may contain more of them. Blank lines
            // are gone already, but a comment or a second group header without an equals sign
            // fails here, as does an empty key.
            const int equals = line.indexOf(QLatin1Char('='));
            QVERIFY2(equals > 0, qPrintable(line));
            const QString key = line.left(equals);
            // insert() would quietly replace the earlier value, so a repeated key has to be caught
            // first.
            QVERIFY2(!entries.contains(key), qPrintable(key));
            entries.insert(key, line.mid(equals + 1));
        }
        QCOMPARE(entries.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entries.value(QStringLiteral("Name")), QStringLiteral("Varnel"));
        // The installed executable, given the file a file manager opens with it, and the icon
        // installed into the hicolor theme.
        QCOMPARE(entries.value(QStringLiteral("Exec")), QStringLiteral("varnel %f"));
        QCOMPARE(entries.value(QStringLiteral("MimeType")), QStringLiteral("application/x-adif;"));
        QCOMPARE(entries.value(QStringLiteral("Icon")), QStringLiteral("varnel"));
        // Keys that hold lists close with a semicolon. A missing key gives an empty string, which
        // fails as well.
        for (const char *list : { "Categories", "Keywords", "Keywords[ro]", "MimeType" })
            QVERIFY2(entries.value(QLatin1String(list)).endsWith(QLatin1Char(';')), list);
    }

    // As the desktop's own tool reads it.
    void desktopEntryPassesTheDesktopsValidator()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
        QProcess process;
        // Merged, so the message shown on failure includes what the tool writes to standard error.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(validator, { QStringLiteral(VARNEL_TEST_DESKTOP_ENTRY) });
        // Also false if the tool could not be started or runs past the default 30 seconds.
        QVERIFY(process.waitForFinished());
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
    }

    // The type package, as the desktop's type database takes it in: ADIF logs get the type the
    // menu entry opens, whatever their first bytes say, and remain text.
    void adifLogsGetTheirType()
    {
        const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (updater.isEmpty())
            QSKIP("update-mime-database is not installed (Debian package shared-mime-info)");
        // The user's own type database, which this test's settings folder holds.
        const QDir mime(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("mime")));
        QVERIFY(mime.mkpath(QStringLiteral("packages")));
        // QFile::copy() refuses to overwrite, so a package left by an earlier run must go first.
        // On a first run there is nothing to remove, hence the unchecked result.
        QFile::remove(mime.filePath(QStringLiteral("packages/varnel.xml")));
        QVERIFY(QFile::copy(
            QStringLiteral(VARNEL_TEST_MIME_PACKAGE), mime.filePath(QStringLiteral("packages/varnel.xml"))));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The tool takes the folder that contains packages, not packages itself.
        process.start(updater, { mime.path() });
        QVERIFY(process.waitForFinished());
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());

        QTemporaryDir dir;
        // "ADIF" at the start is also the magic of AAC audio.
        const QByteArray header
            = "ADIF log written by Varnel\n<ADIF_VER:5>3.0.2 <EOH>\n<CALL:6>DL1ABC <EOR>\n";
        const QMimeDatabase types;
        // Both suffixes, and one name in capitals, since the match must not depend on case.
        for (const char *name : { "log.adi", "LOG.ADI", "log.adif" }) {
            const QString fileName = dir.filePath(QLatin1String(name));
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(header) == header.size());
            // Closed so that the text has left the write buffer before the lookup opens the file
            // by name.
            file.close();
            const QMimeType type = types.mimeTypeForFile(fileName);
            QCOMPARE(type.name(), QStringLiteral("application/x-adif"));
            QVERIFY(type.inherits(QStringLiteral("text/plain")));
        }
        QCOMPARE(types.mimeTypeForName(QStringLiteral("application/x-adif")).comment(),
            QStringLiteral("ADIF amateur radio log"));
    }
};

// Pixmaps need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
