/*
 * Serves one settable response to its clients and lets a test keep them waiting. The constructor
 * starts listening at once, and isListening() tells whether that worked; onReadyRead() gathers the
 * header, counts the request and answers it or puts its socket into m_held. A response is built at
 * the moment it is sent, so held requests get the status and body set by the last answer() before
 * release().
 */
#include "UpdateServerStub.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <utility>

UpdateServerStub::UpdateServerStub(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &UpdateServerStub::onNewConnection);
    m_server.listen(QHostAddress::LocalHost);
}

QUrl UpdateServerStub::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/Varnel/varnel.xml").arg(m_server.serverPort()));
}

void UpdateServerStub::answer(int status, const QByteArray &body)
{
    m_status = status;
    m_body = body;
    // Ends holding for new requests only; sockets already in m_held wait for release().
    m_holding = false;
}

void UpdateServerStub::release()
{
    m_holding = false;
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held) {
        if (socket)
            respond(socket);
    }
}

int UpdateServerStub::openHeldConnections() const
{
    int open = 0;
    for (const QPointer<QTcpSocket> &socket : m_held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void UpdateServerStub::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void UpdateServerStub::onReadyRead(QTcpSocket *socket)
{
    // A GET has no body: the request is complete at the blank line after its headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;

    ++m_requestCount;
    m_lastRequestLine = request.left(request.indexOf("\r\n"));
    // Emitted before m_holding is read, so a directly connected slot can still call hold() or
    // answer() for this very request.
    emit requestReceived();
    if (m_holding)
        m_held.append(socket);
    else
        respond(socket);
}

void UpdateServerStub::respond(QTcpSocket *socket)
{
    QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + " Canned\r\n"
        + "Content-Type: text/xml\r\n" + "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n"
        + "Connection: close\r\n\r\n" + m_body;
    socket->write(response);
    // Closes once the response has been written out.
    socket->disconnectFromHost();
}
