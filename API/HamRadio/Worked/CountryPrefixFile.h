#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The CTY country prefix file: records of one entity line ("Name: zones...:") followed by prefix
// lines, the last of which ends with ';'. Reading yields every prefix in file order with the
// name of its entity.
class CountryPrefixFile
{
public:
    struct Entry
    {
        QString prefix;
        QString country;
    };

    static QList<Entry> parse(QStringView text);

    // A prefix item with its marks and overrides removed: "=K1ABC(4)[8]" gives "K1ABC".
    static QString cleanPrefix(QStringView item);
};
