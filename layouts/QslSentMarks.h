#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

class PrefixTable;

// What a print changed, so that it can be taken back: for each contact it marked sent, the
// QSL_SENT, QSLSDATE and QSL_SENT_VIA it had before; for each cell of the band-by-mode chart
// (entity, band, mode) whose sent bit the print set, what the cell held before. A null value
// stands for a field or cell that was empty (SQL NULL).
class QslSentMarks
{
public:
    struct Contact
    {
        qint64 rowId = 0;
        QVariant qslSent;
        QVariant qslSentDate;
        QVariant qslSentVia;
    };

    struct ChartCell
    {
        QString country;
        QString band; // in lower case, as table worked_country keeps bands
        QString modeColumn; // the mode's column in table worked_country
        QVariant previous;
    };

    const QList<Contact> &contacts() const { return m_contacts; }
    const QList<ChartCell> &chartCells() const { return m_chartCells; }
    QList<qint64> rowIds() const;
    int count() const { return int(m_contacts.size()); }
    bool isEmpty() const { return m_contacts.isEmpty(); }

    // Reads what the contacts hold now, before they are marked. False, with the driver's words in
    // error, when they could not be read.
    bool recordContacts(QSqlDatabase &db, const QList<qint64> &rowIds, QString *error);
    // Reads the chart cell of a contact's entity, band and mode before its sent bit is set, and
    // keeps it where the bit is not set yet. A mode without a column of its own has no cell.
    bool recordChartCell(
        QSqlDatabase &db, const QString &country, const QString &band, const QString &mode, QString *error);

    // Puts every contact back as it was before the print, and every chart cell the print set;
    // a cell keeps its sent bit where a contact still marked sent has it (its entity by
    // prefixes). All in one transaction on db: false, with the reason in error, when nothing was
    // changed.
    bool restore(QSqlDatabase db, const PrefixTable &prefixes, QString *error = nullptr) const;

private:
    bool restoreContacts(QSqlDatabase &db, QString *error) const;
    bool restoreChartCells(QSqlDatabase &db, const PrefixTable &prefixes, QString *error) const;
    // For each chart cell, whether a contact still marked sent keeps it sent; empty on failure.
    std::vector<bool> cellsStillSent(QSqlDatabase &db, const PrefixTable &prefixes, QString *error) const;

    QList<Contact> m_contacts;
    QList<ChartCell> m_chartCells;
};

Q_DECLARE_METATYPE(QslSentMarks)
