#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <vector>

// Keyed scrambler for the stored callbook password. Not a published cipher: it keeps the password
// out of plain sight in the settings file, and a wrong key or damaged data reads back as an empty
// result rather than as garbage.
//
// Stored form: version byte 3, a flags byte, then the body scrambled by XOR with the eight key
// bytes, each byte chained to the scrambled byte before it. The body is a random byte (so one
// password scrambles differently at each save), the integrity value of the payload, and the payload
// (compressed when that makes it shorter). The text forms are base64 of the stored form, with the
// plain text in UTF-8.
class PasswordCipher
{
public:
    enum CompressionPolicy {
        CompressionAuto = 0,
        CompressionAlways = 1,
        CompressionNever = 2,
    };

    enum IntegrityMode {
        IntegrityNone = 0,
        IntegrityChecksum = 1,
        IntegrityHash = 2,
    };

    enum Error {
        NoError = 0,
        NoKeySet = 1,
        WrongVersion = 2,
        IntegrityFailure = 3,
    };

    PasswordCipher();
    explicit PasswordCipher(quint64 key);

    void setKey(quint64 key);
    quint64 key() const { return m_key; }
    bool hasKey() const { return !m_keyBytes.empty(); }

    // Readers honour whatever the stored form says, so these only shape what is written.
    void setCompressionPolicy(int policy) { m_compressionPolicy = policy; }
    int compressionPolicy() const { return m_compressionPolicy; }
    void setIntegrityMode(int mode) { m_integrityMode = mode; }
    int integrityMode() const { return m_integrityMode; }

    // Outcome of the last encryption or decryption (an Error value).
    int errorCode() const { return m_errorCode; }

    QByteArray encryptBytes(const QByteArray &plain);
    QByteArray decryptBytes(const QByteArray &stored);

    QString encryptText(const QString &plain);
    QString decryptText(const QString &stored);
    QString encryptBytesToText(const QByteArray &plain);
    QByteArray encryptTextToBytes(const QString &plain);
    QByteArray decryptTextToBytes(const QString &stored);
    QString decryptBytesToText(const QByteArray &stored);

private:
    void deriveKeyBytes();

    quint64 m_key = 0;
    std::vector<quint8> m_keyBytes;
    int m_compressionPolicy = CompressionAuto;
    int m_integrityMode = IntegrityChecksum;
    int m_errorCode = NoError;
    QRandomGenerator m_random;
};
