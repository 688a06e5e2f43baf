#pragma once

#include "HttpTransfer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// The network module's request (HttpTransfer): a QTcpSocket, or a QSslSocket for https, read as
// far as the bounds allow, with the HTTP answer parsed as it comes.
class HttpGetTransfer : public QObject, public HttpTransfer
{
    Q_OBJECT

public:
    HttpGetTransfer(const QUrl &url, int timeoutMs, std::function<void()> whenFinished);
    ~HttpGetTransfer() override;

    void start() override;
    void abort() override;
    bool isFinished() const override { return m_stage == Stage::Done; }
    ReplyOutcome outcome() const override { return m_outcome; }
    QByteArray body() const override { return m_body; }
    qint64 bytesReceived() const override { return m_received; }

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
    std::function<void()> m_whenFinished;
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
    bool m_silent = false; // abandoned by its owner: it is not called back
};
