#include "AppDefinedFields.h"

namespace {

const QChar separator = QLatin1Char('|');
const QChar escape = QLatin1Char('\\');
const QChar nameEnd = QLatin1Char(':');

void appendEscaped(QString &packed, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == separator || text[i] == escape) {
            packed.append(text.mid(from, i - from));
            packed.append(escape);
            from = i;
        }
    }
    packed.append(text.mid(from));
}

} // namespace

void AppDefinedFields::append(QString &packed, QStringView name, QStringView value)
{
    appendEscaped(packed, name);
    packed.append(nameEnd);
    appendEscaped(packed, value);
    packed.append(separator);
}

QString AppDefinedFields::pack(const QList<Field> &fields)
{
    QString packed;
    for (const Field &field : fields)
        append(packed, field.name, field.value);
    return packed;
}

QList<AppDefinedFields::Field> AppDefinedFields::unpack(QStringView packed)
{
    QList<Field> fields;
    Field field;
    bool inName = true;
    auto finishPart = [&] {
        if (!inName && !field.name.isEmpty()) {
            if (field.value.isNull())
                field.value = QStringLiteral("");
            fields.append(field);
        }
        field = Field();
        inName = true;
    };
    for (qsizetype i = 0; i < packed.size(); ++i) {
        QChar c = packed[i];
        if (c == escape && i + 1 < packed.size()) {
            c = packed[++i];
        } else if (c == separator) {
            finishPart();
            continue;
        } else if (c == nameEnd && inName) {
            inName = false;
            continue;
        }
        (inName ? field.name : field.value).append(c);
    }
    finishPart();
    return fields;
}
