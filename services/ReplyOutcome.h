#pragma once

#include <QNetworkReply>
#include <QString>

// How a request to one of the web services ended, told apart the way the user needs to hear it. A
// request that its owner aborted itself has no outcome: the owners drop such requests unread.
class ReplyOutcome
{
public:
    enum class Kind {
        Answered, // the server answered with a status of the 2xx range: the body is its answer
        HttpStatus, // the server answered with another status
        TimedOut, // the answer was not complete within the time a request may take
        TooLarge, // the answer grew past the size any answer of the services has
        NetworkError, // no answer at all: refused, unreachable, dropped, not HTTP, ...
        NoNetworkModule, // not sent: the program's network module could not be loaded
    };

    ReplyOutcome() = default;
    static ReplyOutcome answered() { return ReplyOutcome(); }
    static ReplyOutcome status(int httpStatus, const QByteArray &reasonPhrase);
    static ReplyOutcome timedOut();
    static ReplyOutcome tooLarge();
    static ReplyOutcome failed(QNetworkReply::NetworkError code, const QString &words);
    // The loader's words say why.
    static ReplyOutcome noNetworkModule(const QString &words);

    Kind kind() const { return m_kind; }
    // The status of HttpStatus.
    int httpStatus() const { return m_httpStatus; }
    // The code Qt's network layer gives the same failure, also for an HTTP status it counts as an
    // error; NoError for an answer.
    int networkError() const { return m_networkError; }
    // The network's own words for a failure, for the log. They never hold the request's address.
    QString errorString() const { return m_errorString; }

private:
    Kind m_kind = Kind::Answered;
    int m_httpStatus = 0;
    int m_networkError = QNetworkReply::NoError;
    QString m_errorString;
};
