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
    // A name's column is its index in the list.
    explicit QsoColumnIndex(const QStringList &names);

    // The column of a field name as a tag writes it, or -1.
    int columnOf(QByteArrayView name) const;

    // Whether the name is that of the column: a quick check of a guess.
    bool isNameOf(int column, QByteArrayView name) const { return sameName(m_names.at(column), name); }

private:
    static quint32 hashOf(QByteArrayView name);
    // Whether a name as a tag writes it is a column's name, which is in upper case. Names are a
    // few bytes long: compared in place rather than by a call per field.
    static bool sameName(const QByteArray &upperName, QByteArrayView name)
    {
        if (upperName.size() != name.size())
            return false;
        const char *upper = upperName.constData();
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != upper[i])
                return false;
        }
        return true;
    }

    QList<QByteArray> m_names;
    std::vector<int> m_slots; // a column, or -1 for an empty slot
    quint32 m_mask = 0;
};
