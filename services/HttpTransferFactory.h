#pragma once

#include "HttpTransfer.h"

#include <QtPlugin>

#include <functional>
#include <memory>

class QUrl;

// What the network module offers the program: requests, each made for one address.
class HttpTransferFactory
{
public:
    virtual ~HttpTransferFactory() = default;

    // A request not started yet. whenFinished is called from the event loop once it has ended,
    // unless it was aborted; the request may be destroyed from then on.
    virtual std::unique_ptr<HttpTransfer> get(
        const QUrl &url, int timeoutMs, std::function<void()> whenFinished)
        = 0;
};

// The version names the interface; it changes whenever the interface does.
#define HttpTransferFactory_iid "org.ostrek.Varnel.HttpTransferFactory/1"
Q_DECLARE_INTERFACE(HttpTransferFactory, HttpTransferFactory_iid)
