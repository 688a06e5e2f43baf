#pragma once

#include "QrzCallsignData.h"
#include "QrzSession.h"

#include <QString>

class QByteArray;
class BoundedXmlReader;

// One answer document of the callbook service, read into its two records. Only the Session and
// Callsign elements are read, at any depth; of their children only the ones the records know,
// and only the text that follows the child's start tag. A child without text leaves its field
// null, so a null field is one that this answer did not carry.
class QrzAnswer
{
public:
    // Reads the document up to its first zero byte, decoded as its XML declaration says (UTF-8
    // when it names no encoding). A document that breaks off or is not XML keeps what was read
    // before the fault and reports the fault in errorString().
    static QrzAnswer fromDocument(const QByteArray &document);

    const QrzSession &session() const { return m_session; }
    const QrzCallsignData &callsignData() const { return m_callsignData; }

    // Whether the document holds a Callsign element: only then is the call sign data an answer.
    bool hasCallsign() const { return m_hasCallsign; }

    // Whether the whole document could be read; a broken answer is not to be trusted in part.
    bool isComplete() const { return m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }

private:
    void parseSessionElement(BoundedXmlReader *reader);
    void parseCallsignElement(BoundedXmlReader *reader);

    QrzSession m_session;
    QrzCallsignData m_callsignData;
    bool m_hasCallsign = false;
    QString m_errorString;
};
