#pragma once

#include <QString>

class QMainWindow;
class QSplitter;
class QTableView;
class SettingsWriter;

// The main window's arrangement as the user left it: the window's place and size, the split
// between the contact panels and the log, and the log's column widths and sort. Kept in the
// settings store (group "Window") and given back at the next start; a place that no longer lies
// on a screen is brought back onto one.
class WindowArrangement
{
public:
    static const QString Group;

    // The stored arrangement, applied to a window not yet shown. False when no split was stored,
    // so that the window chooses one of its own.
    static bool restore(QMainWindow &window, QSplitter &splitter, QTableView &log);
    // The arrangement as it is now, written through the writer.
    static void store(
        SettingsWriter &writer, const QMainWindow &window, const QSplitter &splitter, const QTableView &log);

    // Shrinks the window where needed so that it fits the free area of its screen, frame included.
    static void fitIntoScreen(QMainWindow &window);
    // Shrinks and moves the window where needed so that its frame lies on the free area of its
    // screen.
    static void bringOntoScreen(QMainWindow &window);
};
