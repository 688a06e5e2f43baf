#pragma once

class QThreadPool;

// What the main window's first build and first paint would otherwise wait for, made ready while
// the window builds: the font database, which the window's first widget with text fills, the image
// readers, which its first icon loads, and the threads of the application's pool, on which the
// raster engine fills the window's large areas. The pool is the application's, for the whole run;
// the application waits for it at its end.
namespace StartupPreload {
// Once the application object exists, before any other thread of the program's own is started:
// it also connects the accessibility bridge to the session bus first.
void start();
// Has the pool start every thread it may run, each then waiting for work, so that the first tasks
// handed to the pool do not wait for their threads to start.
void startIdleThreads(QThreadPool &pool);
} // namespace StartupPreload
