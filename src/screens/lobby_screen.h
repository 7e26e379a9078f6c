// The lobby between levels, the bottom tab bar under it (VIP shop, play, gloves), one tab, the badge for new hands
// and the tap area that starts the level.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/signal.h"
#include "engine/input/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/presentation/tweener.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/widgets.h"
#include "screens/screen_seams.h"

namespace screens {

/// The lobby: the level number, the counters re-read from the record, the idle-interstitial timer and the
/// craft-lab hint. It shows and hides itself on hub subjects.
class LobbyScreen final : public foundation::UIScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::LobbyScreen; }
    void Subscribe() override;
    void Show() override;
    void Hide() override;
    bool IsShown() const { return _isActive; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTryHand();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<ICraftLabIntroduction> _craftLabIntroduction;
    std::unique_ptr<IIdleInterstitialTimer> _afkInterstitialService;
    bool _isActive = false;
    bool _needToOpenLab = false;
};

/// The tabs of the bottom bar.
enum class BottomTabTypeId : int32_t { Unknown = 0, VipShop = 1, Play = 2, Gloves = 3 };

/// One tab: raises `Selected` when clicked, and grows with its background shown while it is the selected one.
class TabButtonBehaviour final : public engine::Component {
public:
    static constexpr float kDefaultMinimumScale = 0.65f;

    void Describe(engine::Fields& fields) override;
    /// true: plays the scale-up and shows the background; false: rewinds it to the minimum scale and hides it.
    void Scale(bool up);
    /// Raises `Selected` (what a click does).
    void Select();
    engine::Event<> Selected;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _backgroundGraphics;
    engine::Ref<foundation::ABTweener> _scaleUpAnimation;
    engine::Ref<engine::SceneObject> _animationRoot;
    engine::Vec3 _minimumScale{kDefaultMinimumScale, kDefaultMinimumScale, kDefaultMinimumScale};
    engine::Subscription _clickSubscription;
};

/// The bottom tab bar: switches between the offers shop, the lobby and the laboratory, and keeps above the banner.
class BottomBarScreen final : public foundation::UIScreen {
public:
    static constexpr float kDefaultSpacingFromBanner = 20;

    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::BottomBarScreen; }
    void Subscribe() override;
    void Show() override;
    void Hide() override;

    bool IsShown() const { return _isActive; }
    BottomTabTypeId CurrentTab() const { return _currentTab; }
    /// Applies the selected look to `tab` and the rest look to the others.
    void ApplyTabLook(BottomTabTypeId tab);
    void OnVipShopSelected();
    void OnPlaySelected();
    void OnGlovesSelected();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateHeight();
    bool BannerActive() const;

    engine::Ref<engine::RectTransform> _root;
    float _heightWithoutBanner = 220;
    float _spacingFromBanner = kDefaultSpacingFromBanner;
    engine::Ref<TabButtonBehaviour> _vipShopButton;
    engine::Ref<TabButtonBehaviour> _playButton;
    engine::Ref<TabButtonBehaviour> _glovesButton;
    engine::Ref<foundation::BannerBackground> _bannerBackground;
    bool _isActive = false;
    BottomTabTypeId _currentTab = BottomTabTypeId::Play;
    engine::Rect _lastSafeArea{};
};

/// Lights its badge while the player owns hands not yet looked at.
class NewHandsNotificationBehaviour final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Refresh();
    engine::Ref<engine::SceneObject> _notification;
};

/// A tap anywhere on its area asks for the level to start.
class TapToPlayPanel final : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& pointer) override;
};

}  // namespace screens

SCRAPSTORM_ENUM_NAMES(screens::BottomTabTypeId, {0, "Unknown"}, {1, "VipShop"}, {2, "Play"}, {3, "Gloves"});
