// The request to show a reward, answered by the reward popup queue.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/records/ad_records.h"

namespace foundation {

/// The kind of a shown reward.
enum class RewardType : int32_t { SoftCurrency = 1, Zuvadar = 2, Keys = 3, Skin = 4, Hand = 5, Pet = 6 };

/// A reward to show; `OnCollected` receives the multiplier the player chose when taking it (1 for none).
struct RewardShowRequest {
    RewardType Type = RewardType::SoftCurrency;
    int32_t Amount = 0;
    std::string Id;
    bool WithMultiplier = false;
    std::function<void(int32_t)> OnCollected;
    RVShowReason AdPlacementReason = RVShowReason::Other;
};

}  // namespace foundation
