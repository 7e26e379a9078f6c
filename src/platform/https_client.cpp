/*
 * Performs one HTTPS GET with curl and blocks until it finishes, fails or is stopped. The multi
 * interface drives a single easy handle, because its short waits let the loop look at the stop
 * token between steps. WriteBody gathers the body in a Transfer, which HttpsGet reads afterwards
 * to tell an overlong answer from other failures.
 */
#include "platform/https_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

// How often a waiting request looks at its stop token.
constexpr int kStopCheckMilliseconds = 50;

// Requests may start on several worker threads at once, and curl's global set-up must be run once,
// before the first handle is made.
void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    size_t maxBodyBytes = 0;
    bool tooLong = false;
};

// curl calls this for each piece of the body, perhaps many times. With a limit of 256 and 200
// bytes held, a piece of 100 is refused whole. Returning fewer bytes than were given makes curl
// end the transfer with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.tooLong = true;
        return 0;  // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// curl copies the string options but keeps the pointers to `transfer` and `errorText`, so both
// must outlive the transfer.
void Configure(CURL* easy, const HttpsRequest& request, Transfer& transfer, char* errorText) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names the host being asked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
    // The limit covers the whole transfer, and fractions of a millisecond are dropped. A result of
    // 0 would switch the limit off.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Without this curl may use signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
}

}  // namespace

HttpsResponse HttpsGet(const HttpsRequest& request, std::stop_token stop) {
    HttpsResponse response;
    // The scheme is compared as written, in lower case, before any curl handle is made.
    if (!request.url.starts_with("https://")) {
        response.error = fmt::format("'{}' is not an https address", request.url);
        return response;
    }
    InitialiseOnce();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.error = "the network library could not start";
        return response;
    }
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    Configure(easy.get(), request, transfer, errorText);
    curl_multi_add_handle(multi.get(), easy.get());

    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done) {
        // The token is read before each step, so a request already stopped sends nothing, and a
        // waiting one ends within about 50 ms.
        if (stop.stop_requested()) {
            curl_multi_remove_handle(multi.get(), easy.get());
            response.error = "stopped";
            return response;
        }
        int running = 0;
        // This does what can be done without blocking. The outcome of the transfer comes from the
        // message queue below.
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        // The wait ends early when the connection has something to do, so the interval does not
        // slow down a transfer.
        if (!done)
            curl_multi_poll(multi.get(), nullptr, 0, kStopCheckMilliseconds, nullptr);
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    curl_multi_remove_handle(multi.get(), easy.get());

    // The length is tested first because the abort from WriteBody also leaves a curl error, whose
    // text would hide the real reason.
    if (transfer.tooLong) {
        response.error = fmt::format("the answer is longer than {} bytes", request.maxBodyBytes);
    } else if (result != CURLE_OK) {
        // curl does not fill the buffer for every error, so its general text for the code is the
        // fallback.
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else if (response.status < 200 || response.status > 299) {
        response.error = fmt::format("the server answered with status {}", response.status);
    } else {
        response.ok = true;
        response.body = std::move(transfer.body);
    }
    return response;
}

}  // namespace platform
