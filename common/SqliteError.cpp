/*
 * Chooses the text to show for a driver error and sorts the error by its native SQLite code.
 */
#include "SqliteError.h"

namespace {

// SQLite's primary result codes, as the driver reports them.
enum Code { Busy = 5, Locked = 6, Corrupt = 11, NotADatabase = 26 };

} // namespace

QString SqliteError::reason() const
{
    const QString database = m_error.databaseText().trimmed();
    return database.isEmpty() ? m_error.driverText().trimmed() : database;
}

bool SqliteError::isBusy() const
{
    return code() == Busy || code() == Locked;
}

bool SqliteError::isDamage() const
{
    return code() == Corrupt || code() == NotADatabase;
}

int SqliteError::code() const
{
    bool ok = false;
    const int value = m_error.nativeErrorCode().toInt(&ok);
    // 0 is SQLite's success code, so without a numeric code both isBusy() and isDamage() are
    // false.
    return ok ? value : 0;
}
