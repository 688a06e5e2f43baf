/*
 * Answers real HTTP requests on a local socket with scripted responses and records what came in,
 * with client and server sharing the test's event loop. A new connection is wired to
 * readRequest(), which gathers bytes until a whole request is there, records it, asks answerFor()
 * for the response and either sends it or parks it for releaseHeld(). send() branches by delivery;
 * the endless and trickled kinds carry on from socket or timer signals after it has returned.
 * listen() or listenSecure() must succeed before url() names a usable port.
 */
#include "FakeHttpServer.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// An unfinished request waits in this dynamic property of its own socket, so parallel connections
// can't mix their bytes.
const char bufferProperty[] = "fakeHttpServerBuffer";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 300:
        return "Multiple Choices";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray FakeHttpServer::Request::path() const
{
    // Splits at the first '?': "/a?b=1?c" gives the path "/a" here and "b=1?c" in query().
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

QByteArray FakeHttpServer::Request::query() const
{
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

QByteArray FakeHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpServer::acceptConnections);
}

FakeHttpServer::~FakeHttpServer() = default;

bool FakeHttpServer::listen()
{
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    // Kept because serverPort() falls back to 0 once refuseConnections() has closed the server.
    m_port = m_server->serverPort();
    return true;
}

bool FakeHttpServer::listenSecure(const QSslConfiguration &configuration)
{
    // Deleting the plain server also removes the newConnection link made in the constructor, so a
    // single signal drives acceptConnections().
    delete m_server;
    auto *server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    m_server = server;
    m_secure = true;
    // A connection is handed over once its handshake is done, after the server heard of it.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FakeHttpServer::acceptConnections);
    return listen();
}

quint16 FakeHttpServer::port() const
{
    return m_port;
}

void FakeHttpServer::refuseConnections()
{
    m_server->close();
}

QUrl FakeHttpServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(m_secure ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(path);
    return url;
}

void FakeHttpServer::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void FakeHttpServer::enqueue(const Response &response)
{
    m_queue.append(response);
}

bool FakeHttpServer::waitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

int FakeHttpServer::openConnections() const
{
    // m_connections never shrinks; an entry turns null when its socket is deleted, so the count
    // has to look at each state.
    return int(
        std::count_if(m_connections.begin(), m_connections.end(), [](const QPointer<QTcpSocket> &socket) {
            return socket && socket->state() == QAbstractSocket::ConnectedState;
        }));
}

int FakeHttpServer::openHeldCount() const
{
    int open = 0;
    for (const auto &held : m_held) {
        if (held.first && held.first->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void FakeHttpServer::releaseHeld()
{
    // Emptied before the first send, so heldCount() is already 0 and a request held from now on
    // goes into a fresh list.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, response] : held) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            send(socket, response);
    }
}

void FakeHttpServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) { m_bytesSent += bytes; });
        // Deletion is deferred, as the socket is still emitting; it also nulls the QPointers in
        // m_held and m_connections.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        m_connections.append(socket);
    }
}

void FakeHttpServer::readRequest(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty(bufferProperty, buffer);
        return;
    }

    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    request.version = requestLine.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({ lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed() });
    }
    const qsizetype bodyLength = request.header("Content-Length").toLongLong();
    // The 4 is the length of "\r\n\r\n". With headEnd 40, 54 bytes buffered and Content-Length 12,
    // only 10 body bytes are there, so the wait goes on; a missing Content-Length reads as 0.
    if (buffer.size() - headEnd - 4 < bodyLength) {
        socket->setProperty(bufferProperty, buffer);
        return;
    }
    request.body = buffer.mid(headEnd + 4, bodyLength);
    socket->setProperty(bufferProperty, QByteArray());

    // Recorded before answerFor() runs, so a handler that looks at requests() finds the current
    // one last.
    m_requests.append(request);
    const Response response = answerFor(request);
    if (response.held)
        m_held.append({ socket, response });
    else
        send(socket, response);
    emit requestReceived(int(m_requests.size()) - 1);
}

