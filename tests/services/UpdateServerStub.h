#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A tiny HTTP server on 127.0.0.1 that answers every GET with one canned response, or holds the
// request unanswered until release() or until the client gives up.
class UpdateServerStub : public QObject
{
    Q_OBJECT

public:
    explicit UpdateServerStub(QObject *parent = nullptr);

    bool isListening() const { return m_server.isListening(); }
    // The address of the update document on this server.
    QUrl url() const;

    void answer(int status, const QByteArray &body);
    void hold() { m_holding = true; }
    // Answers every held request with the current canned response.
    void release();

    int requestCount() const { return m_requestCount; }
    QByteArray lastRequestLine() const { return m_lastRequestLine; }
    // Held requests whose client has not yet closed the connection.
    int openHeldConnections() const;

Q_SIGNALS:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket);

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    bool m_holding = false;
    int m_requestCount = 0;
    QByteArray m_lastRequestLine;
    QList<QPointer<QTcpSocket>> m_held;
};
