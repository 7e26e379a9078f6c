// The journey popup, as the reward views' controller sees it: built once the schedules are synchronised.
#pragma once

#include "engine/scene/component.h"

namespace metagame {

class JourneyRewardsService;

/// The popup of the journey track.
class JourneyRewardsPopup : public engine::Component {
public:
    void Initialize(JourneyRewardsService& /*service*/) {}
};

}  // namespace metagame
