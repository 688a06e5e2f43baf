#include "ReplyBounds.h"

#include <QNetworkReply>

void ReplyBounds::watch(QNetworkReply *reply, int timeoutMs)
{
    new ReplyBounds(reply, timeoutMs);
}

ReplyBounds::Breach ReplyBounds::breachOf(const QNetworkReply &reply)
{
    const auto *bounds = reply.findChild<ReplyBounds *>(QString(), Qt::FindDirectChildrenOnly);
    return bounds ? bounds->m_breach : Breach::None;
}

ReplyBounds::ReplyBounds(QNetworkReply *reply, int timeoutMs)
    : QObject(reply)
    , m_reply(reply)
{
    // The reply stops taking bytes from the connection before it would hold more than this
    // unread, so an endless answer cannot fill the memory between two checks. It stops short of
    // the limit by up to one piece of what the connection delivered, so the limit leaves room for
    // the bound to be passed first.
    reply->setReadBufferSize(2 * maxAnswerBytes);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyBounds::checkSize);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyBounds::checkSize);
    connect(reply, &QNetworkReply::downloadProgress, this, &ReplyBounds::checkSize);
    connect(reply, &QNetworkReply::finished, &m_deadline, &QTimer::stop);

    m_deadline.setSingleShot(true);
    // A coarse timer may fire late by a twentieth of its time; the bound is a promise.
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { abort(Breach::TooSlow); });
    m_deadline.start(timeoutMs);
}

void ReplyBounds::checkSize()
{
    // A length announced in advance, what arrived so far (compressed or not) and what waits to
    // be read: the first of them past the bound ends the request.
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > maxAnswerBytes || m_reply->bytesAvailable() > maxAnswerBytes)
        abort(Breach::TooLarge);
}

void ReplyBounds::abort(Breach breach)
{
    if (m_breach != Breach::None || m_reply->isFinished())
        return;
    m_deadline.stop();
    m_breach = breach;
    m_reply->abort();
}
