/*
 * Prepares a benchmark's own folder; the configuration path is set first because the settings
 * store is opened at the end.
 */
#include "BenchmarkFiles.h"

#include "SettingsStore.h"

#include <QFile>

BenchmarkFiles::BenchmarkFiles()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    m_files.workingDatabase = m_dir.filePath(QStringLiteral("varnel.sqlite"));
    QFile::copy(QStringLiteral(VARNEL_BENCH_DATABASE), m_files.workingDatabase);
    // The copy takes over the permissions of its source, which may be read-only.
    QFile::setPermissions(m_files.workingDatabase, QFile::ReadOwner | QFile::WriteOwner);
    m_files.ctyDat = QStringLiteral(VARNEL_BENCH_CTY_DAT);
    SettingsStore().setValue(QStringLiteral("General/AutomaticallyCheckForUpdates"), 0);
}
