// Blocking HTTPS requests with certificate checks, for services that run on a worker thread.
#pragma once

#include <cstddef>
#include <stop_token>
#include <string>

namespace platform {

/// One GET request. The peer's certificate and host name are always verified.
struct HttpsRequest {
    std::string url;                  ///< an https:// address; other schemes are refused
    std::string caFile;               ///< a CA bundle to trust instead of the system's; empty: the system's
    double timeoutSeconds = 5;        ///< the whole request, connection included
    size_t maxBodyBytes = 64 * 1024;  ///< a longer body fails the request
};

/// What came back: `ok` for a finished transfer with a 2xx status; otherwise `error` says why.
struct HttpsResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

/// Sends the request and waits for the answer, the time-out or a stop request, whichever comes first. Blocks: call
/// it on a worker thread (ServiceWorkers).
HttpsResponse HttpsGet(const HttpsRequest& request, std::stop_token stop = {});

}  // namespace platform
