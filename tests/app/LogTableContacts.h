#pragma once

#include <QList>
#include <QVariant>

class TestDatabase;

// Contacts stored with the ten fields the log table shows, in its column order; a null QVariant
// or a missing value stores NULL.
namespace LogTableContacts {

// The columns of the log table, in its order, as the tests know them.
inline const char *const columnNames[] = { "QSO_DATE", "TIME_ON", "CALL", "NAME", "BAND", "MODE", "RST_SENT",
    "RST_RCVD", "QSL_SENT", "QSL_RCVD" };

using Contact = QList<QVariant>;

bool insert(TestDatabase &db, const QList<Contact> &contacts);

} // namespace LogTableContacts
