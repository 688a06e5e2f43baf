/*
 * Turns the way a request ended into one value holding a kind, a network error code and a text for
 * logs. Each factory starts from a default outcome and fills in what applies to its case; a 2xx
 * status leaves the default as it is. Callers tell the cases apart by kind, since different kinds
 * can share an error code.
 */
#include "ReplyOutcome.h"

namespace {

// The code Qt's network layer gives an answer with this status.
QNetworkReply::NetworkError codeOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        // Statuses without a case of their own fall into ranges: 502 gives UnknownServerError, 402
        // gives UnknownContentError.
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        // A status below 400 lands here, so an unfollowed 302 has kind HttpStatus yet carries
        // NoError; the code alone does not show that the answer was unusable.
        return QNetworkReply::NoError;
    }
}

} // namespace

ReplyOutcome ReplyOutcome::status(int httpStatus, const QByteArray &reasonPhrase)
{
    ReplyOutcome outcome;
    if (httpStatus >= 200 && httpStatus <= 299)
        return outcome;
    outcome.m_kind = Kind::HttpStatus;
    outcome.m_httpStatus = httpStatus;
    outcome.m_networkError = codeOfStatus(httpStatus);
    // The number goes in first, so a percent sign in the server's phrase is never taken for a
    // placeholder.
    outcome.m_errorString = QStringLiteral("the server replied %1 %2")
                                .arg(httpStatus)
                                .arg(QString::fromLatin1(reasonPhrase.trimmed()));
    return outcome;
}

ReplyOutcome ReplyOutcome::timedOut()
{
    ReplyOutcome outcome;
    outcome.m_kind = Kind::TimedOut;
    outcome.m_networkError = QNetworkReply::OperationCanceledError;
    outcome.m_errorString = QStringLiteral("no complete answer in time");
    return outcome;
}

ReplyOutcome ReplyOutcome::tooLarge()
{
    ReplyOutcome outcome;
    outcome.m_kind = Kind::TooLarge;
    // Same code as for a timeout; only the kind and the text differ.
    outcome.m_networkError = QNetworkReply::OperationCanceledError;
    outcome.m_errorString = QStringLiteral("the answer was too large");
    return outcome;
}

ReplyOutcome ReplyOutcome::failed(QNetworkReply::NetworkError code, const QString &words)
{
    ReplyOutcome outcome;
    outcome.m_kind = Kind::NetworkError;
    outcome.m_networkError = code;
    outcome.m_errorString = words;
    return outcome;
}

ReplyOutcome ReplyOutcome::noNetworkModule(const QString &words)
{
    ReplyOutcome outcome;
    outcome.m_kind = Kind::NoNetworkModule;
    outcome.m_networkError = QNetworkReply::UnknownNetworkError;
    outcome.m_errorString = words;
    return outcome;
}
