#include "QsoColumnIndex.h"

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
        m_keys.push_back(keyOf(upper));
        quint32 slot = hashOf(m_keys.back()) & m_mask;
        while (m_slots[slot] >= 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = column;
    }
}
