// Records the advertisement mediation service hands to the game.
#pragma once

#include <string>

namespace platform {

/// The impression record of one shown advertisement, passed on to analytics as it came.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string Format;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

}  // namespace platform
