#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>

// A virtual X display of its own for a test: the real windowing system, with the real close
// requests and window titles a window manager deals in, on a screen of the size given. It picks
// a free display number itself and ends with the object.
class XvfbServer
{
public:
    explicit XvfbServer(const QSize &screen = QSize(1280, 1024));
    ~XvfbServer();

    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    bool isRunning() const { return !m_display.isEmpty(); }
    // Why it does not run.
    QString failure() const { return m_failure; }
    // For DISPLAY, as ":12".
    QByteArray display() const { return m_display; }

private:
    QProcess m_server;
    QByteArray m_display;
    QString m_failure;
};
