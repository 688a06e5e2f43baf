#include "QsoColumnIndex.h"

#include <algorithm>
#include <cstring>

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
        QByteArray upper = name.toLatin1();
        for (char &c : upper)
            c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        m_names.append(upper);
        quint32 slot = hashOf(m_names.last()) & m_mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = column;
    }
}

quint32 QsoColumnIndex::hashOf(QByteArrayView name)
{
    // The first and last eight bytes and the length; clearing bit 5 of every byte makes a
    // lower-case letter hash as its upper-case one (and some other bytes alike, which only
    // costs a probe).
    constexpr quint64 fold = ~0x2020202020202020ULL;
    quint64 head = 0;
    quint64 tail = 0;
    const qsizetype size = name.size();
    if (size > 0)
        std::memcpy(&head, name.data(), size_t(std::min<qsizetype>(size, 8)));
    if (size > 8)
        std::memcpy(&tail, name.data() + size - 8, 8);
    const quint64 mixed
        = ((head & fold) * 0x9E3779B97F4A7C15ULL) ^ ((tail & fold) * 0xC2B2AE3D27D4EB4FULL) ^ quint64(size);
    return quint32(mixed >> 32) ^ quint32(mixed);
}

int QsoColumnIndex::columnOf(QByteArrayView name) const
{
    for (quint32 slot = hashOf(name) & m_mask;; slot = (slot + 1) & m_mask) {
        const int column = m_slots[slot];
        if (column < 0)
            return -1;
        if (sameName(m_names.at(column), name))
            return column;
    }
}
