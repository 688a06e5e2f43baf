/*
 * Checks the stored form of encrypted passwords byte by byte, against a second implementation of
 * the scrambling kept in the helpers here. Tests of writing take the cipher's output apart with
 * unscramble, and tests of reading feed it forms that storedForm builds, so a mistake made in both
 * directions of the cipher can't cancel itself out. Round trips between a writer and a reader
 * object show that the stored bytes and the key are enough to read a text back. Refused input is
 * judged by three things together: the empty result, the error code and what was logged during the
 * call.
 */
#include "LogCapture.h"
#include "PasswordCipher.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

// What the program says while work runs: the lines of its log from warnings on, and Qt's messages.
QStringList toldWhile(const std::function<void()> &work)
{
    // The capture has to exist before the work starts and still be alive when its lines are read,
    // so the call sits between the two.
    const LogCapture captured(LogLevel::Warn);
    work();
    return captured.lines();
}

// One warning of the program's own log, and nothing else.
bool warnedOnce(const QStringList &told, const QString &warning)
{
    // The size is tested first because first() must not be called on an empty list. A second line
    // of output fails the check even if the expected warning is among them.
    return told.size() == 1 && told.first().startsWith(QLatin1String("WARN  "))
        && told.first().contains(warning);
}

// The eight bytes of this key all differ, so a wrong byte order or a wrong position in the key
// changes the result. The other key differs from it in every byte position.
constexpr quint64 testKey = 0x8877665544332211ULL;
constexpr quint64 otherKey = 0x0123456789ABCDEFULL;

// The key's bytes, least significant first, written out independently of the cipher.
QByteArray keyBytes(quint64 key)
{
    QByteArray bytes;
    // A shift of 8 * i brings byte i to the bottom: for testKey, i = 0 gives 0x11 and i = 7 gives
    // 0x88.
    for (int i = 0; i < 8; ++i)
        bytes.append(char((key >> (8 * i)) & 0xFF));
    return bytes;
}

// Chains the bytes: each output byte is the plain byte XOR the key byte XOR the output byte before
// it. The key repeats after eight bytes, counted from the start of the body and not from the
// version byte.
QByteArray scramble(const QByteArray &plainBody, quint64 key)
{
    const QByteArray k = keyBytes(key);
    QByteArray out(plainBody.size(), '\0');
    // Nothing precedes the first byte, so it is mixed with the key alone. Under testKey the plain
    // bytes 11 02 become 00 (11 ^ 11) and then 20 (02 ^ 22 ^ 00).
    char previous = 0;
    for (int i = 0; i < plainBody.size(); ++i) {
        previous = char(plainBody.at(i) ^ k.at(i % 8) ^ previous);
        out[i] = previous;
    }
    return out;
}

// The inverse of scramble. It chains on the scrambled input and not on its own output, so one
// damaged byte spoils that byte and the one after it, and no more.
QByteArray unscramble(const QByteArray &scrambledBody, quint64 key)
{
    const QByteArray k = keyBytes(key);
    QByteArray out(scrambledBody.size(), '\0');
    char previous = 0;
    for (int i = 0; i < scrambledBody.size(); ++i) {
        out[i] = char(scrambledBody.at(i) ^ k.at(i % 8) ^ previous);
        // Must be the byte as it was read; taking out[i] here would break the chain from the
        // second byte on.
        previous = scrambledBody.at(i);
    }
    return out;
}

QByteArray checksumOf(const QByteArray &payload)
{
    // Two bytes, the width of the 16-bit checksum that is written into them, high byte first:
    // 0x1234 is stored as 12 34.
    QByteArray bytes(2, '\0');
    qToBigEndian(qChecksum(payload), bytes.data());
    return bytes;
}

QByteArray sha1Of(const QByteArray &payload)
{
    // The raw digest of 20 bytes, not its hexadecimal text.
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
}

// A stored form put together by hand: version, flags, then the scrambled random byte, integrity
// value and payload.
QByteArray storedForm(char version, quint8 flags, char randomByte, const QByteArray &integrity,
    const QByteArray &payload, quint64 key = testKey)
{
    // Version and flags stay readable without the key. Scrambling starts at the random byte, which
    // therefore affects the integrity value and the payload behind it.
    return QByteArray(1, version) + char(flags)
        + scramble(QByteArray(1, randomByte) + integrity + payload, key);
}

