/*
 * Makes a new HttpGetTransfer for every request and hands its ownership to the caller.
 */
#include "HttpModule.h"

#include "HttpGetTransfer.h"

std::unique_ptr<HttpTransfer> HttpModule::get(
    const QUrl &url, int timeoutMs, std::function<void()> whenFinished)
{
    return std::make_unique<HttpGetTransfer>(url, timeoutMs, std::move(whenFinished));
}
