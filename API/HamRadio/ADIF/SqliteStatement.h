#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement on the SQLite connection beneath a Qt database connection. Storing and
// reading a whole log runs one statement per contact with a value per field; Qt's binding costs
// several times what SQLite itself needs for that, so those statements go to SQLite directly.
// They share the Qt connection's transaction. Statements that run a few times stay with Qt.
class SqliteStatement
{
public:
    // The SQLite connection of a QSQLITE database, or nullptr for any other driver.
    static sqlite3 *connection(const QSqlDatabase &db);

    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();

    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // The text is not copied, and rewind() keeps it bound: it must stay unchanged until the last
    // step that reads it, that is until another value is bound in its place.
    void bindUtf8(int index, const char *text, qsizetype size);
    void bindInt(int index, int value);
    void bindNull(int index);

    // Runs the statement one step: true for a row, false when done or failed (see hasFailed()).
    bool step();
    bool hasFailed() const { return m_failed; }
    void rewind(); // ready to run again with the values bound

    QByteArrayView utf8(int column) const; // as stored, without a conversion; valid until the next step

    QString errorText() const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_failed = false;
};
