/*
 * Scrambles bytes under a 64-bit key and reads them back, checking them on the way. encryptBytes()
 * and decryptBytes() do the work, and the text forms wrap them in UTF-8 and base64. Writing
 * compresses, then computes the integrity value, then scrambles; reading undoes this in reverse,
 * guided by the flags byte. Without a key both refuse and return nothing.
 */
#include "PasswordCipher.h"

#include "LogMessage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QtEndian>

namespace {

constexpr char storedFormVersion = 0x03;

// Stored unscrambled as the second byte. The values are part of the stored form, so changing one
// would make passwords already saved unreadable.
enum Flag : quint8 {
    FlagCompressed = 0x01,
    FlagChecksum = 0x02,
    FlagHash = 0x04,
};

constexpr int checksumSize = 2;
constexpr int hashSize = 20;

QByteArray checksumBytes(const QByteArray &payload)
{
    const quint16 checksum = qChecksum(payload);
    QByteArray bytes(checksumSize, Qt::Uninitialized);
    // A fixed byte order keeps the stored form the same on every machine: 0x1234 is stored as 12
    // 34.
    qToBigEndian(checksum, bytes.data());
    return bytes;
}

QByteArray hashBytes(const QByteArray &payload)
{
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
}

} // namespace

PasswordCipher::PasswordCipher()
    // A fresh generator per cipher; the random byte only has to vary from save to save.
    : m_random(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFF))
{
}

PasswordCipher::PasswordCipher(quint64 key)
    : PasswordCipher()
{
    setKey(key);
}

void PasswordCipher::setKey(quint64 key)
{
    m_key = key;
    deriveKeyBytes();
}

void PasswordCipher::deriveKeyBytes()
{
    // Lowest byte first: the key 0x0102030405060708 gives 08 07 06 05 04 03 02 01. From here on
    // the vector is not empty, whatever the key's value, and that is what counts as having a key.
    m_keyBytes.assign(8, 0);
    for (int i = 0; i < 8; ++i)
        m_keyBytes[size_t(i)] = quint8(m_key >> (8 * i));
}

QByteArray PasswordCipher::encryptBytes(const QByteArray &plain)
{
    if (m_keyBytes.empty()) {
        VLOG_WARN() << "No key set.";
        m_errorCode = NoKeySet;
        return QByteArray();
    }

    quint8 flags = 0;
    QByteArray payload = plain;
    if (m_compressionPolicy == CompressionAlways) {
        payload = qCompress(plain, 9);
        flags |= FlagCompressed;
    } else if (m_compressionPolicy == CompressionAuto) {
        // qCompress() adds a length and a zlib header, so a short password usually grows and is
        // then stored as it is.
        const QByteArray compressed = qCompress(plain, 9);
        if (compressed.size() < plain.size()) {
            payload = compressed;
            flags |= FlagCompressed;
        }
    }

    // Computed over the payload as it is stored, after any compression, so the reader can check
    // the bytes before it unpacks them.
    QByteArray integrity;
    if (m_integrityMode == IntegrityChecksum) {
        flags |= FlagChecksum;
        integrity = checksumBytes(payload);
    } else if (m_integrityMode == IntegrityHash) {
        flags |= FlagHash;
        integrity = hashBytes(payload);
    }

    QByteArray body;
    body.reserve(1 + integrity.size() + payload.size());
    // Stands first because of the chaining below: a different first byte changes every scrambled
    // byte after it.
    body.append(char(m_random.generate() & 0xFF));
    body.append(integrity);
    body.append(payload);

    quint8 previous = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // In hex, the bytes 41 42 under key bytes 08 07 become 41^08 = 49, then 42^07^49 = 0C.
        previous = quint8(body.at(i)) ^ m_keyBytes[size_t(i % 8)] ^ previous;
        body[i] = char(previous);
    }

    m_errorCode = NoError;
    return QByteArray(1, storedFormVersion) + char(flags) + body;
}

QByteArray PasswordCipher::decryptBytes(const QByteArray &stored)
{
    if (m_keyBytes.empty()) {
        VLOG_WARN() << "No key set.";
        m_errorCode = NoKeySet;
        return QByteArray();
    }
    // Version, flags and the random byte are the least that encryptBytes() writes, even for an
    // empty text without an integrity value.
    if (stored.size() < 3)
        return QByteArray();
    if (stored.at(0) != storedFormVersion) {
        VLOG_WARN() << "Invalid version or not a cyphertext.";
        m_errorCode = WrongVersion;
        return QByteArray();
    }

    const quint8 flags = quint8(stored.at(1));
    QByteArray body = stored.mid(2);
    quint8 previous = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // Kept before it is overwritten, because the next byte is chained to the scrambled value,
        // not the plain one. In hex, 49 0C under key bytes 08 07 gives 49^08 = 41, then 0C^07^49 =
        // 42.
        const quint8 scrambled = quint8(body.at(i));
        body[i] = char(scrambled ^ m_keyBytes[size_t(i % 8)] ^ previous);
        previous = scrambled;
    }
    body.remove(0, 1); // the random byte

    if (flags & FlagChecksum) {
        // A truncated value can hold fewer bytes than the checksum that is read next.
        if (body.size() < checksumSize) {
            m_errorCode = IntegrityFailure;
            return QByteArray();
        }
        const quint16 storedChecksum = qFromBigEndian<quint16>(body.constData());
        body.remove(0, checksumSize);
        if (storedChecksum != qChecksum(body)) {
            m_errorCode = IntegrityFailure;
            return QByteArray();
        }
    } else if (flags & FlagHash) {
        if (body.size() < hashSize) {
            m_errorCode = IntegrityFailure;
            return QByteArray();
        }
        const QByteArray storedHash = body.left(hashSize);
        body.remove(0, hashSize);
        if (storedHash != hashBytes(body)) {
            m_errorCode = IntegrityFailure;
            return QByteArray();
        }
    }

    if (flags & FlagCompressed)
        body = qUncompress(body);

    m_errorCode = NoError;
    return body;
}

QString PasswordCipher::encryptText(const QString &plain)
{
    return encryptBytesToText(plain.toUtf8());
}

QString PasswordCipher::decryptText(const QString &stored)
{
    return QString::fromUtf8(decryptTextToBytes(stored));
}

QString PasswordCipher::encryptBytesToText(const QByteArray &plain)
{
    // Base64 is plain ASCII, so nothing is lost in Latin-1.
    return QString::fromLatin1(encryptBytes(plain).toBase64());
}

QByteArray PasswordCipher::encryptTextToBytes(const QString &plain)
{
    return encryptBytes(plain.toUtf8());
}

QByteArray PasswordCipher::decryptTextToBytes(const QString &stored)
{
    // The lenient decoder skips anything outside the base64 alphabet.
    return decryptBytes(QByteArray::fromBase64(stored.toLatin1()));
}

QString PasswordCipher::decryptBytesToText(const QByteArray &stored)
{
    return QString::fromUtf8(decryptBytes(stored));
}
