#include "ReplyOutcome.h"

#include "ReplyBounds.h"

#include <QNetworkRequest>

ReplyOutcome::ReplyOutcome(const QNetworkReply &reply)
    : m_networkError(reply.error())
{
    switch (ReplyBounds::breachOf(reply)) {
    case ReplyBounds::Breach::TooLarge:
        m_kind = Kind::TooLarge;
        return;
    case ReplyBounds::Breach::TooSlow:
        m_kind = Kind::TimedOut;
        return;
    case ReplyBounds::Breach::None:
        break;
    }
    // A status that came is the most precise account, also where the network layer calls it an error.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        m_kind = Kind::HttpStatus;
        m_httpStatus = status.toInt();
        return;
    }
    switch (reply.error()) {
    case QNetworkReply::NoError:
        m_kind = Kind::Answered;
        break;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        m_kind = Kind::TimedOut;
        break;
    default:
        m_kind = Kind::NetworkError;
        break;
    }
}
