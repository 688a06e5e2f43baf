#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// The time-stamped copy of the ADIF file that Save makes before it rewrites the file, when the
// general settings ask for one: "backup_", the UTC time as "yyyy-MM-dd-hh-mm-ss" and ".adi", in the
// folder Documents/Varnel of the home folder. A later copy in the same second gets "_2", "_3", ...
// before ".adi", so that each save keeps its own copy.
class BackupCopy
{
    Q_DECLARE_TR_FUNCTIONS(BackupCopy)

public:
    explicit BackupCopy(const QString &folder = defaultFolder());

    // Copies fileName into the folder, made when missing. A file that does not exist has nothing
    // to keep and needs no copy. False, with the reason in errorString(), when no copy was made.
    bool make(const QString &fileName, const QDateTime &utc = QDateTime::currentDateTimeUtc());

    QString errorString() const { return m_error; }
    QString folder() const { return m_folder; }

    static QString defaultFolder();

private:
    QString m_folder;
    QString m_error;
};
