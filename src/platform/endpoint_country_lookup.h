// The country lookup the game uses: an HTTPS endpoint, or the `country` setting standing in for it.
#pragma once

#include "platform/country_lookup.h"

namespace platform {

/// Asks `countryEndpoint` + "/country/" over HTTPS on a worker thread when that setting is set; otherwise answers
/// the `country` setting without the network; with neither (or `online` false) the lookup fails. The request gives
/// up after `countryTimeoutSeconds`, so an endpoint that never answers cannot hold the launch.
class EndpointCountryLookup final : public CountryLookup {
public:
    static constexpr double kDefaultTimeoutSeconds = 4;
    static constexpr double kMaxTimeoutSeconds = 30;
    static constexpr const char* kJournalKind = "country";

    void Lookup(const engine::Object* owner, Completion done) override;
};

}  // namespace platform
