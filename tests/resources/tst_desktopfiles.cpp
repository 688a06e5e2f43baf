#include <QFile>
#include <QIcon>
#include <QImageReader>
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
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            sizes << image.width();
        }
        QCOMPARE(sizes, (QList<int> { 16, 24, 32, 48, 64, 96, 128 }));

        // The way the main window loads it.
        const QIcon icon(path);
        QVERIFY(!icon.isNull());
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
            const int equals = line.indexOf(QLatin1Char('='));
            QVERIFY2(equals > 0, qPrintable(line));
            const QString key = line.left(equals);
            QVERIFY2(!entries.contains(key), qPrintable(key));
            entries.insert(key, line.mid(equals + 1));
        }
        QCOMPARE(entries.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entries.value(QStringLiteral("Name")), QStringLiteral("Varnel"));
        // The installed executable and the icon installed into the hicolor theme.
        QCOMPARE(entries.value(QStringLiteral("Exec")), QStringLiteral("varnel"));
        QCOMPARE(entries.value(QStringLiteral("Icon")), QStringLiteral("varnel"));
        for (const char *list : { "Categories", "Keywords", "Keywords[ro]" })
            QVERIFY2(entries.value(QLatin1String(list)).endsWith(QLatin1Char(';')), list);
    }
};

QTEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
