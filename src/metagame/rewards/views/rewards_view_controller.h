// Builds the three reward popups once the reward schedules are synchronised, and opens the daily bonus by itself
// when it is active and something waits in it.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "metagame/rewards/views/daily_bonus_popup.h"
#include "metagame/rewards/views/daily_ladder_rewards_popup.h"
#include "metagame/rewards/views/journey_rewards_popup.h"

namespace metagame {

class RewardsManager;

/// The scene's one starter of the reward views.
class RewardsViewController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void InitializePopups();

protected:
    void OnCreate() override;

private:
    engine::Ref<DailyBonusPopup> _dailyBonusPopup;
    engine::Ref<JourneyRewardsPopup> _journeyRewardsPopup;
    engine::Ref<DailyLadderRewardsPopup> _dailyLadderRewardsPopup;
    engine::Ref<engine::Component> _rewardsDisplayer;
    engine::Ref<RewardsManager> _rewardsManager;
};

}  // namespace metagame
