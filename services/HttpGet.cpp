/*
 * Passes one GET request on to a transfer that the network module supplies when start() runs.
 * Without a transfer, before the start or when the module cannot be loaded, the two flags and
 * m_unsent answer instead.
 */
#include "HttpGet.h"

#include "HttpTransferFactory.h"
#include "NetworkModule.h"

HttpGet::HttpGet(const QUrl &url, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_timeoutMs(timeoutMs)
{
}

// The request closes its connection as it goes.
HttpGet::~HttpGet() = default;

void HttpGet::start()
{
    // An object serves one request: a second start() does nothing, nor does one after abort().
    if (m_started || m_aborted)
        return;
    m_started = true;
    QString failure;
    if (HttpTransferFactory *factory = NetworkModule::transferFactory(&failure)) {
        m_transfer = factory->get(m_url, m_timeoutMs, [this] { emit finished(); });
        m_transfer->start();
        return;
    }
    m_unsent = ReplyOutcome::noNetworkModule(failure);
    // As every end of a request: from the event loop, and only when nobody abandoned it meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_aborted)
                emit finished();
        },
        Qt::QueuedConnection);
}

void HttpGet::abort()
{
    m_aborted = true;
    if (m_transfer)
        m_transfer->abort();
}

bool HttpGet::isFinished() const
{
    if (m_transfer)
        return m_transfer->isFinished();
    // Started without a transfer means that the module was missing, so the request has already
    // ended.
    return m_started || m_aborted;
}

ReplyOutcome HttpGet::outcome() const
{
    return m_transfer ? m_transfer->outcome() : m_unsent;
}

QByteArray HttpGet::body() const
{
    return m_transfer ? m_transfer->body() : QByteArray();
}

qint64 HttpGet::bytesReceived() const
{
    return m_transfer ? m_transfer->bytesReceived() : 0;
}
