/*
 * Stores each text in m_entries and its index in a slot, probing linearly as find() does.
 */
#include "RepeatedTextKeys.h"

void RepeatedTextKeys::insert(QByteArrayView text, int key)
{
    m_entries.push_back({ text.toByteArray(), key });
    // At most half full, so that a probe seldom passes another text.
    if (2 * m_entries.size() <= m_slots.size()) {
        place(int(m_entries.size()) - 1);
        return;
    }
    // The ninth text turns 16 slots into 32; doubling keeps the power of two the mask needs.
    m_slots.assign(2 * m_slots.size(), -1);
    m_mask = quint32(m_slots.size() - 1);
    for (size_t entry = 0; entry < m_entries.size(); ++entry)
        place(int(entry));
}

void RepeatedTextKeys::place(int entry)
{
    quint32 slot = hashOf(m_entries[size_t(entry)].text) & m_mask;
    while (m_slots[slot] >= 0)
        slot = (slot + 1) & m_mask;
    m_slots[slot] = entry;
}
