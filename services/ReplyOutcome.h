#pragma once

#include <QNetworkReply>

// How a finished request to one of the web services ended, told apart the way the user needs to
// hear it. A reply that its owner aborted itself is no outcome: the owners drop such replies
// unread, so an aborted reply that reaches this class is one that its bounds (ReplyBounds) or
// Qt's own timeout ended.
class ReplyOutcome
{
public:
    enum class Kind {
        Answered, // the server answered with a status of the 2xx range: the body is its answer
        HttpStatus, // the server answered with another status
        TimedOut, // the answer was not complete within the time a request may take
        TooLarge, // the answer grew past the size any answer of the services has
        NetworkError, // no answer at all: refused, unreachable, dropped, ...
    };

    explicit ReplyOutcome(const QNetworkReply &reply);

    Kind kind() const { return m_kind; }
    // The status of HttpStatus.
    int httpStatus() const { return m_httpStatus; }
    // The code of NetworkError; error texts are not kept, since they carry the request's address.
    int networkError() const { return m_networkError; }

private:
    Kind m_kind = Kind::Answered;
    int m_httpStatus = 0;
    int m_networkError = QNetworkReply::NoError;
};
