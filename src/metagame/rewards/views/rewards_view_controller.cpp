/*
 * Waits until the rewards manager reports its sync, then hands each reward popup the service it
 * draws on, and last decides whether the daily bonus opens unasked. OnCreate only registers the
 * wait; the work is done in InitializePopups when the callback runs.
 */
#include "metagame/rewards/views/rewards_view_controller.h"

#include "engine/core/log.h"
#include "metagame/rewards/rewards_manager.h"

namespace metagame {

void RewardsViewController::Describe(engine::Fields& fields) {
    fields.Required("dailyBonusPopup", _dailyBonusPopup);
    fields.Optional("journeyRewardsPopup", _journeyRewardsPopup);
    fields.Required("dailyLadderRewardsPopup", _dailyLadderRewardsPopup);
    fields.Optional("rewardsDisplayer", _rewardsDisplayer);
}

void RewardsViewController::OnCreate() {
    _rewardsManager = RewardsManager::Instance();
    // The callback can come after this component is gone, so it keeps a Ref and asks it again with
    // TryGet rather than capturing a bare this.
    engine::Ref<RewardsViewController> self(this);
    RewardsManager::InvokeOnSync([self] {
        if (RewardsViewController* controller = self.TryGet())
            controller->InitializePopups();
    });
}

void RewardsViewController::InitializePopups() {
    RewardsManager* manager = _rewardsManager.TryGet();
    if (!manager) {
        engine::Log::Error("RewardsViewController:: the scene has no rewards manager");
        return;
    }
    _dailyBonusPopup->Initialize(manager->DailyRewardsService(), manager->ProgressRewardsService());
    if (JourneyRewardsPopup* journey = _journeyRewardsPopup.TryGet())
        journey->Initialize(manager->JourneyRewardsService());
    _dailyLadderRewardsPopup->Initialize(manager->DailyLadderRewardsService());
    // Comes after the Initialize calls, so the popup already holds its services when it opens.
    if (manager->DailyBonusActivated() && manager->HasAvailableDailyBonus())
        _dailyBonusPopup->Show();
}

}  // namespace metagame
