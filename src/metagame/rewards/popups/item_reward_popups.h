// The popups of an item reward (a skin, a hand, a pet): the item's picture, closed at once by the take button.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/data/hand_config.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/collections/loot_views.h"
#include "metagame/rewards/popups/reward_popup.h"

namespace metagame {

/// Shows an item and closes on the take, after the collect action has run.
class ItemRewardPopup : public RewardPopup {
public:
    void Show(std::function<void()> onCollected);

protected:
    void OnTake() override;

private:
    std::function<void()> _onCollected;
};

/// A hand's skin, on the hand's power icon in the skin's colour or pattern.
class SkinRewardPopup final : public ItemRewardPopup {
public:
    void Describe(engine::Fields& fields) override;
    /// A skin the catalogue does not hold (or that is no hand's skin) is logged and shows no skin.
    void SetSkin(std::string_view id);

protected:
    void OnCreate() override;

private:
    engine::Ref<SkinLootView> _skinView;
    engine::Ref<foundation::SkinsManager> _skinsManager;
};

/// A hand: its icon and its name.
class HandRewardPopup final : public ItemRewardPopup {
public:
    void Describe(engine::Fields& fields) override;
    /// No configuration (an id the hands do not know) is logged and shows neither icon nor name.
    void SetHand(const engine::Ref<foundation::HandConfig>& config);

private:
    engine::Ref<engine::Image> _handIcon;
    engine::Ref<engine::Text> _handTitle;
};

/// A pet: its icon.
class PetRewardPopup final : public ItemRewardPopup {
public:
    void Describe(engine::Fields& fields) override;
    /// A pet the pets do not know is logged and shows no icon.
    void SetPet(std::string_view id);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Image> _petIcon;
    engine::Ref<foundation::PetsManager> _petsManager;
};

}  // namespace metagame
