#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Numbers given to the few texts that come back on every record of a log (its bands and its
// modes), found again by the text's bytes. Looking one up costs a short hash and a comparison:
// a general hash table would cost more than the rest of counting the contact.
class RepeatedTextKeys
{
public:
    static constexpr int none = -2; // no number given to the text yet

    int find(QByteArrayView text) const
    {
        for (quint32 slot = hashOf(text) & m_mask;; slot = (slot + 1) & m_mask) {
            const int entry = m_slots[slot];
            if (entry < 0)
                return none;
            const Entry &found = m_entries[size_t(entry)];
            if (QByteArrayView(found.text) == text)
                return found.key;
        }
    }

    void insert(QByteArrayView text, int key);

private:
    struct Entry
    {
        QByteArray text;
        int key;
    };

    static quint32 hashOf(QByteArrayView text)
    {
        // FNV-1a: bands and modes are a few bytes long.
        quint32 hash = 0x811C9DC5U;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193U;
        return hash;
    }
    void place(int entry);

    std::vector<Entry> m_entries;
    std::vector<int> m_slots = std::vector<int>(16, -1); // an entry, or -1 for an empty slot
    quint32 m_mask = 15;
};
