#pragma once

// What the main window's first build would otherwise wait for, loaded on worker threads while the
// window builds: the font database, which its first widget with text fills, the image readers,
// which its first icon loads, and the connection to the session bus, which its first widget that
// changes state waits for (the accessibility bridge opens it; where no bus is running, Qt first
// tries to start one). All are the application's, for the whole run; the application waits for the
// threads at its end.
namespace StartupPreload {
// Once the application object exists.
void start();
} // namespace StartupPreload
