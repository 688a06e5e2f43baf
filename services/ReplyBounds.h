#pragma once

#include <QObject>
#include <QTimer>

class QNetworkReply;

// Holds one request to a web service within bounds, whatever the server does: it is aborted once
// its answer grows past maxAnswerBytes, and once timeoutMs have passed since it was sent, however
// the bytes trickle in. A callbook answer or an update document is a few kilobytes. The bounds
// live as a child of the reply, where ReplyOutcome reads which of them ended the request.
class ReplyBounds : public QObject
{
    Q_OBJECT

public:
    enum class Breach {
        None,
        TooLarge, // the answer grew past maxAnswerBytes
        TooSlow, // the request ran past its time
    };

    static constexpr qint64 maxAnswerBytes = 1024 * 1024;

    // Starts watching a reply that was just sent.
    static void watch(QNetworkReply *reply, int timeoutMs);
    // What ended a reply watched here; None for a reply that ended by itself or was not watched.
    static Breach breachOf(const QNetworkReply &reply);

private:
    ReplyBounds(QNetworkReply *reply, int timeoutMs);
    void checkSize();
    void abort(Breach breach);

    QNetworkReply *m_reply;
    QTimer m_deadline;
    Breach m_breach = Breach::None;
};
