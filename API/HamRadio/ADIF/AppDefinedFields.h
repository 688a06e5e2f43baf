#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// How the fields of a record that have no column of their own (application-defined fields and
// fields outside the catalogue) are kept in column APP_DEFINED, as UTF-8: "name:value|" per field
// in file order, or "name\:type:value|" for a field whose tag carried a type indicator, with '|'
// and '\' inside a name, type or value preceded by a '\'. A field without type whose value has
// neither looks exactly as it is; any value, line breaks and ':' included, comes back unchanged.
class AppDefinedFields
{
public:
    struct Field
    {
        QByteArray name;
        QByteArray type; // the type indicator of the tag, empty when it had none
        QByteArray value;
    };

    static void append(QByteArray &packed, QByteArrayView name, QByteArrayView type, QByteArrayView value);

    // The same in two steps, for a value that is appended to `packed` as it is read, between them:
    // beginField() writes the name and the type, endField() escapes the value from valueStart on
    // where it stands and closes the field.
    static void beginField(QByteArray &packed, QByteArrayView name, QByteArrayView type);
    static void endField(QByteArray &packed, qsizetype valueStart);

    // Parts without a name (no ':' after their first character) are skipped.
    static QList<Field> unpack(QByteArrayView packed);
};
