#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Whole files read and written by the tests, byte for byte.
namespace TestFiles {
// The file's bytes, or none when it cannot be read.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace TestFiles
