#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>

// One contact of table qsos as the program shows it: its rowid and the text of the fields that the
// QSO details and the QSL labels show, taken by their ADIF names. fields() is the only list of
// them: a field that either comes to show is added there and read by QsoRowReader with the others.
class QsoRow
{
public:
    // The ADIF field names of a contact, as columns of table qsos.
    static const QStringList &fields();

    explicit QsoRow(qint64 rowId = 0)
        : m_rowId(rowId)
    {
    }
    // values in the order of fields().
    QsoRow(qint64 rowId, QStringList values);

    qint64 rowId() const { return m_rowId; }

    // The text of a field as stored; a null string where the contact has none and for a name that
    // is not among fields().
    QString value(QAnyStringView field) const;
    // Sets a field of fields(); any other name is not kept.
    void setValue(QAnyStringView field, const QString &value);

private:
    static qsizetype indexOf(QAnyStringView field);

    qint64 m_rowId;
    QStringList m_values; // in the order of fields(), or empty while no field is set
};
