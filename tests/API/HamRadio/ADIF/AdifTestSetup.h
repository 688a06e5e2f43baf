#pragma once

#include "Adif.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>

#include <memory>

// What the tests of loading and saving an ADIF log share.
namespace AdifTestSetup {

// A fresh working database and an Adif object with its tables, as the program makes them.
inline void openWorkingAdif(std::unique_ptr<TestDatabase> &db, std::unique_ptr<Adif> &adif)
{
    db = std::make_unique<TestDatabase>();
    QVERIFY(db->isOpen());
    adif = std::make_unique<Adif>(QStringLiteral("Varnel"), QStringLiteral("1.1.91"));
    adif->initTables();
}

// "NAME=value" for each column of the query's current row from firstColumn on, NULL columns left
// out so that NULL is told apart from an empty text.
inline QStringList nonNullCells(const QSqlQuery &query, int firstColumn = 0)
{
    QStringList cells;
    const QSqlRecord record = query.record();
    for (int i = firstColumn; i < record.count(); ++i) {
        if (!query.isNull(i))
            cells.append(record.fieldName(i) + QLatin1Char('=') + query.value(i).toString());
    }
    return cells;
}

} // namespace AdifTestSetup
