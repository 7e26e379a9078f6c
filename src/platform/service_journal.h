// The record of what each service stand-in is asked and what it answers, for the playtest journal and tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace platform {

/// One reported call or answer: the service's name, the call, and a JSON text with its details.
struct ServiceCall {
    std::string kind;
    std::string name;
    std::string data = "null";
};

/// Where every service reports its traffic. An answer is reported under the call's name with ".answer" appended.
class ServiceJournal {
public:
    static constexpr std::string_view kAnswerSuffix = ".answer";

    /// Reports that `kind` was asked `call`, with the request's details as a JSON text.
    static void Asked(std::string_view kind, std::string_view call, std::string data = "null");
    /// Reports the answer to `call` (the reply as the caller receives it), as a JSON text.
    static void Answered(std::string_view kind, std::string_view call, std::string data = "null");
    /// Sees every report from now on, while `owner` lives (nullptr: until disposed).
    static engine::Subscription Subscribe(const engine::Object* owner, std::function<void(const ServiceCall&)> handler);
};

}  // namespace platform
