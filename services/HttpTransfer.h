#pragma once

#include "ReplyOutcome.h"

#include <QByteArray>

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
//
// A plain interface: the network module makes the requests, and the program, which does not load
// that module before its first request, only holds them through it (HttpTransferFactory).
class HttpTransfer
{
public:
    static constexpr qint64 maxAnswerBytes = 1024 * 1024;
    static constexpr int maxRedirects = 5;

    virtual ~HttpTransfer() = default;

    // Sends the request. The owner's call back follows once it has ended, always from the event loop.
    virtual void start() = 0;
    // Ends the request and closes its connection at once; the call back does not follow.
    virtual void abort() = 0;

    virtual bool isFinished() const = 0;
    // How the request ended; meaningful once it has.
    virtual ReplyOutcome outcome() const = 0;
    // The body of the answer: of an answer with a status of the 2xx range, once finished.
    virtual QByteArray body() const = 0;
    // Every byte the server sent for this request, redirects included.
    virtual qint64 bytesReceived() const = 0;
};
