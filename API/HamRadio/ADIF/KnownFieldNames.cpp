#include "KnownFieldNames.h"

#include <cstring>

void KnownFieldNames::remember(QByteArrayView name, int column, bool applicationDefined)
{
    if (name.isEmpty() || name.size() >= lookedAt)
        return;
    char text[lookedAt] = {};
    std::memcpy(text, name.data(), size_t(name.size()));
    text[name.size()] = ':';
    Words words;
    if (!wordsOf(text, words))
        return;
    // A name met later takes the place of one whose words share its slot.
    m_entries[slotOf(words)] = { words, { name.size(), column, applicationDefined } };
}
