#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs that a test mounts for itself, to meet what a real file system does when it is
// full or read-only. Only root may mount one; elsewhere it stays unmounted and says why, so the
// test can skip with that reason. It is unmounted again when the object goes.
class SmallFilesystem
{
public:
    explicit SmallFilesystem(qint64 sizeBytes);
    ~SmallFilesystem();

    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return m_mounted; }
    // Why it is not mounted.
    QString unavailableReason() const { return m_unavailableReason; }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    qint64 freeBytes() const;
    // Takes the free space with a file of its own until exactly freeBytes stay free; a multiple
    // of the page size, since tmpfs counts whole pages.
    bool fill(qint64 freeBytes);
    // Mounts it again read-only: every write fails with "Read-only file system", also root's.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_unavailableReason;
};
