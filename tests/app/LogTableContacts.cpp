/*
 * Stores contacts through one prepared INSERT, run once per contact, whose column list comes from
 * columnNames; its ten placeholders must match that list in number.
 */
#include "LogTableContacts.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QStringList>

bool LogTableContacts::insert(TestDatabase &db, const QList<Contact> &contacts)
{
    QStringList names;
    for (const char *name : LogTableContacts::columnNames)
        names.append(QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'));
    // One transaction: a file synced after every contact would make the tests slow.
    QSqlDatabase connection = db.database();
    connection.transaction();
    QSqlQuery query(connection);
    if (!query.prepare(QStringLiteral("INSERT INTO \"main\".\"qsos\" (%1) VALUES (?,?,?,?,?,?,?,?,?,?)")
                           .arg(names.join(QLatin1Char(',')))))
        return false;
    for (const Contact &contact : contacts) {
        for (int column = 0; column < names.size(); ++column) {
            // A contact of three values fills QSO_DATE, TIME_ON and CALL; the other seven columns,
            // like an invalid QVariant, get a null of string type, which is stored as NULL.
            const QVariant value = column < contact.size() ? contact.at(column) : QVariant();
            query.addBindValue(value.isValid() ? value : QVariant(QMetaType::fromType<QString>()));
        }
        if (!query.exec())
            return false;
    }
    return connection.commit();
}
