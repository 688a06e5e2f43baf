#include "AppDefinedFields.h"

namespace {

constexpr char separator = '|';
constexpr char escape = '\\';
constexpr char nameEnd = ':';

void appendEscaped(QByteArray &packed, QByteArrayView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == separator || text[i] == escape) {
            packed.append(text.sliced(from, i - from));
            packed.append(escape);
            from = i;
        }
    }
    packed.append(text.sliced(from));
}

} // namespace

void AppDefinedFields::append(
    QByteArray &packed, QByteArrayView name, QByteArrayView type, QByteArrayView value)
{
    beginField(packed, name, type);
    const qsizetype valueStart = packed.size();
    packed.append(value);
    endField(packed, valueStart);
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

void AppDefinedFields::endField(QByteArray &packed, qsizetype valueStart)
{
    qsizetype escapes = 0;
    for (qsizetype i = valueStart; i < packed.size(); ++i)
        escapes += packed.at(i) == separator || packed.at(i) == escape ? 1 : 0;
    if (escapes > 0) {
        // Escaped where it stands, from the end back, so that a long value is never copied.
        qsizetype from = packed.size();
        packed.resize(packed.size() + escapes);
        char *text = packed.data();
        for (qsizetype to = packed.size(); from > valueStart;) {
            const char c = text[--from];
            text[--to] = c;
            if (c == separator || c == escape)
                text[--to] = escape;
        }
    }
    packed.append(separator);
}

QList<AppDefinedFields::Field> AppDefinedFields::unpack(QByteArrayView packed)
{
    QList<Field> fields;
    Field field;
    enum { InName, InType, InValue } part = InName;
    auto finishPart = [&] {
        if (part == InValue && !field.name.isEmpty())
            fields.append(field);
        field = Field();
        part = InName;
    };
    for (qsizetype i = 0; i < packed.size(); ++i) {
        char c = packed[i];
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
    finishPart();
    return fields;
}
