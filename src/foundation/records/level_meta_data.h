// The description of the level being loaded, announced when its loading starts and when it completes.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

/// Which level is loading and what it pays; copied to each subscriber.
struct LevelMetaData {
    int32_t LocationIndex = 0;
    std::string LocationName;
    int32_t LocationLevelIndex = 0;
    int32_t VisualLevelIndex = 0;
    std::string Name;
    int32_t Reward = 0;
    bool IsSpecial = false;
    bool operator==(const LevelMetaData&) const = default;
};

}  // namespace foundation
