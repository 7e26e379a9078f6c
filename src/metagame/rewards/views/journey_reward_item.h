// The cells of the journey list: one reward of the free or the paid column, with its icon, its amount, the
// background of the current reward and the overlays of a taken or locked reward.
#pragma once

#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/data/hand_config.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/rewards/views/daily_rewards_panel.h"

namespace metagame {

/// A cell of coins, Zuvadar, keys or a random pet: the icon and amount set in content stand as they are.
class JourneyRewardItem : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual void Initialize();
    /// Brings the icons and amount in line with what the reward would give now.
    virtual void UpdateView() {}
    /// The sprite that stands for what this cell gives now (the lobby button shows it).
    virtual std::string GetRewardIconSprite() const;

    /// Keeps a copy of the reward and shows its amount: the first positive of coins, Zuvadar and keys, else 1 for a
    /// skin or a hand; a pet keeps the amount set in content.
    void SetRewards(const JourneyRewardData& reward);
    void SetAmount(int32_t amount);
    const JourneyRewardData& Rewards() const { return _rewards; }

    void ToggleActiveCell(bool state);
    void SetNormalCell() { ToggleActiveCell(false); }
    void SetAvailableCell() { ToggleActiveCell(true); }
    /// Dimmed with the taken mark.
    void SetCheckOverlay();
    /// Dimmed with the lock of the pass.
    void SetLockOverlay();
    void HideOverlay();
    void ToggleShadow(bool state) { SetActive(_shadow, state); }
    void ToggleCheckmark(bool state) { SetActive(_checkmark, state); }
    void ToggleLock(bool state) { SetActive(_lock, state); }
    void PlayAnimation();
    void StopAnimation();
    void SetButtonInteractable(bool state);
    bool IsButtonInteractable() const;
    engine::Button* Button() const { return _button.TryGet(); }

    /// Publishes the cell on `Click`.
    void OnClick();
    engine::Subject<JourneyRewardItem*> Click;

protected:
    static void SetActive(const engine::Ref<engine::SceneObject>& object, bool state);
    static void SetActive(const engine::Ref<engine::Image>& image, bool state);
    static std::string SpriteOf(const engine::Ref<engine::Image>& image);

    engine::Ref<engine::Text> _amountText;
    engine::Ref<engine::SceneObject> _normalCell;
    engine::Ref<engine::SceneObject> _activeCell;
    engine::Ref<ItemActiveAnimation> _activeAnimation;
    engine::Ref<engine::SceneObject> _shadow;
    engine::Ref<engine::SceneObject> _checkmark;
    engine::Ref<engine::SceneObject> _lock;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    JourneyRewardData _rewards;
};

/// A cell whose reward is drawn when it is taken. It asks the grant's own rules what the draw would give now, so
/// that it never promises what the grant would not give, and shows the skin's price in coins when nothing is left
/// to draw.
class JourneyDrawnRewardItem : public JourneyRewardItem {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;

protected:
    bool CanCollectSkin() const;
    /// One thing drawn, or the coins paid in its place.
    void ShowAmount(bool drawsAThing);

    engine::Ref<engine::Image> _coinsIcon;
    std::optional<RewardsUtility> _utility;

private:
    engine::Ref<RewardsConfig> _config;
    engine::Ref<foundation::HandConfigList> _handList;
    engine::Ref<foundation::SkinsManager> _skinsManager;
};

/// The cell of a random super hand: a hand while one is locked, else a skin of an owned hand, else coins.
class JourneyHandRewardItem final : public JourneyDrawnRewardItem {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateView() override;
    std::string GetRewardIconSprite() const override;

private:
    engine::Ref<engine::Image> _skinIcon;
    bool _canCollectSkin = false;
    bool _canCollectHand = false;
};

/// The cell of a random skin: the skin while an owned hand has one locked, else coins.
class JourneySkinRewardItem final : public JourneyDrawnRewardItem {
public:
    void UpdateView() override;
    std::string GetRewardIconSprite() const override;

private:
    bool _canCollectSkin = false;
};

}  // namespace metagame
