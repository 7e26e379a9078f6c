/*
 * Keeps the reward requests in a queue whose front is the one on screen. A request heard from the
 * hub is copied to the back and shown at once if it is alone. Show fills the popup for its type
 * and listens for that popup's Close, which removes the front and shows the next. The front stays
 * queued while its popup is open, so the queue's size also tells whether something is showing.
 */
#include "metagame/rewards/popups/rewards_displayer.h"

#include <functional>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/hub/hub.h"

namespace metagame {

using foundation::RewardShowRequest;
using foundation::RewardType;

namespace {

/// The collect action of a popup without a multiplier: the schedule's action with a multiplier of 1.
std::function<void()> CollectOnce(const std::function<void(int32_t)>& onCollected) {
    // An empty action stays empty, so that RewardPopup::Collect skips it. Wrapped in the lambda it
    // would look callable and throw when called.
    if (!onCollected)
        return nullptr;
    // Captures a copy of the action, since the popup keeps it after the request it came from is
    // gone.
    return [onCollected] { onCollected(1); };
}

}  // namespace

void RewardsDisplayer::Describe(engine::Fields& fields) {
    fields.Required("softCurrencyRewardPopup", _softCurrencyRewardPopup);
    fields.Required("zuvadarRewardPopup", _zuvadarRewardPopup);
    fields.Required("keysRewardsPopup", _keysRewardsPopup);
    fields.Required("skinRewardPopup", _skinRewardPopup);
    fields.Required("handRewardPopup", _handRewardPopup);
    fields.Required("petRewardPopup", _petRewardPopup);
}

void RewardsDisplayer::OnCreate() {
    _handsManager = foundation::HandsManager::Instance();
    foundation::Hub::RewardRecieved.Subscribe(this, [this](const RewardShowRequest& request) { ShowReward(request); });
}

void RewardsDisplayer::ShowReward(const RewardShowRequest& request) {
    _rewards.push_back(request);
    // A size of 1 after the push means nothing was on screen. With a second request the size is 2,
    // and it waits for the first popup's close.
    if (_rewards.size() == 1)
        ShowFirst();
}

void RewardsDisplayer::OnRewardPopupClosed() {
    // Dropped before the next popup opens, so one close removes one request.
    _popupCloseSub.Dispose();
    if (_rewards.empty())
        return;
    _rewards.pop_front();
    ShowFirst();
}

void RewardsDisplayer::ShowFirst() {
    // Loops only past requests that could not be shown; the first one shown ends it and stays at
    // the front until its popup closes.
    while (!_rewards.empty()) {
        // A copy: showing runs the popup's code, which may queue further requests.
        const RewardShowRequest request = _rewards.front();
        if (Show(request))
            return;
        engine::Log::Error("{}no popup shows rewards of type {}; the reward is dropped", LogPrefix(),
                           static_cast<int>(request.Type));
        _rewards.pop_front();
    }
}

RewardPopup* RewardsDisplayer::PopupOf(RewardType type) const {
    switch (type) {
        case RewardType::SoftCurrency:
            return _softCurrencyRewardPopup.TryGet();
        case RewardType::Zuvadar:
            return _zuvadarRewardPopup.TryGet();
        case RewardType::Keys:
            return _keysRewardsPopup.TryGet();
        case RewardType::Skin:
            return _skinRewardPopup.TryGet();
        case RewardType::Hand:
            return _handRewardPopup.TryGet();
        case RewardType::Pet:
            return _petRewardPopup.TryGet();
    }
    // Reached by a type value outside the cases above; ShowFirst then logs and drops the request.
    return nullptr;
}

bool RewardsDisplayer::Show(const RewardShowRequest& request) {
    RewardPopup* popup = PopupOf(request.Type);
    if (!popup)
        return false;
    _popupCloseSub.Dispose();
    // Subscribed before the popup opens, so that even a close during Show is heard. Without it the
    // front would never be removed and the queue would stall.
    _popupCloseSub = popup->Close.Subscribe(this, [this](const engine::Ref<RewardPopup>&) { OnRewardPopupClosed(); });
    switch (request.Type) {
        case RewardType::SoftCurrency:
            _softCurrencyRewardPopup->SetAmount(request.Amount);
            _softCurrencyRewardPopup->SetAdPlacementReason(request.AdPlacementReason);
            // Takes the action unwrapped, because this popup passes the multiplier itself: 1 for a
            // plain take, its own multiplier after a video.
            _softCurrencyRewardPopup->Show(request.OnCollected, request.WithMultiplier);
            break;
        case RewardType::Zuvadar:
            _zuvadarRewardPopup->SetAmount(request.Amount);
            _zuvadarRewardPopup->Show(CollectOnce(request.OnCollected));
            break;
        case RewardType::Keys:
            _keysRewardsPopup->SetAmount(request.Amount);
            _keysRewardsPopup->Show(CollectOnce(request.OnCollected));
            break;
        case RewardType::Skin:
            _skinRewardPopup->SetSkin(request.Id);
            _skinRewardPopup->Show(CollectOnce(request.OnCollected));
            break;
        case RewardType::Hand:
            if (!_handsManager)
                _handsManager = foundation::HandsManager::Instance();
            // A null configuration is passed on deliberately: SetHand logs it and blanks the
            // popup, and the collect action can still run on the take.
            _handRewardPopup->SetHand(_handsManager ? _handsManager->GetHandConfig(request.Id) : nullptr);
            _handRewardPopup->Show(CollectOnce(request.OnCollected));
            break;
        case RewardType::Pet:
            _petRewardPopup->SetPet(request.Id);
            _petRewardPopup->Show(CollectOnce(request.OnCollected));
            break;
    }
    return true;
}

}  // namespace metagame
