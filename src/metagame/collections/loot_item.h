// One loot tile of the chest screens: the roulette's wheel and the display of what a roll won.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/fields.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "foundation/data/chest_config.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/collections/loot_views.h"

namespace metagame {

enum class LootItemState : int32_t {
    Default = 0,      ///< at rest
    Highlighted = 1,  ///< the roulette's light is on it
    Selected = 2,     ///< won: shines until the wheel is laid afresh
};

/// The hand a piece of loot names, or none after logging under `logPrefix` that it cannot be shown.
engine::Ref<foundation::HandConfig> FindLootHand(const engine::Ref<foundation::HandsManager>& hands,
                                                 const std::string& handId, const std::string& logPrefix);
/// The hand skin a piece of loot names, or none after logging under `logPrefix` that it cannot be shown.
engine::Ref<foundation::HandSkinConfig> FindLootSkin(const engine::Ref<foundation::SkinsManager>& skins,
                                                     const std::string& skinId, const std::string& logPrefix);
/// Hides the three views of a chest or tile, before one of them shows the loot.
void HideLootViews(CommonLootView& currencyView, SkinLootView& skinView, CommonLootView& handView);

/// Shows one piece of loot (coins with their amount, a hand with its name, a skin) on a background that follows the
/// tile's state, with a pulse when it is won and a grow-in when it appears.
class LootItem final : public engine::Component {
public:
    static constexpr float kDefaultSelectScaleDest = 1.5f;
    static constexpr float kDefaultSelectAnimDuration = 0.35f;  // seconds, the whole pulse
    static constexpr float kDefaultShowAnimDuration = 0.4f;     // seconds

    void Describe(engine::Fields& fields) override;

    /// Looks up the hands and skins; the owner calls it before any other use.
    void Initialize();
    /// Keeps the loot and shows it in its view alone.
    void SetLoot(const foundation::LootData& loot);
    void DisableAllViews();
    void SetupView(const foundation::LootData& loot);
    void ShowCurrency(int32_t amount);
    void ShowHand(const std::string& handId);
    void ShowSkin(const std::string& skinId);
    void SetState(LootItemState state);
    void SetBgSprite();
    /// Swells to the pulse's peak and back.
    void PlaySelectionAnimation();
    /// Grows in from nothing after `delay` seconds.
    void PlayShowAnimation(float delay);

    const foundation::LootData& Loot() const { return _loot; }
    LootItemState State() const { return _state; }

private:
    void CompleteTweens();

    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::TextureAsset> _defaultBgSprite;
    engine::Ref<engine::TextureAsset> _highlightedBgSprite;
    engine::Ref<engine::TextureAsset> _selectedBgSprite;
    engine::Ref<engine::SceneObject> _shine;
    engine::Ref<CommonLootView> _currencyView;
    engine::Ref<CommonLootView> _handView;
    engine::Ref<SkinLootView> _skinView;
    float _selectScaleDest = kDefaultSelectScaleDest;
    float _selectAnimDuration = kDefaultSelectAnimDuration;
    float _showAnimDuration = kDefaultShowAnimDuration;
    foundation::LootData _loot;
    LootItemState _state = LootItemState::Default;
    engine::Ref<foundation::HandsManager> _handsManager;
    engine::Ref<foundation::SkinsManager> _skinsManager;
};

}  // namespace metagame
