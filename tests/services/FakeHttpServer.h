#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <functional>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests of network clients. It records every request and
// answers each one with what the test's handler (or its queue of responses) says. A response can
// be held back until the test releases it, so that answers arrive in the order a test needs, and
// can be delivered broken: the connection closed without an answer, or in the middle of the body,
// a body or a header that never ends, or one byte at a time.
// Every connection is closed after its answer. The server can also stop listening while its address
// stays valid, so that a client finds its connection refused.
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, exactly as the client sent them
        QByteArray version; // "HTTP/1.1"
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray path() const;
        QByteArray query() const; // without the "?"; empty when there is none
        QByteArray header(const QByteArray &name) const; // first header of that name, any case
    };

    enum class Delivery {
        Complete,
        CloseWithoutAnswer,
        CloseInBody, // the full Content-Length announced, half of the body sent
        Endless, // no Content-Length; the body repeated for as long as the client reads it
        Trickle, // the body announced whole, then one byte per trickleIntervalMs
        EndlessHeaderLine, // the status line, then one header line that never ends
        EndlessHeaderLines, // the status line, then header lines without end
        TrickleHeader, // the status line, then a header line one byte per trickleIntervalMs
    };

    struct Response
    {
        int status = 200;
        QByteArray contentType = "text/xml";
        QByteArray body;
        Delivery delivery = Delivery::Complete;
        bool held = false; // sent only by releaseHeld()
        QList<QPair<QByteArray, QByteArray>> headers {}; // besides Content-Type, Content-Length, Connection
        int trickleIntervalMs = 1000;

        static Response xml(const QByteArray &document) { return Response { 200, "text/xml", document }; }
    };

    using Handler = std::function<Response(const Request &)>;

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    // Listens on 127.0.0.1 at a free port.
    bool listen();
    // Likewise, speaking HTTPS with the certificate and key of the configuration given.
    bool listenSecure(const QSslConfiguration &configuration);
    quint16 port() const;
    // Closes the listening socket; port() and url() still name the port, now refused.
    void refuseConnections();
    QUrl url(const QString &path = QStringLiteral("/")) const;

    // Decides every answer from here on. Without a handler, the queued responses are sent in
    // order, and a request that finds the queue empty gets 404.
    void setHandler(Handler handler);
    void enqueue(const Response &response);

    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until count requests in all have come in, or timeoutMs have passed.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Bytes of answer bodies written to clients so far, the ones of endless and trickled bodies
    // included.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }
    // Every byte of every answer that the system took from the server for a client: what the server
    // could send, headers included.
    qint64 bytesSent() const { return m_bytesSent; }
    // Connections of clients that are still open.
    int openConnections() const;

    int heldCount() const { return int(m_held.size()); }
    // Held requests whose client has not closed the connection yet.
    int openHeldCount() const;
    // Sends the held responses in the order in which they were held; a client that has gone
    // away in the meantime is skipped.
    void releaseHeld();

Q_SIGNALS:
    void requestReceived(int index);

private:
    void acceptConnections();
    void readRequest(QTcpSocket *socket);
    Response answerFor(const Request &request);
    void send(QTcpSocket *socket, const Response &response);
    // Writes piece after piece for as long as the client takes them.
    void sendEndless(QTcpSocket *socket, const QByteArray &piece, qint64 *counted);
    void sendTrickle(QTcpSocket *socket, const QByteArray &bytes, int intervalMs, bool closeAtEnd);

    QTcpServer *m_server;
    quint16 m_port = 0;
    bool m_secure = false;
    Handler m_handler;
    QList<Response> m_queue;
    QList<Request> m_requests;
    QList<QPair<QPointer<QTcpSocket>, Response>> m_held;
    QList<QPointer<QTcpSocket>> m_connections;
    qint64 m_bodyBytesSent = 0;
    qint64 m_bytesSent = 0;
};
