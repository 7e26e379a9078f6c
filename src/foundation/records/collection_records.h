// Records of the hand and pet collection that travel on the hub.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace foundation {

class HandConfig;
class PetConfig;

/// One pair of hands on the feature track and the number of levels that unlock it.
struct Feature {
    engine::Ref<HandConfig> FirstHand;
    engine::Ref<HandConfig> SecondHand;
    int32_t LevelsToUnlock = 1;
};

/// A pet found in a level, offered to the player; the handler answers whether the player took it.
struct PetOfferRequest {
    engine::Ref<foundation::PetConfig> PetConfig;
    std::function<void(bool)> Callback;
};

}  // namespace foundation
