#pragma once

#include "HttpTransferFactory.h"

#include <QObject>

// The network module's one object, which the program finds by its interface: it makes the
// requests. The module is all that links Qt Network and what it brings (Kerberos, proxy
// discovery), so that a start of the program, which sends no request, loads none of them.
class HttpModule : public QObject, public HttpTransferFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HttpTransferFactory_iid)
    Q_INTERFACES(HttpTransferFactory)

public:
    std::unique_ptr<HttpTransfer> get(
        const QUrl &url, int timeoutMs, std::function<void()> whenFinished) override;
};
