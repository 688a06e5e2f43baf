#pragma once

#include "SmallFilesystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class QProcess;

// A folder holding the real program with the files it expects beside itself, and a user of its
// own (settings, runtime and data folders), so that no copy meets the build's or the user's files.
//
// Portable, the program's folder can be written and the program works in the database beside
// itself. Installed, the program's folder is a read-only file system, as a folder installed for
// the whole system is to its user: the program works in a copy of the database in the user's
// data folder. Only root can mount that file system; isReady() then says why not.
class ProgramFolder
{
public:
    enum class Layout { Portable, Installed };

    explicit ProgramFolder(Layout layout = Layout::Portable);
    ~ProgramFolder();

    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    bool isReady() const { return m_unavailableReason.isEmpty(); }
    QString unavailableReason() const { return m_unavailableReason; }

    QString program() const;
    QString shippedDatabase() const;
    QString ctyDat() const;
    // The database the program works in: beside it, or in the user's data folder.
    QString database() const;
    QString dataFolder() const;
    QString lockFile() const;

    // The user's data folder goes below dataHome (XDG_DATA_HOME), for a test that puts it on a
    // file system of its own.
    void setDataHome(const QString &dataHome) { m_dataHome = dataHome; }
    void setSetting(const QString &key, const QVariant &value) const;

    // Starts the program with the arguments given, offscreen, or on the X display given.
    void start(QProcess &process, const QStringList &arguments = {}, const QByteArray &display = {}) const;

    // The process that holds the lock file, or 0.
    qint64 lockHolder() const;
    QByteArray databaseDigest() const;

private:
    QString appFolder() const;

    QTemporaryDir m_root;
    std::unique_ptr<SmallFilesystem> m_installed;
    QString m_dataHome;
    QString m_unavailableReason;
};
