#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// A client of an X display, doing what a window manager does to other programs' windows: reading
// their titles and the process that shows them, and asking them to close. The connection is there
// for what a caller reads of the display beyond that.
class X11Display
{
public:
    explicit X11Display(const QByteArray &display);
    ~X11Display();

    X11Display(const X11Display &) = delete;
    X11Display &operator=(const X11Display &) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    xcb_connection_t *connection() const { return m_connection; }
    std::uint32_t root() const { return m_root; }

    std::uint32_t atom(const char *name) const;
    // The titles of the windows shown at the top level, as a window manager reads them.
    QStringList windowTitles() const;
    // The process that shows the window, as it tells in _NET_WM_PID; 0 when it does not tell.
    qint64 processOf(std::uint32_t window) const;
    // The close button of the window's frame: WM_DELETE_WINDOW, which the window may refuse.
    void requestClose(std::uint32_t window) const;

private:
    QString title(std::uint32_t window) const;

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
};
