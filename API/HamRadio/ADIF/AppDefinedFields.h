#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How the fields of a record that have no column of their own (application-defined fields and
// fields outside the catalogue) are kept in column APP_DEFINED: "name:value|" per field in file
// order, with '|' and '\' inside a name or value preceded by a '\'. A value without either
// looks exactly as it is; any value, line breaks and ':' included, comes back unchanged.
class AppDefinedFields
{
public:
    struct Field
    {
        QString name;
        QString value;
    };

    static void append(QString &packed, QStringView name, QStringView value);
    static QString pack(const QList<Field> &fields);

    // Parts without a name (no ':' after their first character) are skipped.
    static QList<Field> unpack(QStringView packed);
};
