/*
 * Answers a country lookup from one of four sources, chosen anew from the settings at each call:
 * the endpoint, the `country` setting, or a failure because the network is off or nothing is
 * configured. The endpoint path fetches and parses on a worker, while the others post a ready
 * answer. Both paths journal the question first and end in Answer, which journals the outcome and
 * then calls the caller back.
 */
#include "platform/endpoint_country_lookup.h"

#include <nlohmann/json.hpp>

#include "platform/https_client.h"
#include "platform/service_journal.h"
#include "platform/service_replies.h"
#include "platform/service_settings.h"
#include "platform/service_workers.h"

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kCall = "Lookup";
constexpr const char* kPath = "/country/";
// A country code is two letters; anything much longer is not an answer.
constexpr size_t kMaxBodyBytes = 256;

// Trailing slashes go first so that the path's own slash is not doubled: "host//" becomes
// "host/country/".
std::string UrlOf(std::string endpoint) {
    while (!endpoint.empty() && endpoint.back() == '/')
        endpoint.pop_back();
    return endpoint + kPath;
}

// A finished transfer is not yet a success, since the body must also parse. The rejected body is
// quoted in the error, and kMaxBodyBytes keeps that text short.
CountryAnswer FromResponse(const HttpsResponse& response) {
    if (!response.ok)
        return {false, "", response.error};
    if (auto code = ParseCountryCode(response.body))
        return {true, *code, ""};
    return {false, "", "the answer is not a two-letter country code: '" + response.body + "'"};
}

/// Reports the answer and hands it to the caller, on the game's thread.
void Answer(const CountryLookup::Completion& done, const CountryAnswer& answer) {
    Json data =
        answer.ok ? Json{{"ok", true}, {"country", answer.country}} : Json{{"ok", false}, {"error", answer.error}};
    // The journal entry is written before the callback runs, so that it precedes whatever the
    // caller journals in response.
    ServiceJournal::Answered(EndpointCountryLookup::kJournalKind, kCall, data.dump());
    if (done)
        done(answer);
}

}  // namespace

// The check is strict about case and length: " US\n" gives "US", while "us" and "USA" give
// nothing.
std::optional<std::string> ParseCountryCode(std::string_view body) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    size_t first = body.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return std::nullopt;
    // A first visible character was found above, so the search for the last one cannot fail here.
    body = body.substr(first, body.find_last_not_of(kSpace) - first + 1);
    if (body.size() != 2)
        return std::nullopt;
    for (char letter : body) {
        if (letter < 'A' || letter > 'Z')
            return std::nullopt;
    }
    return std::string(body);
}

void EndpointCountryLookup::Lookup(const engine::Object* owner, Completion done) {
    const std::string endpoint = ServiceSettings::Get<std::string>("countryEndpoint", "");
    const bool online = ServiceSettings::Get<bool>("online", true);
    if (online && !endpoint.empty()) {
        HttpsRequest request;
        request.url = UrlOf(endpoint);
        request.caFile = ServiceSettings::Get<std::string>("countryCaFile", "");
        // The lower bound matters because HttpsGet turns the time into whole milliseconds and curl
        // takes 0 as no limit at all; 0.001 becomes 1 ms.
        request.timeoutSeconds = std::clamp(
            ServiceSettings::Get<double>("countryTimeoutSeconds", kDefaultTimeoutSeconds), 0.001, kMaxTimeoutSeconds);
        request.maxBodyBytes = kMaxBodyBytes;
        ServiceJournal::Asked(kJournalKind, kCall, Json{{"source", "endpoint"}, {"url", request.url}}.dump());
        // The worker gets its own copy of the request and touches neither the journal nor the
        // caller. Both are left to the completion it returns.
        ServiceWorkers::Run(owner, "country lookup", [request, done = std::move(done)](std::stop_token stop) {
            CountryAnswer answer = FromResponse(HttpsGet(request, stop));
            return ServiceWorkers::Completion([done, answer] { Answer(done, answer); });
        });
        return;
    }
    CountryAnswer answer;
    std::string source;
    // The offline case is tested first, so with `online` false even a valid `country` setting is
    // not used.
    if (!online) {
        source = "offline";
        answer.error = "the network is off";
    } else if (ServiceSettings::Has("country")) {
        source = "setting";
        std::string setting = ServiceSettings::Get<std::string>("country", "");
        if (auto code = ParseCountryCode(setting))
            answer = {true, *code, ""};
        else
            answer.error = "the country setting is not a two-letter country code: '" + setting + "'";
    } else {
        source = "none";
        answer.error = "no country lookup is configured";
    }
    ServiceJournal::Asked(kJournalKind, kCall, Json{{"source", source}}.dump());
    double delay = ServiceSettings::Get<double>("countryDelaySeconds", 0);
    // The answer is posted even with a delay of 0, so that the caller's callback does not run
    // inside Lookup.
    ServiceReplies::Post(owner, delay, [done = std::move(done), answer] { Answer(done, answer); });
}

}  // namespace platform