QByteArray longCompressible()
{
    // 19 characters repeated 40 times, 760 bytes in all, so compression clearly pays.
    return QByteArray("CQ CQ CQ de YO3ABC ").repeated(40);
}

} // namespace

class TestPasswordCipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, because Qt Test drops the patterns when a
    // test function ends. A test that expects a Qt warning has to announce it with ignoreMessage.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void roundTripsText_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("one character") << QStringLiteral("x");
        QTest::newRow("password") << QStringLiteral("s3cr3t-P@ss");
        QTest::newRow("non-ASCII") << QStringLiteral("Parolă ăîșțâ 密码 ✓");
        QTest::newRow("long, compressible") << QString::fromLatin1(longCompressible());
    }

    void roundTripsText()
    {
        QFETCH(QString, plain);
        PasswordCipher cipher(testKey);
        const QString stored = cipher.encryptText(plain);
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
        QVERIFY(!stored.isEmpty());
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$")).match(stored).hasMatch());
        // Very short texts are left out, since a single letter such as "x" can turn up in Base64
        // by chance.
        QVERIFY(plain.size() < 6 || !stored.contains(plain));

        // A fresh cipher with the same key reads it: the stored form carries all it needs.
        PasswordCipher reader(testKey);
        QCOMPARE(reader.decryptText(stored), plain);
        QCOMPARE(reader.errorCode(), int(PasswordCipher::NoError));
        // Crosses the text and byte variants, which shows that they share one stored form and that
        // text is encrypted as its UTF-8 bytes.
        QCOMPARE(reader.decryptBytesToText(cipher.encryptTextToBytes(plain)), plain);
        QCOMPARE(reader.decryptTextToBytes(cipher.encryptBytesToText(plain.toUtf8())), plain.toUtf8());
    }

    void roundTripsBytesUnderEveryPolicyAndMode_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("plain");
        QByteArray binary;
        // 37 is odd, so the first 256 steps produce each byte value once, zero included; the other
        // 44 repeat the start of the sequence.
        for (int i = 0; i < 300; ++i)
            binary.append(char((i * 37) & 0xFF));
        const QList<QPair<const char *, QByteArray>> inputs { { "empty", QByteArray() },
            { "short", QByteArray("abc") }, { "long", longCompressible() }, { "binary", binary } };
        for (int policy : { 0, 1, 2 })
            for (int mode : { 0, 1, 2 })
                for (const auto &input : inputs)
                    QTest::addRow("policy %d mode %d %s", policy, mode, input.first)
                        << policy << mode << input.second;
    }

    void roundTripsBytesUnderEveryPolicyAndMode()
    {
        QFETCH(int, policy);
        QFETCH(int, mode);
        QFETCH(QByteArray, plain);
        PasswordCipher writer(testKey);
        writer.setCompressionPolicy(policy);
        writer.setIntegrityMode(mode);
        // The reader keeps its defaults: it honours the flags of what it reads.
        PasswordCipher reader(testKey);
        QCOMPARE(reader.decryptBytes(writer.encryptBytes(plain)), plain);
        QCOMPARE(reader.errorCode(), int(PasswordCipher::NoError));
    }

    void writesTheDocumentedByteStructure_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("expectedFlags");

        // Flag bit 0x01 means compressed, 0x02 checksum and 0x04 SHA-1. Policy 0 lets the cipher
        // decide, 1 compresses in any case and 2 does not compress; mode 0 writes no integrity
        // value, 1 the checksum and 2 the digest. Long text with policy 0 and mode 2 thus gives
        // 0x04 + 0x01 = 0x05.
        QTest::newRow("empty: checksum only") << 0 << 1 << QByteArray() << 0x02;
        QTest::newRow("short text stays uncompressed") << 0 << 1 << QByteArray("hunter2") << 0x02;
        QTest::newRow("long text is compressed") << 0 << 1 << longCompressible() << 0x03;
        QTest::newRow("always compressed") << 1 << 1 << QByteArray("hunter2") << 0x03;
        QTest::newRow("never compressed") << 2 << 1 << longCompressible() << 0x02;
        QTest::newRow("SHA-1") << 0 << 2 << QByteArray("hunter2") << 0x04;
        QTest::newRow("SHA-1, compressed") << 0 << 2 << longCompressible() << 0x05;
        QTest::newRow("no integrity value") << 2 << 0 << QByteArray("hunter2") << 0x00;
    }

    void writesTheDocumentedByteStructure()
    {
        QFETCH(int, policy);
        QFETCH(int, mode);
        QFETCH(QByteArray, plain);
        QFETCH(int, expectedFlags);

        PasswordCipher cipher(testKey);
        cipher.setCompressionPolicy(policy);
        cipher.setIntegrityMode(mode);
        const QByteArray stored = cipher.encryptBytes(plain);

        QCOMPARE(stored.at(0), char(0x03));
        QCOMPARE(int(quint8(stored.at(1))), expectedFlags);

        const QByteArray body = unscramble(stored.mid(2), testKey);
        // The expected payload is compressed at level 9 because the comparison below is byte for
        // byte. The integrity value is then taken over this payload, after compression and not
        // before.
        const QByteArray payload = (expectedFlags & 0x01) ? qCompress(plain, 9) : plain;
        QByteArray integrity;
        if (expectedFlags & 0x02)
            integrity = checksumOf(payload);
        else if (expectedFlags & 0x04)
            integrity = sha1Of(payload);
        // The leading 1 is the random byte. Its value can't be predicted, so it is counted here
        // and skipped in the comparisons.
        QCOMPARE(body.size(), 1 + integrity.size() + payload.size());
        QCOMPARE(body.mid(1, integrity.size()), integrity);
        QCOMPARE(body.mid(1 + integrity.size()), payload);
        // Compressed data has to be smaller unless compression was forced. For "hunter2" it grows:
        // the length prefix, zlib header and zlib trailer alone take 10 bytes against 7 of text.
        if (expectedFlags & 0x01)
            QVERIFY(payload.size() < plain.size() || policy == 1);
    }

    void emptyPasswordIsFiveBytesOrEightCharacters()
    {
        PasswordCipher cipher(testKey);
        const QByteArray stored = cipher.encryptBytes(QByteArray());
        // Version, flags, random byte and two checksum bytes make 5, which Base64 pads to 8
        // characters. The checksum of no data is zero, hence the two zero bytes below.
        QCOMPARE(stored.size(), 5);
        QCOMPARE(unscramble(stored.mid(2), testKey).mid(1), QByteArray(2, '\0'));
        const QString text = cipher.encryptText(QString());
        QCOMPARE(text.size(), 8);
        QCOMPARE(cipher.decryptText(text), QString());
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
    }

    // Every scrambled byte is chained to the random first byte: two encryptions of one text that
    // drew different random bytes differ in every body byte, by the same XOR difference.
    void randomByteChangesEveryScrambledByte()
    {
        PasswordCipher cipher(testKey);
        const QByteArray plain("the same password");
        QList<QByteArray> forms;
        for (int i = 0; i < 16; ++i)
            forms.append(cipher.encryptBytes(plain));

        int differingPairs = 0;
        for (const QByteArray &a : forms) {
            QCOMPARE(cipher.decryptBytes(a), plain);
            for (const QByteArray &b : forms) {
                // Byte 2 is the scrambled random byte. The key cancels out in the XOR, so this is
                // the difference of the two random bytes: 0x10 and 0x30 give 0x20, which the chain
                // carries through the rest of the body.
                const char difference = char(a.at(2) ^ b.at(2));
                if (difference == 0) {
                    // With equal random bytes nothing else may vary. A form compared with itself
                    // ends here too.
                    QCOMPARE(a, b);
                    continue;
                }
                ++differingPairs;
                QCOMPARE(a.left(2), b.left(2));
                for (int i = 2; i < a.size(); ++i)
                    QCOMPARE(char(a.at(i) ^ b.at(i)), difference);
            }
        }
        // Without this the test would also pass if the random byte were the same in all 16 forms,
        // as the comparison of differing forms would then never run.
        QVERIFY(differingPairs > 0);
    }

    void readsAHandBuiltStoredForm()
    {
        const QByteArray payload("YO3XYZ-pass");
        const QByteArray stored = storedForm(0x03, 0x02, char(0xA5), checksumOf(payload), payload);
        PasswordCipher cipher(testKey);
        QCOMPARE(cipher.decryptText(QString::fromLatin1(stored.toBase64())), QString::fromLatin1(payload));
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
    }

    void skipsCharactersOutsideTheBase64Alphabet()
    {
        PasswordCipher cipher(testKey);
        QString stored = cipher.encryptText(QStringLiteral("secret"));
        // The first insertion adds four characters, so position 9 below falls after the fifth
        // original character, in the second Base64 group. Both groups have to be reassembled
        // across the gaps.
        stored.insert(3, QStringLiteral("\n *!"));
        stored.insert(9, QStringLiteral("\t"));
        QCOMPARE(cipher.decryptText(stored), QStringLiteral("secret"));
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<quint64>("key");
        QTest::addColumn<int>("expectedError");
        QTest::addColumn<QString>("expectedWarning");

        // Marks input too short to be judged: the code left by the previous call has to remain.
        const int unchanged = -1;
        const QString versionWarning = QStringLiteral("Invalid version or not a cyphertext.");
        const QByteArray payload("secret");
        const QByteArray good = storedForm(0x03, 0x02, 0x11, checksumOf(payload), payload);
        QByteArray lastByteFlipped = good;
        lastByteFlipped[lastByteFlipped.size() - 1] = char(lastByteFlipped.back() ^ 0x01);
        QByteArray middleByteFlipped = good;
        // Index 5 is the first payload byte, after version, flags, random byte and two checksum
        // bytes. Through the chain, the damage reaches the payload byte behind it as well.
        middleByteFlipped[5] = char(middleByteFlipped.at(5) ^ 0x80);
        QByteArray hashTampered = storedForm(0x03, 0x04, 0x11, sha1Of(payload), payload);
        hashTampered[hashTampered.size() - 1] = char(hashTampered.back() ^ 0x01);

        QTest::newRow("empty") << QByteArray() << testKey << unchanged << QString();
        QTest::newRow("two bytes") << QByteArray("\x03\x02", 2) << testKey << unchanged << QString();
        QTest::newRow("version 2") << storedForm(0x02, 0x02, 0x11, checksumOf(payload), payload) << testKey
                                   << 2 << versionWarning;
        QTest::newRow("not a stored form") << QByteArray("plain password") << testKey << 2 << versionWarning;
        QTest::newRow("written under another key") << good << otherKey << 3 << QString();
        QTest::newRow("last byte damaged") << lastByteFlipped << testKey << 3 << QString();
        QTest::newRow("middle byte damaged") << middleByteFlipped << testKey << 3 << QString();
        QTest::newRow("truncated") << good.left(good.size() - 1) << testKey << 3 << QString();
        // These three rows claim an integrity value that doesn't fit: none or one of the two
        // checksum bytes, and 19 of the 20 digest bytes. They have to be refused as failed
        // integrity, not read past their end.
        QTest::newRow("three bytes, checksum flag")
            << storedForm(0x03, 0x02, 0x11, {}, {}) << testKey << 3 << QString();
        QTest::newRow("four bytes, checksum flag")
            << storedForm(0x03, 0x02, 0x11, QByteArray(1, '\0'), {}) << testKey << 3 << QString();
        QTest::newRow("hash flag, short digest")
            << storedForm(0x03, 0x04, 0x11, QByteArray(19, 'x'), {}) << testKey << 3 << QString();
        QTest::newRow("digest damaged") << hashTampered << testKey << 3 << QString();
        QTest::newRow("digest under another key")
            << storedForm(0x03, 0x04, 0x11, sha1Of(payload), payload) << otherKey << 3 << QString();
    }

    void refusesBadInput()
    {
        QFETCH(QByteArray, stored);
        QFETCH(quint64, key);
        QFETCH(int, expectedError);
        QFETCH(QString, expectedWarning);

        PasswordCipher cipher(key);
        // A previous outcome that the short inputs must leave alone.
        cipher.decryptBytes(storedForm(0x03, 0x00, 0x11, {}, "x", key));
        QCOMPARE(cipher.errorCode(), 0);
        // A text no case expects, so the empty result below must come from the call itself.
        QString plain = QStringLiteral("<not read>");
        const QStringList told
            = toldWhile([&] { plain = cipher.decryptText(QString::fromLatin1(stored.toBase64())); });
        QCOMPARE(plain, QString());
        QCOMPARE(cipher.errorCode(), expectedError == -1 ? 0 : expectedError);
        if (expectedWarning.isEmpty())
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        else
            QVERIFY2(warnedOnce(told, expectedWarning), qPrintable(told.join(QLatin1Char('\n'))));
    }

    void shortInputLeavesThePreviousErrorCode()
    {
        PasswordCipher cipher(testKey);
        // Three bytes are enough for the version to be checked, and "x" is not the version byte.
        // The empty text after it is too short for that and leaves WrongVersion in place.
        QVERIFY(warnedOnce(toldWhile([&] { cipher.decryptBytes("xyz"); }),
            QStringLiteral("Invalid version or not a cyphertext.")));
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::WrongVersion));
        QCOMPARE(cipher.decryptText(QString()), QString());
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::WrongVersion));
    }

    void honoursEveryFlagCombination_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray payload("73 de YO3ABC");
        const QByteArray compressed = qCompress(payload, 9);

        QTest::newRow("no flags, three bytes") << storedForm(0x03, 0x00, 0x11, {}, {}) << QByteArray();
        QTest::newRow("no flags") << storedForm(0x03, 0x00, 0x11, {}, payload) << payload;
        QTest::newRow("compressed, no integrity") << storedForm(0x03, 0x01, 0x11, {}, compressed) << payload;
        // 0x06 sets both integrity bits, yet the form holds just the two checksum bytes; a reader
        // that also looked for a digest would eat into the payload.
        QTest::newRow("checksum and digest flags: only the checksum counts")
            << storedForm(0x03, 0x06, 0x11, checksumOf(payload), payload) << payload;
        // 0xFA is the checksum bit 0x02 plus the five high bits 0xF8, with the compression and
        // digest bits clear.
        QTest::newRow("unknown flag bits ignored")
            << storedForm(0x03, 0xFA, 0x11, checksumOf(payload), payload) << payload;
        QTest::newRow("digest over the compressed payload")
            << storedForm(0x03, 0x05, 0x11, sha1Of(compressed), compressed) << payload;
    }

    void honoursEveryFlagCombination()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        PasswordCipher cipher(testKey);
        // These settings disagree with most of the rows, so a reader that followed its own
        // settings instead of the stored flags would fail.
        cipher.setCompressionPolicy(PasswordCipher::CompressionNever);
        cipher.setIntegrityMode(PasswordCipher::IntegrityNone);
        QCOMPARE(cipher.decryptBytes(stored), expected);
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
    }

    void undecompressiblePayloadReadsAsEmpty()
    {
        // Claims 16 bytes of uncompressed data, followed by no valid zlib stream.
        const QByteArray bogus = QByteArray("\x00\x00\x00\x10", 4) + QByteArray("not zlib at all");
        PasswordCipher cipher(testKey);
        // Needed because init() turns warnings into failures. It also makes the test fail if the
        // message doesn't appear, which proves that decompression was tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qUncompress")));
        // The checksum matches the bogus payload, so the integrity check passes and the failure
        // comes from decompression alone. That yields an empty result with NoError.
        QCOMPARE(cipher.decryptBytes(storedForm(0x03, 0x03, 0x11, checksumOf(bogus), bogus)), QByteArray());
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
    }

    void cipherWithoutKeyRefusesUntilGivenOne()
    {
        PasswordCipher cipher;
        QVERIFY(!cipher.hasKey());
        QString scrambled = QStringLiteral("<not scrambled>");
        QVERIFY(warnedOnce(toldWhile([&] { scrambled = cipher.encryptText(QStringLiteral("secret")); }),
            QStringLiteral("No key set.")));
        QCOMPARE(scrambled, QString());
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoKeySet));

        PasswordCipher writer(testKey);
        const QString stored = writer.encryptText(QStringLiteral("secret"));
        QString plain = QStringLiteral("<not read>");
        QVERIFY(warnedOnce(
            toldWhile([&] { plain = cipher.decryptText(stored); }), QStringLiteral("No key set.")));
        QCOMPARE(plain, QString());
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoKeySet));

        // The same object recovers once it has a key, and the successful read replaces the
        // NoKeySet code.
        cipher.setKey(testKey);
        QCOMPARE(cipher.decryptText(stored), QStringLiteral("secret"));
        QCOMPARE(cipher.errorCode(), int(PasswordCipher::NoError));
    }

    void zeroIsAValidKey()
    {
        PasswordCipher cipher(0);
        QVERIFY(cipher.hasKey());
        const QByteArray stored = cipher.encryptBytes("abc");
        // Skips the random byte and the two checksum bytes that a cipher with default settings
        // writes, leaving the short, uncompressed payload.
        QCOMPARE(unscramble(stored.mid(2), 0).mid(3), QByteArray("abc"));
        QCOMPARE(cipher.decryptBytes(stored), QByteArray("abc"));
    }
};

// Runs the tests with a core application, without a GUI or a display.
QTEST_GUILESS_MAIN(TestPasswordCipher)
#include "tst_passwordcipher.moc"
