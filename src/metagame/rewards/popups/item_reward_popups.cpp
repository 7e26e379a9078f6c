/*
 * Fills and closes the popups for a skin, a hand or a pet. A caller sets the item first and then
 * calls Show, which stores the collect action and opens the shared frame. The take button leads to
 * OnTake, which runs that action and closes. An item that can't be found is logged and leaves its
 * picture hidden, but the popup can still be opened and taken.
 */
#include "metagame/rewards/popups/item_reward_popups.h"

#include <utility>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_object.h"

namespace metagame {

namespace {

/// An item without a picture leaves its place empty rather than showing a plain square.
void ShowIcon(engine::Image& image, const engine::TextureAsset* icon) {
    // Set in both directions because the popup is reused: a picture hidden for one item has to
    // come back for the next.
    image.Owner().SetActive(icon != nullptr);
    if (icon)
        image.SetSprite(icon->Sprite());
}

}  // namespace

void ItemRewardPopup::Show(std::function<void()> onCollected) {
    _onCollected = std::move(onCollected);
    Open();
}

void ItemRewardPopup::OnTake() {
    // The action must run before Finish. Finish publishes Close, on which the displayer may open
    // this same popup for the next reward, and that Show would overwrite _onCollected.
    Collect(_onCollected);
    Finish();
}

void SkinRewardPopup::Describe(engine::Fields& fields) {
    RewardPopup::Describe(fields);
    fields.Required("skinView", _skinView);
}

void SkinRewardPopup::OnCreate() {
    RewardPopup::OnCreate();
    _skinsManager = foundation::SkinsManager::Instance();
}

void SkinRewardPopup::SetSkin(std::string_view id) {
    // Asked for again here in case there was no manager yet when OnCreate ran.
    if (!_skinsManager)
        _skinsManager = foundation::SkinsManager::Instance();
    engine::Ref<foundation::HandSkinConfig> config =
        _skinsManager ? _skinsManager->GetSkinConfigOfType<foundation::HandSkinConfig>(id) : nullptr;
    // An unknown skin shows nothing rather than the last skin shown under its title.
    _skinView->Owner().SetActive(config != nullptr);
    if (!config) {
        engine::Log::Error("{}no hand skin '{}'", LogPrefix(), id);
        return;
    }
    _skinView->SetSkin(*config);
}

void HandRewardPopup::Describe(engine::Fields& fields) {
    RewardPopup::Describe(fields);
    fields.Required("handIcon", _handIcon);
    fields.Required("handTitle", _handTitle);
}

void HandRewardPopup::SetHand(const engine::Ref<foundation::HandConfig>& config) {
    const foundation::HandConfig* hand = config.TryGet();
    if (!hand)
        engine::Log::Error("{}the reward names no known hand", LogPrefix());
    // A missing hand and a hand without an icon both hide the picture; only the first is logged.
    ShowIcon(*_handIcon, hand ? hand->Icon().TryGet() : nullptr);
    _handTitle->SetText(hand ? hand->Name() : std::string());
}

void PetRewardPopup::Describe(engine::Fields& fields) {
    RewardPopup::Describe(fields);
    fields.Required("petIcon", _petIcon);
}

void PetRewardPopup::OnCreate() {
    RewardPopup::OnCreate();
    _petsManager = foundation::PetsManager::Instance();
}

void PetRewardPopup::SetPet(std::string_view id) {
    if (!_petsManager)
        _petsManager = foundation::PetsManager::Instance();
    engine::Ref<foundation::PetConfig> config = _petsManager ? _petsManager->GetPetConfig(id) : nullptr;
    if (!config)
        engine::Log::Error("{}no pet '{}'", LogPrefix(), id);
    ShowIcon(*_petIcon, config ? config->Icon().TryGet() : nullptr);
}

}  // namespace metagame
