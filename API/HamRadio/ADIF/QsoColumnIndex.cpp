#include "QsoColumnIndex.h"

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

QsoColumnIndex::QsoColumnIndex(const QStringList &names)
{
    // At most a quarter full, so that a name not in the table is told after a probe or two.
    quint32 size = 16;
    while (size < quint32(names.size()) * 4)
        size *= 2;
    m_mask = size - 1;
    m_slots.assign(size, -1);
    for (const QString &name : names) {
        const int column = int(m_names.size());
        m_names.append(name.toLatin1());
        quint32 slot = hashOf(m_names.last()) & m_mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = column;
    }
}

quint32 QsoColumnIndex::hashOf(QByteArrayView name)
{
    // FNV-1a over the upper-case bytes.
    quint32 hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ quint8(upper(c))) * 16777619u;
    return hash;
}

int QsoColumnIndex::columnOf(QByteArrayView name) const
{
    for (quint32 slot = hashOf(name) & m_mask;; slot = (slot + 1) & m_mask) {
        const int column = m_slots[slot];
        if (column < 0)
            return -1;
        const QByteArray &candidate = m_names.at(column);
        if (candidate.size() != name.size())
            continue;
        qsizetype i = 0;
        while (i < name.size() && upper(name[i]) == candidate.at(i))
            ++i;
        if (i == name.size())
            return column;
    }
}
