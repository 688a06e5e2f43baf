#pragma once

// What the main window's first build would otherwise wait for, loaded on worker threads while the
// window builds: the font database, which its first widget with text fills, and the image readers,
// which its first icon loads. Both are the application's, for the whole run; the application waits
// for the threads at its end.
namespace StartupPreload {
// Once the application object exists.
void start();
} // namespace StartupPreload
