// A row of the journey list: the free and the paid reward of one index, with the row's status between them.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/records/time_span.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/views/journey_reward_item.h"

namespace metagame {

/// The status column of a row: the reward's wait, an "available" mark or a "done" mark, exactly one at a time.
class JourneyRowStatusView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetTimer(const std::string& time);
    void SetTimerState() { Show(true, false, false); }
    void SetAvailableState() { Show(false, true, false); }
    void SetDoneState() { Show(false, false, true); }

private:
    void Show(bool timer, bool available, bool done);

    engine::Ref<engine::Text> _timerText;
    /// What shows the wait: the text with its backing; the text's own object when not set.
    engine::Ref<engine::SceneObject> _timer;
    engine::Ref<engine::SceneObject> _availableIndicator;
    engine::Ref<engine::SceneObject> _doneIndicator;
};

/// Pairs a free and a paid cell; a tap on either publishes the row on `Click`.
class JourneyRewardRow final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Initialize();
    /// Fills both cells and the wait text, which always comes from the free reward.
    void SetRewards(const JourneyRewardData& freeReward, const JourneyRewardData& paidReward);
    void SetTimerUntilReward(foundation::TimeSpan span);
    /// "{0}d" from one day on, else "{0}h" from one hour on, else "{0}m", each rounded up: 90 minutes read "2h".
    static std::string FormatShortTime(foundation::TimeSpan span);
    void SetTimerStatus() { Status().SetTimerState(); }
    void SetAvailableStatus() { Status().SetAvailableState(); }
    void SetDoneStatus() { Status().SetDoneState(); }
    /// Both cells' views.
    void UpdateView();

    JourneyRewardItem& FreeRewardItem() const { return *_freeRewardItem; }
    JourneyRowStatusView& Status() const { return *_status; }
    JourneyRewardItem& PaidRewardItem() const { return *_paidRewardItem; }
    /// The cells as content set them, for checks that run before anything is created.
    const JourneyRewardItem* FreeRewardItemPointer() const { return _freeRewardItem.TryGet(); }
    const JourneyRewardItem* PaidRewardItemPointer() const { return _paidRewardItem.TryGet(); }

    engine::Subject<JourneyRewardRow*> Click;

private:
    engine::Ref<JourneyRewardItem> _freeRewardItem;
    engine::Ref<JourneyRowStatusView> _status;
    engine::Ref<JourneyRewardItem> _paidRewardItem;
};

}  // namespace metagame
