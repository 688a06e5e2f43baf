/*
 * Fetches one http or https address over a plain or TLS socket and speaks HTTP/1.1 itself, driven
 * by the socket's signals. start() arms one deadline and connects, sendRequest() writes the
 * request once the connection stands, readAnswer() moves bytes into m_buffer, and parse() advances
 * m_stage from the status line through the headers to the body. A redirect goes back to
 * connectTo() with a new socket but the same deadline and byte count. An answer, a failure or a
 * timeout ends in finish(), which closes the connection and calls the owner later from the event
 * loop. Once m_stage is Done, no other outcome replaces the first.
 */
#include "HttpGetTransfer.h"

#include <QCoreApplication>
#include <QSslSocket>

#include <algorithm>

namespace {

// What the socket holds unread between two readings: the connection is read no faster than the
// request takes its bytes.
constexpr qint64 socketBufferBytes = 64 * 1024;

const QLatin1String http("http");
const QLatin1String https("https");

// Other statuses of the 300 range, such as 304, are not followed and end the request as a plain
// HTTP status.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Translates a socket's error into the code Qt's network layer uses, so that ReplyOutcome carries
// one kind of number. The three TLS errors share one code, and whatever is not listed becomes
// UnknownNetworkError.
QNetworkReply::NetworkError codeOfSocketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
        return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QByteArray userAgent()
{
    // Gives "App/1.2" for an application App of version 1.2, and just "App" when no version is
    // set.
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    return (version.isEmpty() ? name : name + QLatin1Char('/') + version).toUtf8();
}

} // namespace

HttpGetTransfer::HttpGetTransfer(const QUrl &url, int timeoutMs, std::function<void()> whenFinished)
    : m_url(url)
    , m_timeoutMs(timeoutMs)
    , m_whenFinished(std::move(whenFinished))
{
    m_deadline.setSingleShot(true);
    // A coarse timer may fire late by a twentieth of its time; the bound is a promise.
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(ReplyOutcome::timedOut()); });
}

HttpGetTransfer::~HttpGetTransfer()
{
    // Done here while the members still exist, so that closing the socket cannot call back into a
    // half-destroyed object.
    closeConnection();
}

void HttpGetTransfer::start()
{
    // A transfer runs once: a second start(), or one after abort(), does nothing.
    if (m_stage != Stage::Idle)
        return;
    m_stage = Stage::Connecting;
    // Armed once for the whole transfer, so connecting, the TLS handshake and redirects all share
    // the same time.
    m_deadline.start(m_timeoutMs);
    connectTo(m_url);
}

void HttpGetTransfer::abort()
{
    // Set even when the transfer is already Done, because the call that finish() queued may still
    // be waiting and must then not reach the owner.
    m_silent = true;
    if (m_stage != Stage::Done) {
        m_stage = Stage::Done;
        m_outcome = ReplyOutcome::failed(QNetworkReply::OperationCanceledError, QStringLiteral("abandoned"));
    }
    m_deadline.stop();
    closeConnection();
}

void HttpGetTransfer::connectTo(const QUrl &url)
{
    // After a redirect the previous socket is still open here; it is let go before another takes
    // its place.
    closeConnection();
    const bool secure = url.scheme() == https;
    // A redirect can lead to any scheme, so this is checked for each address and not only for the
    // first.
    if (!secure && url.scheme() != http) {
        fail(QNetworkReply::ProtocolUnknownError, "the address is neither http nor https");
        return;
    }
    if (secure && !QSslSocket::supportsSsl()) {
        fail(QNetworkReply::SslHandshakeFailedError, "this system offers no TLS for https");
        return;
    }
    m_stage = Stage::Connecting;
    QTcpSocket *socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    socket->setReadBufferSize(socketBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &HttpGetTransfer::readAnswer);
    connect(socket, &QTcpSocket::disconnected, this, &HttpGetTransfer::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &HttpGetTransfer::onSocketError);
    // A port in the address wins; otherwise it is 443 for https and 80 for http.
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        // The request waits for encrypted(), not connected(), since before the handshake is
        // complete it would not be protected by TLS.
        connect(ssl, &QSslSocket::encrypted, this, &HttpGetTransfer::sendRequest);
        ssl->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket, &QTcpSocket::connected, this, &HttpGetTransfer::sendRequest);
        socket->connectToHost(url.host(), port);
    }
}

