#pragma once

#include <QList>
#include <QVariant>

class TestDatabase;

// Contacts stored with the ten fields the log table shows, in its column order; a null QVariant
// or a missing value stores NULL.
namespace LogTableContacts {

using Contact = QList<QVariant>;

bool insert(TestDatabase &db, const QList<Contact> &contacts);

} // namespace LogTableContacts
