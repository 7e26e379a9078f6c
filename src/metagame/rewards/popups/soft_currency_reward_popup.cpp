#include "metagame/rewards/popups/soft_currency_reward_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"
#include "foundation/util/number_formats.h"

namespace metagame {

using foundation::Hub;

void SoftCurrencyRewardPopup::Describe(engine::Fields& fields) {
    CurrencyRewardPopup::Describe(fields);
    fields.Optional("multiplier", _multiplier);
    fields.Required("multiplierPlacement", _multiplierPlacement);
    fields.Optional("multiplierLabels", _multiplierLabels);
    fields.Optional("multiplierLabelFormat", _multiplierLabelFormat);
    fields.Optional("icon", _icon);
    fields.Optional("spritesToCoins", _spritesToCoins);
    fields.Check(_multiplier > 1, "the multiplier must be above 1");
    fields.Check(std::all_of(_spritesToCoins.begin(), _spritesToCoins.end(),
                             [](const CoinIcon& entry) { return static_cast<bool>(entry.Second); }),
                 "every coin icon needs its picture");
    fields.Check(foundation::FormatsOneNumber(_multiplierLabelFormat),
                 "multiplierLabelFormat must take one number, as \"CLAIM x{0}\"");
}

void SoftCurrencyRewardPopup::OnCreate() {
    CurrencyRewardPopup::OnCreate();
    std::stable_sort(_spritesToCoins.begin(), _spritesToCoins.end(),
                     [](const CoinIcon& a, const CoinIcon& b) { return a.First < b.First; });
    // The labels say what the button pays, so they follow the multiplier it is given.
    const std::string label = fmt::format(fmt::runtime(_multiplierLabelFormat), _multiplier);
    for (const engine::Ref<engine::Text>& text : _multiplierLabels) {
        if (engine::Text* shown = text.TryGet())
            shown->SetText(label);
    }
    _multiplierPlacement->ReceiveReward.Subscribe(this, [this] { OnMultiplierReward(); });
    _multiplierPlacement->AdShow.Subscribe(this, [this] { SetWaitingForVideo(true); });
    _multiplierPlacement->AdClosed.Subscribe(this, [this] { SetWaitingForVideo(false); });
    _multiplierPlacement->AdShowFailed.Subscribe(this, [this] { SetWaitingForVideo(false); });
}

void SoftCurrencyRewardPopup::SetAmount(int32_t amount) {
    CurrencyRewardPopup::SetAmount(amount);
    ShowIconFor(amount);
}

void SoftCurrencyRewardPopup::ShowIconFor(int32_t amount) {
    engine::Image* icon = _icon.TryGet();
    if (!icon || _spritesToCoins.empty())
        return;
    // The largest threshold the amount reaches; an amount below them all takes the smallest one's icon.
    const CoinIcon* chosen = &_spritesToCoins.front();
    for (auto entry = _spritesToCoins.rbegin(); entry != _spritesToCoins.rend(); ++entry) {
        if (entry->First <= amount) {
            chosen = &*entry;
            break;
        }
    }
    icon->SetSprite(chosen->Second->Sprite());
}

void SoftCurrencyRewardPopup::SetAdPlacementReason(foundation::RVShowReason reason) {
    _multiplierPlacement->SetAdPlacementReason(reason);
}

void SoftCurrencyRewardPopup::Show(std::function<void(int32_t)> onCollected, bool withMultiplier) {
    _onCollected = std::move(onCollected);
    _multiplierOffered = withMultiplier;
    SetWaitingForVideo(false);
    Open();
    if (withMultiplier)
        _multiplierPlacement->Show();
    else
        _multiplierPlacement->Hide();
}

void SoftCurrencyRewardPopup::OnTake() {
    Collect([this] {
        if (_onCollected)
            _onCollected(1);
    });
    PlayCollectAnimation();
}

void SoftCurrencyRewardPopup::OnMultiplierReward() {
    // The reward of a multiplier this showing did not offer, or one that comes after the answer, pays nothing.
    if (!_multiplierOffered || !TryAnswer())
        return;
    Collect([this] {
        if (_onCollected)
            _onCollected(_multiplier);
    });
    SetAmount(_amount * _multiplier);
    PlayCollectAnimation();
}

void SoftCurrencyRewardPopup::SetWaitingForVideo(bool waiting) {
    _getBtn->SetInteractable(!waiting);
    // One video at a time: a second press while the first is on its way would only ask again, and its failure would
    // open the take under the first video.
    _multiplierPlacement->SetInteractable(!waiting);
}

void SoftCurrencyRewardPopup::HideOffers() {
    _multiplierOffered = false;
    _multiplierPlacement->Hide();
}

void SoftCurrencyRewardPopup::AnimateToProfile(int64_t amount) {
    Hub::AnimateSoftCurrencyToProfile.Publish(amount);
}

}  // namespace metagame
