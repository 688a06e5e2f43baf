/*
 * Packs fields into one byte string and takes them apart again. Each field is its name, an
 * optional type, its value and a closing '|', with '\' before any '|' or '\' inside a part.
 * append() adds a whole field; a value can also be put straight into the string between
 * beginField() and endField(), which gives the same bytes. unpack() walks the string once and
 * undoes the escaping.
 */
#include "AppDefinedFields.h"

#include <cstring>

namespace {

constexpr char separator = '|';
constexpr char escape = '\\';
constexpr char nameEnd = ':';

// A ':' is not escaped, so a name or type must hold none; in a value it is plain data, because
// unpack() looks for it only before the value.
bool needsEscape(char c)
{
    return c == separator || c == escape;
}

// Puts a '\' before every '|' and '\' of packed from `from` on, where the text stands: from the
// end back, so that a long value read into place is never copied.
void escapeInPlace(QByteArray &packed, qsizetype from)
{
    // Most text holds neither.
    const char *start = packed.constData() + from;
    const size_t size = size_t(packed.size() - from);
    if (!std::memchr(start, separator, size) && !std::memchr(start, escape, size))
        return;
    qsizetype escapes = 0;
    for (qsizetype i = from; i < packed.size(); ++i)
        escapes += needsEscape(packed.at(i)) ? 1 : 0;
    qsizetype end = packed.size();
    packed.resize(packed.size() + escapes);
    // Fetched after resize(), which may move the bytes.
    char *text = packed.data();
    // The write index leads the read index by the escapes still to place, so no unread byte is
    // overwritten: "a|b" grows from 3 to 4 bytes and is filled as 'b', '|', '\', 'a'.
    for (qsizetype to = packed.size(); end > from;) {
        const char c = text[--end];
        text[--to] = c;
        if (needsEscape(c))
            text[--to] = escape;
    }
}

bool holdsEscapable(QByteArrayView text)
{
    for (const char c : text) {
        if (needsEscape(c))
            return true;
    }
    return false;
}

char *copied(char *to, QByteArrayView text)
{
    // An empty view may have a null pointer, which memcpy() must not get even for zero bytes.
    if (!text.isEmpty())
        std::memcpy(to, text.data(), size_t(text.size()));
    return to + text.size();
}

void appendEscaped(QByteArray &packed, QByteArrayView text)
{
    const qsizetype from = packed.size();
    packed.append(text);
    escapeInPlace(packed, from);
}

} // namespace

void AppDefinedFields::append(
    QByteArray &packed, QByteArrayView name, QByteArrayView type, QByteArrayView value)
{
    if (holdsEscapable(name) || holdsEscapable(type) || holdsEscapable(value)) {
        beginField(packed, name, type);
        const qsizetype valueStart = packed.size();
        packed.append(value);
        endField(packed, valueStart);
        return;
    }
    // Nearly every field: its parts as they are, placed in one step.
    const qsizetype start = packed.size();
    const qsizetype typeSize = type.isEmpty() ? 0 : 2 + type.size();
    // SWR, N and 1.5 take 3 + 3 + 1 + 3 + 1 = 11 bytes: SWR\:N:1.5| in full. The views must not
    // point into packed, since resize() may move it.
    packed.resize(start + name.size() + typeSize + 1 + value.size() + 1);
    char *to = copied(packed.data() + start, name);
    if (!type.isEmpty()) {
        *to++ = escape;
        *to++ = nameEnd;
        to = copied(to, type);
    }
    *to++ = nameEnd;
    to = copied(to, value);
    *to = separator;
}

void AppDefinedFields::beginField(QByteArray &packed, QByteArrayView name, QByteArrayView type)
{
    appendEscaped(packed, name);
    if (!type.isEmpty()) {
        // An escaped ':' never comes out of escaping, so it can mark where the type begins.
        packed.append(escape);
        packed.append(nameEnd);
        appendEscaped(packed, type);
    }
    packed.append(nameEnd);
}

// valueStart is the size of packed right after beginField(); an earlier one would escape the
// type's marker too.
void AppDefinedFields::endField(QByteArray &packed, qsizetype valueStart)
{
    escapeInPlace(packed, valueStart);
    packed.append(separator);
}

QList<AppDefinedFields::Field> AppDefinedFields::unpack(QByteArrayView packed)
{
    QList<Field> fields;
    Field field;
    enum { InName, InType, InValue } part = InName;
    auto finishPart = [&] {
        // A part without a ':' before its end, or with an empty name, is dropped.
        if (part == InValue && !field.name.isEmpty())
            fields.append(field);
        field = Field();
        part = InName;
    };
    for (qsizetype i = 0; i < packed.size(); ++i) {
        char c = packed[i];
        // A '\' as the very last byte has nothing to escape and is kept as text.
        if (c == escape && i + 1 < packed.size()) {
            c = packed[++i];
            if (c == nameEnd && part == InName) {
                part = InType;
                continue;
            }
        } else if (c == separator) {
            finishPart();
            continue;
        } else if (c == nameEnd && part != InValue) {
            part = InValue;
            continue;
        }
        (part == InName ? field.name : part == InType ? field.type : field.value).append(c);
    }
    // Takes in a last field that lacks its '|'; after a closed one the name is empty and nothing
    // is added.
    finishPart();
    return fields;
}
