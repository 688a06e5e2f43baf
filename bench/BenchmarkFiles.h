#pragma once

#include "ApplicationFiles.h"

#include <QTemporaryDir>

// The files a main window of a benchmark works with: a copy of the shipped database in a
// temporary folder and the country prefix file the build ships. The settings go to that folder
// too, never to the user's own store, so the object is made before the application object and
// before anything reads a setting. The benchmark talks to no server of its own accord: the update
// check at start-up is turned off.
class BenchmarkFiles
{
public:
    BenchmarkFiles();

    const ApplicationFiles &files() const { return m_files; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    ApplicationFiles m_files;
};
