// The queue of reward popups: every reward a schedule announces is shown in turn, one popup at a time, the next
// when the one on screen closes.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/records/reward_records.h"
#include "metagame/rewards/popups/currency_reward_popups.h"
#include "metagame/rewards/popups/item_reward_popups.h"
#include "metagame/rewards/popups/soft_currency_reward_popup.h"

namespace metagame {

/// Hears `Hub::RewardRecieved` and shows each request on the popup of its type, first in first out. A request is
/// dropped from the queue when its popup closes; one of a type without a popup is logged and dropped at once, so
/// the requests behind it still show.
class RewardsDisplayer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Queues a copy of the request, and shows it at once when nothing else is showing.
    void ShowReward(const foundation::RewardShowRequest& request);
    /// The popup on screen closed: the next request shows.
    void OnRewardPopupClosed();

    /// Requests waiting, the one on screen included.
    size_t QueuedRewards() const { return _rewards.size(); }

protected:
    void OnCreate() override;

private:
    /// Shows the first request that has a popup, dropping those before it that have none.
    void ShowFirst();
    /// Fills and opens the popup of the request's type; false, and nothing shown, for a type without one.
    bool Show(const foundation::RewardShowRequest& request);
    RewardPopup* PopupOf(foundation::RewardType type) const;

    engine::Ref<SoftCurrencyRewardPopup> _softCurrencyRewardPopup;
    engine::Ref<ZuvadarRewardPopup> _zuvadarRewardPopup;
    engine::Ref<KeysRewardPopup> _keysRewardsPopup;
    engine::Ref<SkinRewardPopup> _skinRewardPopup;
    engine::Ref<HandRewardPopup> _handRewardPopup;
    engine::Ref<PetRewardPopup> _petRewardPopup;

    std::deque<foundation::RewardShowRequest> _rewards;
    engine::Subscription _popupCloseSub;
    engine::Ref<foundation::HandsManager> _handsManager;
};

}  // namespace metagame
