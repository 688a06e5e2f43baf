/*
 * Turns the update server's raw answer into an object that can be asked about the latest release.
 * The caller makes text of the bytes with textOf() and hands it to read(), which walks the XML
 * token by token and fills a fresh document. A document that fails part way may keep the values
 * read before the failure, which is why namesNewerReleaseThan() heeds the number only under
 * Status::Read.
 */
#include "UpdateDocument.h"

#include "BoundedXmlReader.h"

#include <QByteArray>

QString UpdateDocument::textOf(const QByteArray &body)
{
    const qsizetype zero = body.indexOf('\0');
    // Without a zero byte the index is -1 and the whole body is taken.
    return QString::fromLatin1(zero < 0 ? body : body.first(zero));
}

UpdateDocument UpdateDocument::read(const QString &text)
{
    UpdateDocument document;
    BoundedXmlReader reader(text);

    // Each of the four values must be the first token after its start tag; anything else there
    // (an empty element, a child, a comment) makes the document unusable.
    auto readValue = [&reader, &document](QString *value) {
        // The name is copied before readNext(), which moves the reader on to the next token.
        const QString element = reader.name().toString();
        reader.readNext();
        if (!reader.isCharacters()) {
            document.m_status = Status::InvalidElement;
            document.m_invalidElement = element;
            return false;
        }
        *value = reader.text().toString();
        return true;
    };

    bool hasLastVersion = false;
    bool hasReleaseNumber = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("LastVersion"))
            continue;
        hasLastVersion = true;
        // No nesting level is tracked, so the four elements count at any depth until the end tag
        // of LastVersion.
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("LastVersion"))
                break;
            if (!reader.isStartElement())
                continue;
            const auto name = reader.name();
            QString value;
            if (name == QLatin1String("ReleaseNumber")) {
                if (!readValue(&value))
                    return document;
                // "12" gives 12 and true, "12b" gives 0 and false. When the element is repeated,
                // the last one decides both.
                document.m_releaseNumber = value.toInt(&hasReleaseNumber, 10);
            } else if (name == QLatin1String("ReleaseVersion")) {
                if (!readValue(&document.m_releaseVersion))
                    return document;
            } else if (name == QLatin1String("Url")) {
                if (!readValue(&document.m_url))
                    return document;
            } else if (name == QLatin1String("WhatsNew")) {
                if (!readValue(&document.m_whatsNew))
                    return document;
            }
        }
    }

    // A reader error comes first, because elements may be absent only for the reason that reading
    // stopped early.
    if (reader.hasError()) {
        document.m_status = Status::ReaderError;
        document.m_readerError = reader.errorString();
    } else if (!hasLastVersion) {
        document.m_status = Status::NoLastVersion;
    } else if (!hasReleaseNumber) {
        document.m_status = Status::NoReleaseNumber;
    }
    return document;
}

QString UpdateDocument::releaseNotes() const
{
    QString notes = m_whatsNew;
    return notes.replace(QLatin1Char('^'), QLatin1Char('\n'));
}
