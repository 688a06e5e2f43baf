/*
 * Mounts a tmpfs of the wanted size over a temporary folder, for tests of full and read-only
 * disks. The constructor either sets m_mounted or leaves a reason; fill(), makeReadOnly() and the
 * destructor do nothing without that flag.
 */
#include "SmallFilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString systemError()
{
    // Reads errno, so it has to run before another call can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

SmallFilesystem::SmallFilesystem(qint64 sizeBytes)
{
    if (::geteuid() != 0) {
        m_unavailableReason = QStringLiteral("mounting a small tmpfs needs root");
        return;
    }
    if (!m_dir.isValid()) {
        m_unavailableReason = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_unavailableReason = QStringLiteral("mount -t tmpfs failed: ") + systemError();
        return;
    }
    m_mounted = true;
}

SmallFilesystem::~SmallFilesystem()
{
    // Detached, so that a process the test left running cannot keep it mounted.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

qint64 SmallFilesystem::freeBytes() const
{
    struct statvfs info;
    if (::statvfs(QFile::encodeName(path()).constData(), &info) != 0)
        return -1;
    // f_bavail is counted in units of f_frsize; widening both first keeps the product in 64 bits.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool SmallFilesystem::fill(qint64 freeBytes)
{
    // Without the mount the loop below would fill the disk that holds the temporary folder.
    if (!m_mounted)
        return false;
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    // Full now; giving back exactly the bytes asked for leaves that much free.
    const qint64 size = filler.size() - freeBytes;
    // With a filler of 1048576 bytes and 8192 asked for, it is cut to 1040384. The free space is
    // then measured, so a request that is not in whole pages returns false.
    return size >= 0 && filler.resize(size) && this->freeBytes() == freeBytes;
}

bool SmallFilesystem::makeReadOnly()
{
    return m_mounted
        && ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr)
        == 0;
}