FakeHttpServer::Response FakeHttpServer::answerFor(const Request &request)
{
    // A handler shuts out the queue; queued responses stay there until an empty handler is set.
    if (m_handler)
        return m_handler(request);
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    return Response { 404, "text/plain", "no answer queued\n" };
}

void FakeHttpServer::send(QTcpSocket *socket, const Response &response)
{
    if (response.delivery == Delivery::CloseWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    const QByteArray statusLine
        = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    switch (response.delivery) {
    case Delivery::EndlessHeaderLine:
        socket->write(statusLine + "X-Endless: ");
        sendEndless(socket, QByteArray(64 * 1024, 'a'), nullptr);
        return;
    case Delivery::EndlessHeaderLines: {
        socket->write(statusLine);
        QByteArray lines;
        // The first line has 52 bytes; lines are added until the piece holds at least 65536. The
        // numbering starts over at 0 each time the piece is repeated.
        for (int n = 0; lines.size() < 64 * 1024; ++n)
            lines += "X-Line-" + QByteArray::number(n) + ": " + QByteArray(40, 'a') + "\r\n";
        sendEndless(socket, lines, nullptr);
        return;
    }
    case Delivery::TrickleHeader:
        socket->write(statusLine);
        sendTrickle(socket, "X-Slow: " + QByteArray(100000, 'a'), response.trickleIntervalMs, false);
        return;
    default:
        break;
    }
    QByteArray head = statusLine + "Content-Type: " + response.contentType + "\r\n";
    if (response.delivery != Delivery::Endless)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head);

    switch (response.delivery) {
    case Delivery::Endless: {
        QByteArray piece;
        // A 10-byte body is repeated 6554 times, giving 65540 bytes. An empty one needs the "x",
        // or the loop would never end.
        while (piece.size() < 64 * 1024)
            piece += response.body.isEmpty() ? QByteArray("x") : response.body;
        sendEndless(socket, piece, &m_bodyBytesSent);
        return;
    }
    case Delivery::Trickle:
        sendTrickle(socket, response.body, response.trickleIntervalMs, true);
        return;
    case Delivery::CloseInBody:
        // A 5-byte body sends 2 bytes after announcing 5; the break leads to the close below.
        socket->write(response.body.left(response.body.size() / 2));
        m_bodyBytesSent += response.body.size() / 2;
        break;
    default:
        socket->write(response.body);
        m_bodyBytesSent += response.body.size();
        break;
    }
    // Closes only after the buffered bytes have been written.
    socket->disconnectFromHost();
}

void FakeHttpServer::sendEndless(QTcpSocket *socket, const QByteArray &piece, qint64 *counted)
{
    // Another piece whenever the last ones have left, so that the server holds little itself and
    // the client gets the bytes as fast as it takes them.
    const auto feed = [socket, piece, counted] {
        // With a 64 KiB piece the socket's buffer is refilled while it is below 256 KiB. The bytes
        // counted are those given to the socket, not yet those the system took.
        while (
            socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * piece.size()) {
            socket->write(piece);
            if (counted)
                *counted += piece.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    feed();
}

void FakeHttpServer::sendTrickle(QTcpSocket *socket, const QByteArray &bytes, int intervalMs, bool closeAtEnd)
{
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, bytes, sent, closeAtEnd] {
        // Closing takes a tick of its own: 3 bytes at 1000 ms go out after 1, 2 and 3 seconds, and
        // the close follows at 4. Without closeAtEnd the connection stays open and nothing is
        // counted as body.
        if (*sent >= bytes.size()) {
            timer->stop();
            if (closeAtEnd)
                socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.mid((*sent)++, 1));
        if (closeAtEnd)
            ++m_bodyBytesSent;
    });
    timer->start(intervalMs);
}
