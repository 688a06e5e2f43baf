#pragma once

#include "AsciiWords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QtEndian>

#include <vector>

// The columns of table qsos by field name, found without regard to the case of ASCII letters.
// Every field of a log is looked up here, so it is a small open-addressing table over the bytes
// of the name rather than a general hash.
class QsoColumnIndex
{
public:
    // A name in upper case as a few machine words: its first and last eight bytes and its size.
    // Two names of up to sixteen bytes are the same exactly when their keys are; a field name is
    // turned into its key once, and the key is then compared with a guess and looked up.
    struct Key
    {
        quint64 head = 0;
        quint64 tail = 0;
        qsizetype size = 0;

        bool operator==(const Key &other) const
        {
            return head == other.head && tail == other.tail && size == other.size;
        }
    };

    // A name's column is its index in the list.
    explicit QsoColumnIndex(const QStringList &names);

    static Key keyOf(QByteArrayView name)
    {
        // Loads of a fixed size, overlapping where the name is shorter than two of them: the size
        // tells which bytes the words hold, so no two names of the same size share a key.
        const char *bytes = name.data();
        const qsizetype size = name.size();
        Key key;
        key.size = size;
        if (size >= 8) {
            key.head = qFromLittleEndian<quint64>(bytes);
            key.tail = qFromLittleEndian<quint64>(bytes + size - 8);
        } else if (size >= 4) {
            key.head = qFromLittleEndian<quint32>(bytes)
                | quint64(qFromLittleEndian<quint32>(bytes + size - 4)) << 32;
        } else {
            for (qsizetype i = 0; i < size; ++i)
                key.head |= quint64(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
        key.head = AsciiWords::toUpper(key.head);
        key.tail = AsciiWords::toUpper(key.tail);
        return key;
    }

    // The column of a field name as a tag writes it, or -1.
    int columnOf(QByteArrayView name) const { return columnOf(keyOf(name), name); }
    int columnOf(const Key &key, QByteArrayView name) const
    {
        for (quint32 slot = hashOf(key) & m_mask;; slot = (slot + 1) & m_mask) {
            const int column = m_slots[slot];
            if (column < 0 || isNameOf(column, key, name))
                return column;
        }
    }

    // Whether the name, of that key, is that of the column: a quick check of a guess.
    bool isNameOf(int column, const Key &key, QByteArrayView name) const
    {
        return m_keys[size_t(column)] == key && (key.size <= keyedSize || sameName(m_names.at(column), name));
    }

private:
    // The bytes a key holds whole.
    static constexpr qsizetype keyedSize = 16;

    static quint32 hashOf(const Key &key)
    {
        const quint64 mixed
            = (key.head * 0x9E3779B97F4A7C15ULL) ^ (key.tail * 0xC2B2AE3D27D4EB4FULL) ^ quint64(key.size);
        return quint32(mixed >> 32) ^ quint32(mixed);
    }
    // Whether a name as a tag writes it is a column's name, which is in upper case.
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
    std::vector<Key> m_keys; // per column
    std::vector<int> m_slots; // a column, or -1 for an empty slot
    quint32 m_mask = 0;
};
