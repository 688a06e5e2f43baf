#include "WorkingDatabaseCheck.h"

#include "LogMessage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QLatin1String connectionName("varnel-check");

// What SQLite says of a file that is no database, or one whose pages contradict each other.
bool isDamageError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26"); // SQLITE_CORRUPT, SQLITE_NOTADB
}

} // namespace

WorkingDatabaseCheck WorkingDatabaseCheck::run(const QString &workingDatabase, const QString &cleanDatabase)
{
    WorkingDatabaseCheck check;
    if (!QFile::exists(workingDatabase))
        return check;
    check.m_damage = findDamage(workingDatabase);
    if (check.m_damage.isEmpty())
        return check;

    check.restore(workingDatabase, cleanDatabase);
    // One line for the damage and what became of it.
    if (check.m_outcome == Outcome::Restored)
        VLOG_ERROR() << "The working database" << workingDatabase << "is damaged:" << check.m_damage
                     << "- it was kept as" << check.m_keptAs << "and the program starts from a clean copy of"
                     << cleanDatabase;
    else
        VLOG_FATAL() << "Fatal error:" << check.m_notice;
    return check;
}

void WorkingDatabaseCheck::restore(const QString &workingDatabase, const QString &cleanDatabase)
{
    const QString working = QDir::toNativeSeparators(workingDatabase);
    m_outcome = Outcome::Damaged;
    const QString damaged
        = tr("The working database %1 is damaged (%2): logs cannot be loaded.").arg(working, m_damage);
    if (cleanDatabase.isEmpty() || !QFile::exists(cleanDatabase)) {
        m_notice = damaged + QLatin1Char(' ') + tr("No clean copy of it is at hand.");
        return;
    }
    QString reason;
    if (!keepAside(workingDatabase, &reason)) {
        m_notice = damaged + QLatin1Char(' ') + tr("It could not be kept aside: %1").arg(reason);
        return;
    }
    QFile clean(cleanDatabase);
    if (!clean.copy(workingDatabase)) {
        m_notice = damaged + QLatin1Char(' ')
            + tr("It was kept as %1, but no clean copy could take its place: %2")
                  .arg(QDir::toNativeSeparators(m_keptAs), clean.errorString());
        return;
    }
    QFile::setPermissions(workingDatabase, QFile::ReadOwner | QFile::WriteOwner);
    m_outcome = Outcome::Restored;
    // The kept file lies beside the working one: its name is enough, and the line stays short.
    m_notice = tr("The working database %1 was damaged (%2); the program started from a clean copy "
                  "and kept the damaged file as %3.")
                   .arg(working, m_damage, QFileInfo(m_keptAs).fileName());
}

QString WorkingDatabaseCheck::findDamage(const QString &workingDatabase)
{
    QString damage;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(workingDatabase);
        // Opened as the window opens it: SQLite first rolls back what an interrupted run left in a
        // journal beside the file, and then looks at what the program would see.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open())
            damage = damageOf(db);
        else if (isDamageError(db.lastError()))
            damage = db.lastError().databaseText();
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return damage;
}

QString WorkingDatabaseCheck::damageOf(const QSqlDatabase &db)
{
    // SQLite reads every page once and checks how they hang together: a file cut short, or one
    // that is no database at all, fails here.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return isDamageError(query.lastError()) ? query.lastError().databaseText() : QString();
    const QString verdict = query.next() ? query.value(0).toString() : QString();
    if (verdict != QLatin1String("ok"))
        return verdict.isEmpty() ? query.lastError().databaseText() : verdict;

    // A sound database that is not the program's: an empty file is one.
    QStringList missing { QStringLiteral("qsos"), QStringLiteral("qsos_gui"), QStringLiteral("prefixes"),
        QStringLiteral("worked_country") };
    if (!query.exec(QStringLiteral("SELECT \"name\" FROM \"main\".\"sqlite_master\"")))
        return QString();
    while (query.next())
        missing.removeAll(query.value(0).toString());
    return missing.isEmpty() ? QString()
                             : tr("the tables %1 are missing").arg(missing.join(QStringLiteral(", ")));
}

bool WorkingDatabaseCheck::keepAside(const QString &workingDatabase, QString *reason)
{
    const QString stem = workingDatabase + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString target = stem;
    for (int n = 2; QFile::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);

    QFile file(workingDatabase);
    if (!file.rename(target)) {
        *reason = file.errorString();
        return false;
    }
    m_keptAs = target;
    return true;
}
