// The popup of a coin reward: the amount under an icon that grows with it, taken as it is or multiplied for a
// rewarded video or a Vovodo, then flown to the coin counter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/records/ad_records.h"
#include "foundation/util/referencing_utility.h"
#include "metagame/rewards/popups/currency_reward_popups.h"
#include "screens/reward_placement.h"

namespace metagame {

/// Coins. The collect action learns the multiplier the player chose (1 for a plain take). One answer for each
/// showing: the multiplier pays once, and neither a take after it nor a multiplier after a take does anything;
/// while the multiplier's video is on its way both buttons wait, so that the video cannot pay the next reward and
/// a second press asks for no second video.
class SoftCurrencyRewardPopup final : public CurrencyRewardPopup {
public:
    static constexpr int32_t kDefaultMultiplier = 2;
    static constexpr std::string_view kDefaultMultiplierLabelFormat = "CLAIM x{0}";

    /// An amount threshold and the icon shown from that amount up.
    using CoinIcon = foundation::Pair<int32_t, engine::Ref<engine::TextureAsset>>;

    void Describe(engine::Fields& fields) override;

    /// Shows the amount and the icon of the largest threshold it reaches (the smallest threshold's below them all).
    void SetAmount(int32_t amount) override;
    void SetAdPlacementReason(foundation::RVShowReason reason);
    /// Opens the popup; `withMultiplier` offers the multiplier button beside the take button.
    void Show(std::function<void(int32_t)> onCollected, bool withMultiplier);

protected:
    void OnCreate() override;
    void OnTake() override;
    void AnimateToProfile(int64_t amount) override;
    void HideOffers() override;

private:
    void OnMultiplierReward();
    void SetWaitingForVideo(bool waiting);
    void ShowIconFor(int32_t amount);

    int32_t _multiplier = kDefaultMultiplier;
    engine::Ref<screens::RewardPlacement> _multiplierPlacement;
    /// The multiplier button's labels (one on each of its faces), written from `_multiplierLabelFormat`.
    std::vector<engine::Ref<engine::Text>> _multiplierLabels;
    std::string _multiplierLabelFormat{kDefaultMultiplierLabelFormat};
    engine::Ref<engine::Image> _icon;
    std::vector<CoinIcon> _spritesToCoins;

    std::function<void(int32_t)> _onCollected;
    bool _multiplierOffered = false;
};

}  // namespace metagame
