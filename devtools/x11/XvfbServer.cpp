/*
 * Starts Xvfb and blocks until it reports its display number. A step that fails leaves m_display
 * empty and puts the reason in m_failure. The destructor ends the server, by force if need be.
 */
#include "XvfbServer.h"

#include <QStandardPaths>

XvfbServer::XvfbServer(const QSize &screen)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return;
    }
    // Xvfb writes the number of the display it took to the descriptor given, once it serves it.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(program,
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    if (!m_server.waitForStarted()) {
        m_failure = m_server.errorString();
        return;
    }
    QByteArray number;
    // The number may arrive in pieces, so reading goes on to the line break; each wait lasts at
    // most 20 seconds.
    while (!number.endsWith('\n') && m_server.waitForReadyRead(20000))
        number += m_server.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb did not start: ")
            + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // Output of "12" and a line break becomes ":12".
    m_display = ':' + number;
}

XvfbServer::~XvfbServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    // After a kill this waits for the process to be gone; otherwise it has already finished.
    m_server.waitForFinished();
}
