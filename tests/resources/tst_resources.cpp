/*
 * Checks the compiled-in resources under :/ico and :/lang: the icons' size, transparency and
 * storage, and the texts the Romanian catalogue gives. One table of file names and pixel sizes
 * drives the icon tests, and the folder listing is compared with it in full, so adding, renaming
 * or dropping an icon means changing the table too. The translation test has its own rows of
 * context, source text, count and expected text; each row loads the translator, asks once and
 * removes it, so rows do not depend on one another.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QTest>
#include <QTranslator>

// Linking the resource library is all a program does to use the collection: no initialisation
// call appears here.
class TestResources : public QObject
{
    Q_OBJECT

private:
    // A file under :/ico/ and its edge in image pixels; the pictures are square, so one number
    // does.
    struct Icon
    {
        const char *name;
        int size;
    };
    // The commands' icons at the 16 pixels they are shown at, with a file of twice that for a
    // screen of double density; the pictures shown larger at their own size.
    static constexpr Icon icons[] = {
        { "Actions-document-open-icon.png", 16 },
        { "Actions-document-open-icon@2x.png", 32 },
        { "Actions-document-save-icon.png", 16 },
        { "Actions-document-save-icon@2x.png", 32 },
        { "Actions-document-save-as-icon.png", 16 },
        { "Actions-document-save-as-icon@2x.png", 32 },
        { "Action-exit-icon.png", 16 },
        { "Action-exit-icon@2x.png", 32 },
        { "Actions-configure-icon.png", 16 },
        { "Actions-configure-icon@2x.png", 32 },
        { "Actions-document-properties-icon.png", 16 },
        { "Actions-document-properties-icon@2x.png", 32 },
        { "Actions-document-print-icon.png", 16 },
        { "Actions-document-print-icon@2x.png", 32 },
        { "Apps-system-software-update-icon.png", 16 },
        { "Apps-system-software-update-icon@2x.png", 32 },
        { "Actions-help-contents-icon.png", 16 },
        { "Actions-help-contents-icon@2x.png", 32 },
        { "Actions-help-about-icon.png", 16 },
        { "Actions-help-about-icon@2x.png", 32 },
        { "United-Kingdom.png", 16 },
        { "United-Kingdom@2x.png", 32 },
        { "Romania.png", 16 },
        { "Romania@2x.png", 32 },
        { "language.png", 16 },
        { "language@2x.png", 32 },
        { "Actions-zoom-in-icon.png", 16 },
        { "Actions-zoom-in-icon@2x.png", 32 },
        { "Actions-zoom-out-icon.png", 16 },
        { "Actions-zoom-out-icon@2x.png", 32 },
        { "Actions-zoom-original-icon.png", 16 },
        { "Actions-zoom-original-icon@2x.png", 32 },
        { "Actions-dialog-ok-apply-icon.png", 16 },
        { "Actions-dialog-ok-apply-icon@2x.png", 32 },
        { "Actions-dialog-cancel-icon.png", 16 },
        { "Actions-dialog-cancel-icon@2x.png", 32 },
        { "Actions-list-remove-icon.png", 256 },
        { "icon.png", 96 },
    };

    static QString iconPath(const Icon &icon) { return QStringLiteral(":/ico/") + QLatin1String(icon.name); }

private Q_SLOTS:
    void everyIconIsAnImageWithAlpha_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        // The file name doubles as the row name, so the output of a failing row tells which icon
        // is at fault.
        for (const Icon &icon : icons)
            QTest::newRow(icon.name) << iconPath(icon) << icon.size;
    }

    void everyIconIsAnImageWithAlpha()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // size() counts pixels whatever the density, so an @2x file measures 32 here, not 16.
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // Drawn artwork: a see-through corner and something opaque (at 16 pixels a ring, as the
        // update's arrows, leaves the middle open).
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Both loop conditions test the flag, so the scan ends at the first fully opaque pixel. A
        // pixel with alpha 254 does not count.
        bool opaque = false;
        for (int y = 0; y < size && !opaque; ++y)
            for (int x = 0; x < size && !opaque; ++x)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(opaque);
        QVERIFY(!QIcon(path).pixmap(32, 32).isNull());
        // PNG data is stored as it is; compressing it again gains nothing.
        QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
    }

    void iconsAreDistinct()
    {
        QHash<QByteArray, QString> seen;
        for (const Icon &icon : icons) {
            const QImage image(iconPath(icon));
            // Hashes the decoded pixels, not the file, so the same picture saved with other PNG
            // settings still counts as a duplicate. fromRawData() copies nothing, so the image has
            // to live until the hash is done.
            const QByteArray digest = QCryptographicHash::hash(
                QByteArray::fromRawData(
                    reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()),
                QCryptographicHash::Sha1);
            // Looked up before the insert, so that the message can name both files of a matching
            // pair.
            QVERIFY2(
                !seen.contains(digest), qPrintable(seen.value(digest) + QLatin1String(" = ") + icon.name));
            seen.insert(digest, QLatin1String(icon.name));
        }
    }

    void collectionHoldsNothingElse()
    {
        QStringList expected;
        for (const Icon &icon : icons)
            expected << QLatin1String(icon.name);
        // The table is grouped by use, while the listing comes sorted by name. Both sorts are
        // case-sensitive, which puts United-Kingdom.png before icon.png.
        expected.sort();
        QCOMPARE(QDir(QStringLiteral(":/ico")).entryList(QDir::Files, QDir::Name), expected);
        QCOMPARE(QDir(QStringLiteral(":/lang")).entryList(QDir::Files),
            QStringList { QStringLiteral("varnel_ro.qm") });
    }

    void catalogueIsCompressed()
    {
        QResource catalogue(QStringLiteral(":/lang/varnel_ro.qm"));
        QVERIFY(catalogue.isValid());
        // The catalogue must be compressed, unlike the PNG files, and with zlib in particular, not
        // another method Qt's resources support.
        QCOMPARE(catalogue.compressionAlgorithm(), QResource::ZlibCompression);
    }

    void catalogueTranslates_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");

        // Takes plain literals and decodes them as UTF-8, which the ă in Română needs. A count of
        // -1 is the default of translate() and means that the text carries no number.
        const auto row = [](const char *name, const char *context, const char *source, int count,
                             const QString &expected) {
            QTest::newRow(name) << QString::fromUtf8(context) << QString::fromUtf8(source) << count
                                << expected;
        };
        row("About title", "About", "About", -1, QStringLiteral("Despre"));
        row("Progress title", "Progress", "Please wait...", -1, QStringLiteral("Vă rugăm să așteptați..."));
        // Context and source text together make the key, so the menu text has an entry of its own,
        // with the ampersand placed to suit the Romanian word.
        row("same text, other context", "MainWindow", "&About", -1, QStringLiteral("Des&pre"));
        row("product name", "MainWindow", "Varnel", -1, QStringLiteral("Varnel"));
        // The language names stay as they are, whatever the language.
        row("English", "MainWindow", "&English", -1, QStringLiteral("&English"));
        row("Română", "MainWindow", "&Română", -1, QStringLiteral("&Română"));
        row("designer", "LayoutChooser", "The only existing layout cannot be deleted.", -1,
            QStringLiteral("Singura machetă existentă nu poate fi ștearsă."));
        // Without an entry translate() hands back the source text, so source and expected text are
        // the same in this row and the next.
        row("not in the catalogue", "LayoutSettings", "Time Format:", -1, QStringLiteral("Time Format:"));
        row("no QObject context", "QObject", "Remove", -1, QStringLiteral("Remove"));

        // Romanian plurals: the singular spelled out, one wording with the number for every other count.
        const char *load = "ADIF log loading in progress. Found %n records.";
        row("load 1", "MainWindow", load, 1,
            QStringLiteral("Se încarcă log-ul ADIF. A fost găsită o înregistrare."));
        // Romanian has three forms: one for 1, one for 0 and for counts whose last two digits are
        // 01 to 19, and one for the rest. The counts sit on both sides of the borders: 19 and 20,
        // 100 and 101, 119 and 120. Although 101 and 1001 end in 01, they must not get the
        // singular.
        for (const int n : { 0, 2, 19, 20, 100, 101, 119, 120, 1001 }) {
            const QByteArray name = "load " + QByteArray::number(n);
            row(name, "MainWindow", load, n,
                QStringLiteral("Se încarcă log-ul ADIF. Au fost găsite %1 înregistrări.").arg(n));
        }
        const char *save = "ADIF log saving in progress. Saved %n records.";
        row("save 1", "MainWindow", save, 1,
            QStringLiteral("Se salvează log-ul ADIF. A fost salvată o înregistrare."));
        // 0 and 7 take the second form and 25 the third, so each plural form of this text is asked
        // for at least once.
        for (const int n : { 0, 7, 25 }) {
            const QByteArray name = "save " + QByteArray::number(n);
            row(name, "MainWindow", save, n,
                QStringLiteral("Se salvează log-ul ADIF. Au fost salvate %1 înregistrări.").arg(n));
        }
    }

    void catalogueTranslates()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);

        QTranslator translator;
        // The .qm suffix is left off; load() tries the name with it added.
        QVERIFY(translator.load(QStringLiteral(":/lang/varnel_ro")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // translate() takes char pointers, so the converted bytes need variables that keep them
        // alive through the call.
        const QByteArray contextBytes = context.toUtf8();
        const QByteArray sourceBytes = source.toUtf8();
        // With a count of 0 or more, translate() picks the plural form and puts the number in
        // place of %n, so 2 gives "Au fost găsite 2 înregistrări."
        const QString translated = QCoreApplication::translate(contextBytes, sourceBytes, nullptr, count);
        // QCOMPARE returns from the function on a mismatch, so the translator is taken out before
        // the comparison.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(translated, expected);
    }
};

// The QIcon pixmaps above need the GUI application object this creates.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
