#pragma once

#include <QString>

class HttpTransferFactory;

// The network module beside the program (HttpModule), opened when the first request is made: a
// start that sends none does not load Qt Network and the libraries behind it.
namespace NetworkModule {
// The module's file. Only ever in the program's own folder: never in the working directory or in
// a search path that a user or the environment could point elsewhere.
QString fileName();
// The module's requests, loading it on the first call; Qt keeps it loaded for the rest of the run.
// Null when it cannot be loaded, with the reason in failure.
HttpTransferFactory *transferFactory(QString *failure);
} // namespace NetworkModule
