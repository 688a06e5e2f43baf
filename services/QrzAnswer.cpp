#include "QrzAnswer.h"

#include "BoundedXmlReader.h"

#include <QByteArray>

namespace {

// Stores the text that follows the reader's current start tag in the field named after the tag.
// Text that comes in several pieces (entity references, CDATA sections) is joined; a child
// without text, or whose first content is an element or a comment, leaves its field as it was.
template<typename Record> void readChild(BoundedXmlReader *reader, Record &record)
{
    const auto field = Record::fieldForElement(reader->name());
    if (!field)
        return;
    QString text;
    bool hasText = false;
    while (reader->readNext() == QXmlStreamReader::Characters) {
        text += reader->text();
        hasText = true;
    }
    if (hasText)
        record.setValue(*field, text);
}

// Walks the children of the element whose start tag the reader stands on, up to its end tag.
template<typename Handler>
void readChildren(BoundedXmlReader *reader, QLatin1String elementName, Handler handleChild)
{
    reader->readNext();
    while (!reader->atEnd() && !reader->hasError()) {
        if (reader->isEndElement() && reader->name() == elementName)
            return;
        if (reader->isStartElement())
            handleChild();
        reader->readNext();
    }
}

} // namespace

QrzAnswer QrzAnswer::fromDocument(const QByteArray &document)
{
    QrzAnswer answer;
    const qsizetype zero = document.indexOf('\0');
    BoundedXmlReader reader(zero < 0 ? document : document.left(zero));

    const QLatin1String session("Session");
    const QLatin1String callsign("Callsign");
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Any other element is stepped into, so the two are found at any depth.
        if (reader.name() == session) {
            readChildren(&reader, session, [&] { answer.parseSessionElement(&reader); });
        } else if (reader.name() == callsign) {
            answer.m_hasCallsign = true;
            readChildren(&reader, callsign, [&] { answer.parseCallsignElement(&reader); });
        }
    }
    if (reader.hasError())
        answer.m_errorString = reader.errorString();
    return answer;
}

void QrzAnswer::parseSessionElement(BoundedXmlReader *reader)
{
    readChild(reader, m_session);
}

void QrzAnswer::parseCallsignElement(BoundedXmlReader *reader)
{
    readChild(reader, m_callsignData);
}
