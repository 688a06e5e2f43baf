#pragma once

#include "ReplyOutcome.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

// One GET request to a web service, on a connection of its own, held within bounds whatever the
// server does. Every byte the server sends counts toward maxAnswerBytes: the status line and the
// header lines as much as the body, so that an answer that never ends, in its header or after it,
// gets no further than that. The request ends once its time has passed, counted from start(),
// redirects included. Whenever the request ends, and when it is aborted or destroyed, its connection
// is closed at once, in whatever stage it is: a server that goes on sending has nobody left to send to.
//
// Redirects are followed up to maxRedirects, to another host or port too, but never from https to
// http. Answers come whole (Content-Length), in chunks, or until the server closes; the request asks
// for no compression.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maxAnswerBytes = 1024 * 1024;
    static constexpr int maxRedirects = 5;

    HttpGet(const QUrl &url, int timeoutMs, QObject *parent = nullptr);
    ~HttpGet() override;

    // Sends the request. finished() follows once it has ended, always from the event loop.
    void start();
    // Ends the request and closes its connection at once; finished() does not follow.
    void abort();

    bool isFinished() const { return m_stage == Stage::Done; }
    // How the request ended; meaningful once finished() came.
    ReplyOutcome outcome() const { return m_outcome; }
    // The body of the answer: of an answer with a status of the 2xx range, once finished.
    QByteArray body() const { return m_body; }
    // Every byte the server sent for this request, redirects included.
    qint64 bytesReceived() const { return m_received; }

Q_SIGNALS:
    void finished();

private:
    enum class Stage {
        Idle,
        Connecting,
        StatusLine,
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        Done
    };

    void connectTo(const QUrl &url);
    void sendRequest();
    void readAnswer();
    // Takes what the buffer holds as far as the stage allows; false once the request has ended.
    bool parse();
    bool takeLine(QByteArray *line);
    bool handleStatusLine(const QByteArray &line);
    bool handleHeaderLine(const QByteArray &line);
    bool endOfHeaders();
    bool followRedirect(const QByteArray &location);
    QByteArray header(const QByteArray &name) const;
    void onDisconnected();
    void onSocketError();
    void finish(ReplyOutcome outcome);
    // Ends the request as failed, in the network's words; false, for parse() to stop.
    bool fail(QNetworkReply::NetworkError code, const char *words);
    void closeConnection();

    QUrl m_url;
    int m_timeoutMs;
    QTimer m_deadline;
    QPointer<QTcpSocket> m_socket;
    Stage m_stage = Stage::Idle;
    int m_redirects = 0;
    qint64 m_received = 0;
    QByteArray m_buffer; // received and not parsed yet
    int m_status = 0;
    QByteArray m_reasonPhrase;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    qint64 m_bodyLeft = -1; // of a body or chunk with a known length; -1 until the server closes
    QByteArray m_body;
    ReplyOutcome m_outcome;
    bool m_silent = false; // abandoned by its owner: finished() is not emitted
};
