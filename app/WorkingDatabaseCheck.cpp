#include "WorkingDatabaseCheck.h"

#include "LogMessage.h"
#include "SqliteError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

#include <atomic>

namespace {

// Worded when it is told, in the language in use then: the check may run before the user's
// language is in place.
const char missingTablesText[] = QT_TRANSLATE_NOOP("WorkingDatabaseCheck", "the tables %1 are missing");

// How long the check waits for another program's transaction before it calls the file busy: the
// window must not wait for it.
const QLatin1String busyTimeout("QSQLITE_BUSY_TIMEOUT=100");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

WorkingDatabaseCheck::WorkingDatabaseCheck(const ApplicationFiles &files)
    : m_files(files)
{
}

WorkingDatabaseCheck WorkingDatabaseCheck::run(const ApplicationFiles &files)
{
    WorkingDatabaseCheck check(files);
    if (check.needsFreshCopy())
        check.makeFreshCopy();
    else
        check.checkWorkingCopy();
    check.log();
    return check;
}

bool WorkingDatabaseCheck::allowsOpening() const
{
    return m_outcome == Outcome::Sound || m_outcome == Outcome::Restored || m_outcome == Outcome::Busy;
}

// A first start, or the first start after an update of the program that brought a newer database.
bool WorkingDatabaseCheck::needsFreshCopy() const
{
    if (!m_files.hasCleanCopy())
        return false;
    const QFileInfo working(m_files.workingDatabase);
    return !working.exists() || working.lastModified() < QFileInfo(m_files.shippedDatabase).lastModified();
}

void WorkingDatabaseCheck::makeFreshCopy()
{
    if (!shippedIsSound())
        return;
    if (QFile::exists(m_files.workingDatabase)) {
        const Inspection working = inspect(m_files.workingDatabase, false);
        if (working.state == Inspection::State::Busy) {
            // A file another program has open is not replaced under it.
            m_outcome = Outcome::Busy;
            return;
        }
        // A sound copy of the older program simply makes way for the new one; a damaged one is
        // kept, as it is at any other start.
        if (working.state == Inspection::State::Damaged) {
            m_damage = working.damage;
            if (!keepAside()) {
                m_outcome = Outcome::Damaged;
                return;
            }
        }
    }
    if (!copyShipped()) {
        m_outcome = Outcome::NotCreated;
        return;
    }
    m_outcome = m_keptAs.isEmpty() ? Outcome::Sound : Outcome::Restored;
}

void WorkingDatabaseCheck::checkWorkingCopy()
{
    if (!QFile::exists(m_files.workingDatabase)) {
        m_outcome = Outcome::Missing;
        return;
    }
    const Inspection working = inspect(m_files.workingDatabase, false);
    switch (working.state) {
    case Inspection::State::Sound:
        m_outcome = Outcome::Sound;
        return;
    case Inspection::State::Busy:
        m_outcome = Outcome::Busy;
        return;
    case Inspection::State::Damaged:
        m_damage = working.damage;
        restore();
        return;
    }
}

void WorkingDatabaseCheck::restore()
{
    m_outcome = Outcome::Damaged;
    if (!m_files.hasCleanCopy())
        return;
    // A working copy made from a damaged installation stays where it is: setting it aside at every
    // start would only pile up copies of the same damage.
    if (!shippedIsSound())
        return;
    if (!keepAside())
        return;
    m_outcome = copyShipped() ? Outcome::Restored : Outcome::NotCreated;
}

bool WorkingDatabaseCheck::shippedIsSound()
{
    if (!QFile::exists(m_files.shippedDatabase)) {
        m_outcome = Outcome::ShippedDamaged;
        m_damage = Damage();
        return false;
    }
    // The installation's file is only read, also while SQLite looks at it.
    const Inspection shipped = inspect(m_files.shippedDatabase, true);
    if (shipped.state != Inspection::State::Damaged)
        return true;
    m_outcome = Outcome::ShippedDamaged;
    m_damage = shipped.damage;
    return false;
}

bool WorkingDatabaseCheck::keepAside()
{
    const QString &working = m_files.workingDatabase;
    const QString stem = working + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString target = stem;
    for (int n = 2; QFile::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);

    QFile file(working);
    if (!file.rename(target)) {
        m_failure = file.errorString();
        return false;
    }
    m_keptAs = target;
    return true;
}

bool WorkingDatabaseCheck::copyShipped()
{
    QFile source(m_files.shippedDatabase);
    if (!source.open(QIODevice::ReadOnly)) {
        m_failure = source.errorString();
        return false;
    }
    const QString folder = QFileInfo(m_files.workingDatabase).absolutePath();
    QDir().mkpath(folder);
    // Told before a byte is written: a copy that cannot fit says why, not merely that a write failed.
    const auto lacksSpace = [&] {
        const QStorageInfo storage(folder);
        if (!storage.isValid() || storage.bytesAvailable() >= source.size())
            return false;
        m_bytesNeeded = source.size();
        m_bytesFree = storage.bytesAvailable();
        return true;
    };
    if (lacksSpace())
        return false;

    // Written beside the target and put in its place only when complete: a copy that fails halfway
    // leaves nothing behind, and no older copy is lost to it.
    QSaveFile target(m_files.workingDatabase);
    bool written = target.open(QIODevice::WriteOnly);
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1024 * 1024);
        written = !block.isEmpty() && target.write(block) == block.size();
    }
    if (written && source.error() == QFileDevice::NoError && target.commit()) {
        QFile::setPermissions(m_files.workingDatabase, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    m_failure = source.error() != QFileDevice::NoError ? source.errorString() : target.errorString();
    target.cancelWriting();
    // The disk may have filled up while the copy was written.
    lacksSpace();
    return false;
}

WorkingDatabaseCheck::Inspection WorkingDatabaseCheck::inspect(const QString &path, bool readOnly)
{
    // A name of its own: checks may run on several threads at once.
    static std::atomic<int> checks { 0 };
    const QString connectionName = QStringLiteral("varnel-check-%1").arg(++checks);
    Inspection inspection;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        // Opened as the window opens it: SQLite first rolls back what an interrupted run left in a
        // journal beside the file, and then looks at what the program would see.
        db.setConnectOptions(readOnly ? busyTimeout + QLatin1String(";QSQLITE_OPEN_READONLY") : busyTimeout);
        Damage damage;
        QSqlError error;
        if (db.open()) {
            damage = damageOf(db);
            // A lock that kept the check from reading is told by the same reading once more.
            QSqlQuery probe(db);
            if (damage.isEmpty()
                && !probe.exec(QStringLiteral("SELECT count(*) FROM \"main\".\"sqlite_master\"")))
                error = probe.lastError();
        } else {
            error = db.lastError();
            if (SqliteError(error).isDamage())
                damage.reason = error.databaseText();
        }
        if (!damage.isEmpty()) {
            inspection.state = Inspection::State::Damaged;
            inspection.damage = damage;
        } else if (SqliteError(error).isBusy()) {
            inspection.state = Inspection::State::Busy;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return inspection;
}

WorkingDatabaseCheck::Damage WorkingDatabaseCheck::damageOf(const QSqlDatabase &db)
{
    // SQLite reads every page once and checks how they hang together: a file cut short, or one
    // that is no database at all, fails here.
    Damage damage;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        if (SqliteError(query.lastError()).isDamage())
            damage.reason = query.lastError().databaseText();
        return damage;
    }
    const QString verdict = query.next() ? query.value(0).toString() : QString();
    if (verdict != QLatin1String("ok")) {
        damage.reason = verdict.isEmpty() ? query.lastError().databaseText() : verdict;
        return damage;
    }

    // A sound database that is not the program's: an empty file is one.
    QStringList missing { QStringLiteral("qsos"), QStringLiteral("qsos_gui"), QStringLiteral("prefixes"),
        QStringLiteral("worked_country") };
    if (!query.exec(QStringLiteral("SELECT \"name\" FROM \"main\".\"sqlite_master\"")))
        return damage;
    while (query.next())
        missing.removeAll(query.value(0).toString());
    damage.missingTables = missing;
    return damage;
}

QString WorkingDatabaseCheck::damage() const
{
    if (m_damage.missingTables.isEmpty())
        return m_damage.reason;
    return tr(missingTablesText).arg(m_damage.missingTables.join(QStringLiteral(", ")));
}

QString WorkingDatabaseCheck::loggedDamage() const
{
    if (m_damage.missingTables.isEmpty())
        return m_damage.reason;
    return QString::fromLatin1(missingTablesText).arg(m_damage.missingTables.join(QStringLiteral(", ")));
}

void WorkingDatabaseCheck::log() const
{
    const QString &working = m_files.workingDatabase;
    const QString &shipped = m_files.shippedDatabase;
    switch (m_outcome) {
    case Outcome::Sound:
        return;
    case Outcome::Restored:
        VLOG_ERROR() << "The working database" << working << "is damaged:" << loggedDamage()
                     << "- it was kept as" << m_keptAs << "and the program starts from a clean copy of"
                     << shipped;
        return;
    case Outcome::Busy:
        VLOG_WARN() << "The working database" << working
                    << "is locked by another program; it is tried again before each load";
        return;
    case Outcome::Damaged:
        if (m_failure.isEmpty())
            VLOG_FATAL() << "Fatal error: the working database" << working << "is damaged:" << loggedDamage()
                         << "- no clean copy of it is at hand";
        else
            VLOG_FATAL() << "Fatal error: the working database" << working << "is damaged:" << loggedDamage()
                         << "- it could not be kept aside:" << m_failure;
        return;
    case Outcome::ShippedDamaged:
        VLOG_FATAL() << "Fatal error: the database" << shipped << "that came with the program is"
                     << (m_damage.isEmpty() ? QStringLiteral("missing")
                                            : QStringLiteral("damaged: ") + loggedDamage());
        return;
    case Outcome::Missing:
        VLOG_FATAL() << "Fatal error: the working database" << working << "does not exist";
        return;
    case Outcome::NotCreated:
        if (m_bytesFree >= 0)
            VLOG_FATAL() << "Fatal error: the working database" << working << "could not be made: it needs"
                         << m_bytesNeeded << "bytes, and" << m_bytesFree << "are free";
        else
            VLOG_FATAL() << "Fatal error: the working database" << working << "could not be copied from"
                         << shipped << ":" << m_failure;
        return;
    }
}

QString WorkingDatabaseCheck::notice() const
{
    const QString working = native(m_files.workingDatabase);
    const QString damage = this->damage();
    const QString shipped = native(m_files.shippedDatabase);
    const QString damaged = tr("The working database %1 was damaged (%2) and was kept as %3.")
                                .arg(working, damage, QFileInfo(m_keptAs).fileName());
    switch (m_outcome) {
    case Outcome::Sound:
    case Outcome::Busy:
        return QString();
    case Outcome::Restored:
        // The kept file lies beside the working one: its name is enough.
        return tr("The working database %1 was damaged (%2). The program started from a clean copy and kept "
                  "the damaged file as %3; logs can be loaded as usual.")
            .arg(working, damage, QFileInfo(m_keptAs).fileName());
    case Outcome::Damaged:
        if (m_failure.isEmpty())
            return tr("The working database %1 is damaged (%2): logs cannot be loaded. Put the varnel.sqlite "
                      "of a fresh installation of the program in its place and start the program again.")
                .arg(working, damage);
        return tr("The working database %1 is damaged (%2): logs cannot be loaded. It could not be set aside "
                  "for a clean copy (%3); make its folder writable and start the program again.")
            .arg(working, damage, m_failure);
    case Outcome::ShippedDamaged:
        if (m_damage.isEmpty())
            return tr("The database %1 that came with the program is missing: logs cannot be loaded. Install "
                      "the program again.")
                .arg(shipped);
        return tr("The database %1 that came with the program is damaged (%2): logs cannot be loaded. "
                  "Install the program again.")
            .arg(shipped, damage);
    case Outcome::Missing:
        return tr("The working database %1 is missing: logs cannot be loaded. Install the program again.")
            .arg(working);
    case Outcome::NotCreated: {
        const QString before = m_keptAs.isEmpty() ? QString() : damaged + QLatin1Char(' ');
        if (m_bytesFree >= 0) {
            const QLocale locale;
            return before
                + tr("The working database %1 could not be made: the disk holding it has %2 free, and it "
                     "needs %3. Free some space on that disk and start the program again.")
                      .arg(working, locale.formattedDataSize(m_bytesFree),
                          locale.formattedDataSize(m_bytesNeeded));
        }
        return before
            + tr("The working database %1 could not be made from %2 (%3): logs cannot be loaded. Start the "
                 "program again once its folder can be written.")
                  .arg(working, shipped, m_failure);
    }
    }
    return QString();
}
