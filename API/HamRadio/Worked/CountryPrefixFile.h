#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// The CTY country prefix file: records of one entity line ("Name: zones...: primary prefix:")
// followed by prefix lines, the last of which ends with ';'. Reading yields every prefix in file
// order with the name of its entity. An entity line without ':', or with characters that are no
// text, names no entity: its record is skipped.
//
// The chart and the details count DXCC entities. The file also lists places that count as
// entities only for the CQ WAE award (Sicily, African Italy, European Turkey, Shetland Islands,
// Bear Island, Vienna Intl Ctr), their primary prefix marked with '*': those records are skipped
// too, so that their prefixes fall to the entity the place belongs to, as log services place
// them (IT9ABC is in Italy).
class CountryPrefixFile
{
public:
    // Counts the changes to how a file is read into entries: prefixes stored from a file under other
    // rules are read again, even though the file did not change. Anyone who changes what parse()
    // or cleanPrefix() yield raises it.
    static constexpr int RulesVersion = 2;

    struct Entry
    {
        QString prefix;
        QString country;
    };

    static QList<Entry> parse(QStringView text);

    // The primary prefix of each entity, by its name, as its entity line gives it (the eighth
    // field: "K" for United States); the mark of an entity that counts for one award only ("*")
    // is dropped.
    static QHash<QString, QString> primaryPrefixes(QStringView text);

    // A prefix item with its overrides removed, in upper case. An entry that stands for one whole
    // call sign keeps its mark in front: "=k1abc(4)[8]" gives "=K1ABC", "ah6(31)" gives "AH6".
    static QString cleanPrefix(QStringView item);

    // Marks an entry that matches only the whole call sign, not longer ones that begin with it.
    static constexpr QLatin1Char wholeCallMark() { return QLatin1Char('='); }
};
