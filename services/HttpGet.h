#pragma once

#include "HttpTransfer.h"

#include <QObject>
#include <QUrl>

#include <memory>

// One GET request to a web service, with the bounds and the behaviour of HttpTransfer, made by the
// network module. The module is loaded when the first request starts; when it cannot be, the
// request ends as ReplyOutcome::Kind::NoNetworkModule, with the loader's reason as its words.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maxAnswerBytes = HttpTransfer::maxAnswerBytes;
    static constexpr int maxRedirects = HttpTransfer::maxRedirects;

    HttpGet(const QUrl &url, int timeoutMs, QObject *parent = nullptr);
    ~HttpGet() override;

    // Sends the request. finished() follows once it has ended, always from the event loop.
    void start();
    // Ends the request and closes its connection at once; finished() does not follow.
    void abort();

    bool isFinished() const;
    // How the request ended; meaningful once finished() came.
    ReplyOutcome outcome() const;
    // The body of the answer: of an answer with a status of the 2xx range, once finished.
    QByteArray body() const;
    // Every byte the server sent for this request, redirects included.
    qint64 bytesReceived() const;

Q_SIGNALS:
    void finished();

private:
    QUrl m_url;
    int m_timeoutMs;
    std::unique_ptr<HttpTransfer> m_transfer; // once started with the module loaded
    ReplyOutcome m_unsent; // of a request that could not be sent: the module is missing
    bool m_started = false;
    bool m_aborted = false;
};
