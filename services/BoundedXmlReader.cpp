/*
 * Counts open elements token by token and turns the start of a 33rd nested level into a parse
 * error.
 */
#include "BoundedXmlReader.h"

QXmlStreamReader::TokenType BoundedXmlReader::readNext()
{
    const TokenType token = QXmlStreamReader::readNext();
    if (token == StartElement && ++m_depth > maxDepth) {
        raiseError(QStringLiteral("Elements nested deeper than %1 levels.").arg(maxDepth));
        return Invalid;
    }
    if (token == EndElement)
        --m_depth;
    return token;
}
