#pragma once

#include <QString>

class QByteArray;

// What the update server says about the latest release: the document is XML whose element
// "LastVersion" holds "ReleaseNumber", "ReleaseVersion", "Url" and "WhatsNew". Every value of a
// document starts empty, so nothing is carried over from a document read earlier. Only a document
// that names its release by a decimal number says anything about releases.
class UpdateDocument
{
public:
    enum class Status {
        Read, // read to its end with a release number; the other absent elements stay empty
        InvalidElement, // one of the four elements has no text right after its start tag
        ReaderError, // no well-formed XML, or it ends inside "LastVersion"
        NoLastVersion, // well-formed XML without "LastVersion": some other document
        NoReleaseNumber, // "LastVersion" without a "ReleaseNumber" that is a decimal number
    };

    // The server's bytes as text: one Latin-1 character per byte, up to the first zero byte.
    static QString textOf(const QByteArray &body);
    static UpdateDocument read(const QString &text);

    Status status() const { return m_status; }
    // Name of the element without text, for Status::InvalidElement.
    QString invalidElement() const { return m_invalidElement; }
    // The XML reader's message, for Status::ReaderError.
    QString readerError() const { return m_readerError; }

    // The number as far as it was read; it names a release only when the status is Read.
    int releaseNumber() const { return m_releaseNumber; }
    QString releaseVersion() const { return m_releaseVersion; }
    QString url() const { return m_url; }
    // The release notes with each "^" turned into a line break.
    QString releaseNotes() const;

    bool namesNewerReleaseThan(int releaseNumber) const
    {
        return m_status == Status::Read && m_releaseNumber > releaseNumber;
    }

private:
    Status m_status = Status::Read;
    QString m_invalidElement;
    QString m_readerError;
    int m_releaseNumber = 0;
    QString m_releaseVersion;
    QString m_url;
    QString m_whatsNew;
};
