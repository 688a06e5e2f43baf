#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <vector>

// The columns of table qsos by field name, found without regard to the case of ASCII letters.
// Every field of a log is looked up here, so it is a small open-addressing table over the bytes
// of the name rather than a general hash.
class QsoColumnIndex
{
public:
    // The names in upper case; a name's column is its index in the list.
    explicit QsoColumnIndex(const QStringList &names);

    // The column of a field name as a tag writes it, or -1.
    int columnOf(QByteArrayView name) const;

    // Whether the name is that of the column, written in upper case: a quick check of a guess.
    bool isNameOf(int column, QByteArrayView name) const
    {
        // A name is a few bytes long: compared in place rather than by a call per field.
        const QByteArray &columnName = m_names.at(column);
        if (columnName.size() != name.size())
            return false;
        const char *a = columnName.constData();
        const char *b = name.data();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

private:
    static quint32 hashOf(QByteArrayView name);

    QList<QByteArray> m_names;
    std::vector<int> m_slots; // a column, or -1 for an empty slot
    quint32 m_mask = 0;
};
