#pragma once

#include "X11Display.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Watches an X display from outside, as a window manager would: it sees a process's main window
// mapped, then reads a few of the window's pixels from the screen until the program has painted
// into it. That moment, not the map, is when the user sees the window. A window mapped but not yet
// painted shows the screen as it was below it, which the probe keeps from before any window of
// the benchmark was shown: a program that paints before the probe first looks is not missed.
class ShownWindowProbe
{
public:
    explicit ShownWindowProbe(const QByteArray &display);
    ShownWindowProbe(const ShownWindowProbe &) = delete;
    ShownWindowProbe &operator=(const ShownWindowProbe &) = delete;

    // Connected, with the empty screen read.
    bool isReady() const { return m_display.isConnected() && m_screenWidth > 0; }

    // Waits for a top-level window of the process to be mapped and painted; returns the window, or 0
    // when that did not happen within timeoutMs.
    std::uint32_t waitUntilShown(qint64 processId, int timeoutMs);
    // The close button of the window's frame: WM_DELETE_WINDOW.
    void requestClose(std::uint32_t window) { m_display.requestClose(window); }

private:
    // Some of the window's pixels differ from the empty screen's below them.
    bool isPainted(std::uint32_t window) const;
    // The colour of a pixel as the screen shows it, inside the window given.
    std::uint32_t pixel(std::uint32_t window, int x, int y) const;

    X11Display m_display;
    xcb_connection_t *m_connection = nullptr; // the display's
    // The empty screen, one colour per pixel, line by line.
    std::vector<std::uint32_t> m_screen;
    int m_screenWidth = 0;
};
