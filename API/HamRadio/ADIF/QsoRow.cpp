/*
 * Keeps a contact's texts in a list parallel to fields(): indexOf() turns a name into a position,
 * and value() and setValue() both work on that position. The order of the names therefore also
 * decides where each stored text belongs.
 */
#include "QsoRow.h"

#include <utility>

const QStringList &QsoRow::fields()
{
    static const QStringList names {
        QStringLiteral("CALL"),
        QStringLiteral("QSO_DATE"),
        QStringLiteral("TIME_ON"),
        QStringLiteral("TIME_OFF"),
        QStringLiteral("BAND"),
        QStringLiteral("FREQ"),
        QStringLiteral("MODE"),
        QStringLiteral("RST_SENT"),
        QStringLiteral("RST_RCVD"),
        QStringLiteral("NAME"),
        QStringLiteral("QTH"),
        QStringLiteral("COUNTRY"),
        QStringLiteral("GRIDSQUARE"),
        QStringLiteral("STATION_CALLSIGN"),
        QStringLiteral("OPERATOR"),
        QStringLiteral("QSL_RCVD"),
        // How the labels of a print are grouped and ordered.
        QStringLiteral("SAT_NAME"),
        QStringLiteral("QSL_VIA"),
    };
    return names;
}

QsoRow::QsoRow(qint64 rowId, QStringList values)
    : m_rowId(rowId)
    , m_values(std::move(values))
{
    Q_ASSERT(m_values.size() == fields().size());
}

qsizetype QsoRow::indexOf(QAnyStringView field)
{
    const QStringList &names = fields();
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (names.at(index) == field)
            return index;
    }
    return -1;
}

QString QsoRow::value(QAnyStringView field) const
{
    const qsizetype index = indexOf(field);
    // The size check covers a contact made from a rowid alone, whose list is still empty.
    return index >= 0 && index < m_values.size() ? m_values.at(index) : QString();
}

void QsoRow::setValue(QAnyStringView field, const QString &value)
{
    const qsizetype index = indexOf(field);
    Q_ASSERT_X(index >= 0, "QsoRow::setValue", "not a field a contact is read with");
    if (index < 0)
        return;
    // The first value set gives the list its full length, so the fields not set yet read as null
    // strings.
    if (m_values.isEmpty())
        m_values.resize(fields().size());
    m_values[index] = value;
}
