#pragma once

#include "PrefixTable.h"
#include "QslLabel.h"
#include "QslPrintOptions.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// What a print prints: the labels, each with its contacts. The contacts with one station (the
// worked call, without regard to case, and the own call sign) share labels, those made through a
// satellite a group of their own per satellite; each group in date and time order, cut into
// labels of at most contactsPerLabel. The labels come in the table's order (of each group's first
// contact) or in the order the outgoing QSL bureau sorts cards: by the entity of the card's
// destination, then by that call, letters before digits.
//
// With one contact per label in the table's order, every contact is a label of its own, in the
// order given.
class QslLabelGrouping
{
public:
    QslLabelGrouping(int contactsPerLabel, QslPrintOptions::Order order, const QString &stationCallsign);

    // For the bureau order: the entity of a call sign, and each entity's primary prefix, by which
    // entities sort. A destination of no known entity comes after all others.
    void setEntities(const PrefixTable &prefixes, const QHash<QString, QString> &primaryPrefixes);

    // contacts in the table's order.
    QList<QslLabel> labels(const QList<QsoRow> &contacts) const;

    // Where the card goes: the manager that QSL_VIA names when it holds a call sign alone, else the
    // worked call; in upper case.
    static QString destination(const QsoRow &contact);
    // Negative, zero or positive as a sorts before, with or after b when cards are filed: letters
    // before digits, digits before other characters, without regard to case.
    static int compareFiling(QStringView a, QStringView b);

private:
    // The primary prefix of the destination's entity, and the destination.
    QPair<QString, QString> bureauKey(const QslLabel &label) const;

    int m_contactsPerLabel;
    QslPrintOptions::Order m_order;
    QString m_stationCallsign;
    PrefixTable m_prefixes;
    QHash<QString, QString> m_primaryPrefixes;
};
