#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh copy of the shipped working database in a temporary folder, open on a connection of
// its own that is removed again when the object goes.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &connectionName = QStringLiteral("test"));
    ~TestDatabase();

    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isOpen() const;
    QSqlDatabase database() const;
    QString connectionName() const { return m_connectionName; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Runs one statement and returns the first column of its first row.
    QVariant scalar(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_connectionName;
    QString m_path;
};
