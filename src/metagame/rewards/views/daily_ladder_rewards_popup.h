// The daily ladder's popup: five steps taken in order, the first free and each later one for a video or a Vovodo,
// and the lobby button that opens it.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/widgets.h"
#include "metagame/rewards/rewards_config.h"
#include "screens/reward_placement.h"

namespace metagame {

class DailyLadderRewardsService;

/// One step: its amount and the look of a step to come, the current one or one taken.
class DailyLadderRewardItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Initialize();
    void SetRewards(const DailyLadderRewardData& rewards);
    void SetAmount(int amount);
    void SetLockedState();
    void SetActiveState();
    void SetDoneState();

    bool IsFree() const { return _rewards.Index == 0; }
    const DailyLadderRewardData& Rewards() const { return _rewards; }
    /// The step was earned: its take button pressed, or its placement's reward given.
    engine::Subject<DailyLadderRewardItem*> Collect;

private:
    engine::Ref<engine::Text> _amountText;
    engine::Ref<engine::SceneObject> _shadow;
    engine::Ref<engine::SceneObject> _lockBtn;
    engine::Ref<engine::Button> _collectBtn;
    engine::Ref<screens::RewardPlacement> _collectPlacement;
    DailyLadderRewardData _rewards;
    bool _initialized = false;
};

/// The lobby button of the ladder, with its badge.
class DailyLadderRewardsButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Event<>& OnClick() { return _button->OnClick(); }
    void ToggleNotification(bool state) { _indication->ToggleIndication(state); }

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<foundation::Indication> _indication;
};

/// The ladder's popup; built once the schedules are synchronised.
class DailyLadderRewardsPopup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Initialize(DailyLadderRewardsService& service);
    void Show();
    void Hide();
    void CollectItem(DailyLadderRewardItem& item);
    void UpdateItemsState();
    void UpdateOpenButtonNotification();
    void OnNewDayBegins();

    bool IsActive() const { return _isActive; }
    const std::vector<engine::Ref<DailyLadderRewardItem>>& Items() const { return _items; }

protected:
    void OnCreate() override;

private:
    void SetItemState(DailyLadderRewardItem& item);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<DailyLadderRewardsButton> _openBtn;
    engine::Ref<engine::Button> _closeBtn;
    std::vector<engine::Ref<DailyLadderRewardItem>> _items;
    bool _isActive = false;
    bool _isInitialized = false;
    // The manager owns the service for the scene's life; set by Initialize.
    DailyLadderRewardsService* _service = nullptr;
};

}  // namespace metagame