void HttpGetTransfer::sendRequest()
{
    // Each connection starts with a clean parse state, so nothing of a redirecting answer leaks
    // into the next one. m_received is not reset here: the size bound covers the answers of all
    // redirects together.
    m_stage = Stage::StatusLine;
    m_buffer.clear();
    m_headers.clear();
    m_status = 0;
    m_reasonPhrase.clear();
    // -1 stands for a length not known; from 0 upwards it counts the bytes still to come of the
    // body or of the current chunk.
    m_bodyLeft = -1;
    m_body.clear();

    QByteArray target = m_url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    // QUrl returns an IPv6 host without brackets, but the Host header needs them to tell address
    // from port: "::1" becomes "[::1]".
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = m_url.scheme() == https ? 443 : 80;
    // Port 8080 is added as ":8080", while an explicit 443 on https is left out like an absent
    // one.
    if (m_url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(m_url.port());
    // "Connection: close" asks the server to close after its answer, which is also what ends a
    // body sent without a length.
    m_socket->write("GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + userAgent()
        + "\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

void HttpGetTransfer::readAnswer()
{
    // Stage and socket are tested anew on each round, since parse() can finish the transfer or
    // replace the socket.
    while (m_socket && m_stage != Stage::Done && m_socket->bytesAvailable() > 0) {
        // One byte past the bound is enough to know that the answer is too large.
        const qint64 room = std::max<qint64>(maxAnswerBytes - m_received, 0) + 1;
        const QByteArray piece = m_socket->read(std::min(m_socket->bytesAvailable(), room));
        // Status lines, headers and chunk framing count too, not just the body. With a bound of
        // 1000 and 990 bytes received, at most 11 are read, and the eleventh ends the transfer.
        m_received += piece.size();
        if (m_received > maxAnswerBytes) {
            finish(ReplyOutcome::tooLarge());
            return;
        }
        m_buffer += piece;
        if (!parse())
            return;
    }
}

// Consumes m_buffer as far as it goes. True means that more bytes are needed; false means that the
// caller must stop, because the transfer has ended or a redirect has opened another connection.
bool HttpGetTransfer::parse()
{
    for (;;) {
        QByteArray line;
        switch (m_stage) {
        case Stage::Idle:
        case Stage::Done:
            return false;
        case Stage::Connecting:
            return true; // nothing is an answer before the request was sent
        case Stage::StatusLine:
            if (!takeLine(&line))
                return true;
            if (!handleStatusLine(line))
                return false;
            break;
        case Stage::Headers:
            if (!takeLine(&line))
                return true;
            if (line.isEmpty() ? !endOfHeaders() : !handleHeaderLine(line))
                return false;
            break;
        case Stage::Body:
        case Stage::ChunkData: {
            const qint64 take
                = m_bodyLeft < 0 ? m_buffer.size() : std::min<qint64>(m_bodyLeft, m_buffer.size());
            m_body += m_buffer.left(take);
            m_buffer.remove(0, take);
            if (m_bodyLeft < 0)
                return true; // the body ends when the server closes
            // With 1000 bytes due and 600 in the buffer, 400 stay due and the next piece goes on
            // from there.
            m_bodyLeft -= take;
            if (m_bodyLeft > 0)
                return true;
            if (m_stage == Stage::Body) {
                finish(ReplyOutcome::answered());
                return false;
            }
            m_stage = Stage::ChunkEnd;
            break;
        }
        case Stage::ChunkSize: {
            if (!takeLine(&line))
                return true;
            bool ok = false;
            // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" means
            // 26 bytes.
            const qint64 size = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                return fail(QNetworkReply::ProtocolFailure, "the server sent a broken chunk");
            }
            m_bodyLeft = size;
            // A chunk of size 0 is the last one. "5", "hello", an empty line, "0" and an empty
            // line, each ended by a line break, make the body "hello".
            m_stage = size == 0 ? Stage::Trailers : Stage::ChunkData;
            break;
        }
        case Stage::ChunkEnd:
            if (!takeLine(&line))
                return true;
            // The line break after a chunk's data is not part of the body; anything else before it
            // means that the size was wrong.
            if (!line.isEmpty()) {
                return fail(QNetworkReply::ProtocolFailure, "the server sent a broken chunk");
            }
            m_stage = Stage::ChunkSize;
            break;
        case Stage::Trailers:
            if (!takeLine(&line))
                return true;
            // Trailer lines are skipped unread; the empty line after them completes the answer.
            if (line.isEmpty()) {
                finish(ReplyOutcome::answered());
                return false;
            }
            break;
        }
    }
}

bool HttpGetTransfer::takeLine(QByteArray *line)
{
    // An incomplete line stays in the buffer untouched until its line feed arrives. A line feed
    // without a carriage return is accepted as well.
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0)
        return false;
    *line = m_buffer.left(end);
    if (line->endsWith('\r'))
        line->chop(1);
    m_buffer.remove(0, end + 1);
    return true;
}

bool HttpGetTransfer::handleStatusLine(const QByteArray &line)
{
    // "HTTP/1.1 200 OK"
    const QList<QByteArray> parts = line.split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    // value() gives an empty array for an absent part, so a line without blanks fails here instead
    // of reading out of range.
    if (!line.startsWith("HTTP/1.") || parts.value(1).size() != 3 || !ok) {
        return fail(QNetworkReply::ProtocolFailure, "the server's answer is not HTTP");
    }
    m_status = status;
    // Skips the version, a blank, three digits and a blank: 8 + 5 = 13 characters for "HTTP/1.1
    // 200 OK", which leaves "OK". Without a phrase the result is empty.
    m_reasonPhrase = line.mid(parts.value(0).size() + 5);
    m_stage = Stage::Headers;
    return true;
}

bool HttpGetTransfer::handleHeaderLine(const QByteArray &line)
{
    // A line that begins with a blank goes on with the value of the line before.
    if ((line.startsWith(' ') || line.startsWith('\t')) && !m_headers.isEmpty()) {
        m_headers.last().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a colon and also one whose name is empty.
    if (colon <= 0) {
        return fail(QNetworkReply::ProtocolFailure, "the server sent a broken header line");
    }
    // Names are stored in lower case because header() compares exactly; its callers must pass
    // lower-case names.
    m_headers.append({ line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed() });
    return true;
}

// Decides from status and headers how the body is delimited, or that none is wanted. The order
// matters: interim answers and redirects must be sorted out before any other status outside 200 to
// 299 ends the request.
bool HttpGetTransfer::endOfHeaders()
{
    // An interim answer ("100 Continue") is followed by the real one.
    if (m_status >= 100 && m_status < 200) {
        m_headers.clear();
        m_stage = Stage::StatusLine;
        return true;
    }
    if (isRedirect(m_status) && !header("location").isEmpty())
        return followRedirect(header("location"));
    // The body of a failure is of no use to anyone: the request ends here.
    if (m_status < 200 || m_status > 299) {
        finish(ReplyOutcome::status(m_status, m_reasonPhrase));
        return false;
    }
    // Chunked framing takes precedence, so a Content-Length beside it is ignored.
    if (header("transfer-encoding").toLower().contains("chunked")) {
        m_stage = Stage::ChunkSize;
        return true;
    }
    const QByteArray length = header("content-length");
    if (!length.isEmpty()) {
        bool ok = false;
        m_bodyLeft = length.toLongLong(&ok);
        if (!ok || m_bodyLeft < 0) {
            return fail(QNetworkReply::ProtocolFailure, "the server announced no valid length");
        }
        // The part of the body already in m_buffer is also in m_received and must not count twice:
        // 300 received, 100 of them body, and a length of 1000 make 1200 in all.
        if (m_received + m_bodyLeft - m_buffer.size() > maxAnswerBytes) {
            finish(ReplyOutcome::tooLarge());
            return false;
        }
    }
    // A 204 has no body; without a length it would otherwise wait for the server to close.
    if (m_bodyLeft == 0 || m_status == 204) {
        finish(ReplyOutcome::answered());
        return false;
    }
    m_stage = Stage::Body;
    return true;
}

bool HttpGetTransfer::followRedirect(const QByteArray &location)
{
    const QUrl next = m_url.resolved(QUrl::fromEncoded(location));
    if (++m_redirects > maxRedirects)
        return fail(QNetworkReply::TooManyRedirectsError, "too many redirects");
    if (m_url.scheme() == https && next.scheme() == http)
        return fail(QNetworkReply::InsecureRedirectError, "a redirect from https to http");
    // The connection that brought the redirect is closed at once, whatever it still brings.
    m_url = next;
    connectTo(next);
    // False also when the new connection is under way: parse() must not go on with the old
    // answer's bytes.
    return false;
}

QByteArray HttpGetTransfer::header(const QByteArray &name) const
{
    // The first header of that name wins, and an absent one looks the same as an empty one.
    for (const auto &[headerName, value] : m_headers) {
        if (headerName == name)
            return value;
    }
    return QByteArray();
}

void HttpGetTransfer::onDisconnected()
{
    // What came before the close is read first.
    readAnswer();
    if (m_stage == Stage::Done)
        return;
    // Only a body of unknown length is completed by the close; with a length or chunks still due,
    // the answer was cut off.
    if (m_stage == Stage::Body && m_bodyLeft < 0)
        finish(ReplyOutcome::answered());
    else
        fail(QNetworkReply::RemoteHostClosedError,
            "the server closed the connection before its answer was complete");
}

void HttpGetTransfer::onSocketError()
{
    if (!m_socket || m_stage == Stage::Done)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // Qt reports the server's close as an error too, though it may be the regular end of a body,
    // so it is judged as a close.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    finish(ReplyOutcome::failed(codeOfSocketError(error), m_socket->errorString()));
}

// Returns false in every case, so that the parsing methods can end the transfer and stop parse()
// in one statement.
bool HttpGetTransfer::fail(QNetworkReply::NetworkError code, const char *words)
{
    finish(ReplyOutcome::failed(code, QString::fromLatin1(words)));
    return false;
}

void HttpGetTransfer::finish(ReplyOutcome outcome)
{
    // The first outcome stands; a deadline or socket error that comes later changes nothing.
    if (m_stage == Stage::Done)
        return;
    m_stage = Stage::Done;
    m_outcome = std::move(outcome);
    m_deadline.stop();
    closeConnection();
    m_buffer.clear();
    // A partial body is dropped, so only a complete answer leaves one to read.
    if (m_outcome.kind() != ReplyOutcome::Kind::Answered)
        m_body.clear();
    // From the event loop, so that no owner hears of the end inside its own call, and only when
    // nobody abandoned the request meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_silent)
                m_whenFinished();
        },
        Qt::QueuedConnection);
}

void HttpGetTransfer::closeConnection()
{
    QTcpSocket *socket = m_socket.data();
    if (!socket)
        return;
    // Forgotten and disconnected before abort(), which can emit disconnected() at once and would
    // otherwise lead back into onDisconnected().
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    // Closed here and now, also with unread bytes in it: the server's next write fails.
    socket->abort();
    // Deleted later, since this often runs inside a signal of that very socket.
    socket->deleteLater();
}
