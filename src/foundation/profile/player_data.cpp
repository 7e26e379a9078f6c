#include "foundation/profile/player_data.h"

namespace foundation {

namespace {

constexpr std::int32_t kVersionWithUnmergedSuperHands = 1;

void LockHand(PlayerData& data, std::string_view id) {
    // The sets are asked for as the accessors would ask: a missing one is created empty.
    if (!data.UnlockedHandsIds)
        data.UnlockedHandsIds.emplace();
    if (!data.NewHandsIds)
        data.NewHandsIds.emplace();
    data.UnlockedHandsIds->erase(std::string(id));
    data.NewHandsIds->erase(std::string(id));
}

}  // namespace

void UpgradePlayerData(PlayerData& data) {
    if (data.Version == kPlayerDataVersion)
        return;
    if (data.Version == kVersionWithUnmergedSuperHands) {
        for (std::string_view id : kVersionOneLockedHands)
            LockHand(data, id);
    }
    data.Version = kPlayerDataVersion;
}

}  // namespace foundation
