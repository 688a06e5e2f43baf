/*
 * Runs SQLite's C interface on the connection handle that Qt's driver holds: the constructor
 * prepares, the caller binds, steps and rewinds, and the destructor finalizes. The connection
 * stays Qt's and is not closed here.
 */
#include "SqliteStatement.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

sqlite3 *SqliteStatement::connection(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast below, which reads the variant's data as a stored
    // sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    if (!db)
        return;
    // The length is given in bytes, so 40 UTF-16 units make 80.
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_failed = true;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindUtf8(int index, const char *text, qsizetype size)
{
    // SQLite binds NULL for a null pointer, so an empty text is given as "" to stay a text.
    sqlite3_bind_text(m_statement, index, size > 0 ? text : "", int(size), SQLITE_STATIC);
}

void SqliteStatement::bindInt(int index, int value)
{
    sqlite3_bind_int(m_statement, index, value);
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    m_failed = result != SQLITE_DONE;
    return false;
}

void SqliteStatement::rewind()
{
    sqlite3_reset(m_statement);
    m_failed = false;
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // NULL for a NULL column, and most columns of a contact are: no length is asked for then.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // Asked for after the text, so the count is that of its UTF-8 form.
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

QString SqliteStatement::errorText() const
{
    if (!m_db)
        return QStringLiteral("The working database is not an SQLite database.");
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}
