#pragma once

#include <QDir>
#include <QString>

// Where the tests find the files the build made and the fixtures in tests/data. The database is
// the clean one the build writes for shipping, never the copy a run of the program works in.
namespace TestPaths {
inline QString shippedDatabase()
{
    return QStringLiteral(VARNEL_TEST_DATABASE);
}
inline QString ctyDat()
{
    return QStringLiteral(VARNEL_TEST_CTY_DAT);
}
inline QString fixture(const QString &name)
{
    return QDir(QStringLiteral(VARNEL_TEST_DATA_DIR)).filePath(name);
}
} // namespace TestPaths
