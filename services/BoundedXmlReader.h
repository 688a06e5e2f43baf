#pragma once

#include <QXmlStreamReader>

// An XML reader for the answers of the web services that gives up on elements nested deeper than
// any answer of theirs nests them. The reader keeps every element that is open, and a megabyte of
// "<a>" would cost it some sixty megabytes; past the bound it stops with an error instead.
// readNext() stands in for the base's: call it through this type.
class BoundedXmlReader : public QXmlStreamReader
{
public:
    static constexpr int maxDepth = 32;

    using QXmlStreamReader::QXmlStreamReader;

    TokenType readNext();

private:
    int m_depth = 0;
};
