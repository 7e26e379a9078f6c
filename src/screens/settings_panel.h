// The lobby's settings: a gear that opens a small panel growing down from it, with the vibration and sound
// switches and, where consent is asked, the way back into the privacy settings.
#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/widgets.h"

namespace publisher_kit {
struct TCData;
}

namespace screens {

/// Opens and closes with an animation that takes no second tap until it ends; the switches write the player's
/// settings, and their looks follow the settings' announcements. It is closed and collapsed whenever it is disabled.
class SettingsPanel final : public engine::Component {
public:
    static constexpr float kDefaultPanelSize = 400;               // canvas units
    static constexpr float kDefaultPanelSizeAddConsentBtn = 100;  // canvas units
    static constexpr float kDefaultTimeToShowPanel = 0.2f;        // seconds
    static constexpr float kPopInterval = 0.03f;                  // seconds

    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    bool IsTweening() const { return _isTweening; }
    /// Restoring purchases stays wired but out of sight.
    bool ShoudShowRestoreBtn() const { return false; }
    /// Whether the player is in a country where consent is asked; asked anew each time.
    bool ShoudShowConsentBtn() const;

    void Toggle();
    void Show();
    void Hide();
    void ForceHide();
    void ToggleVibroState();
    void ToggleSoundState();
    void ConsentsButtonPressed();
    void OnConsentsChangesEventListener(int id, const publisher_kit::TCData& data, bool isSuccess);

protected:
    void OnCreate() override;
    void OnDisable() override { ForceHide(); }
    void OnDestroy() override { _consentListener.Dispose(); }

private:
    void Collapse();
    void PlayClosing();
    void SetBackgroundHeight(float height);
    engine::TweenHandle BackgroundHeightTween(float height);
    float PopDuration() const;
    void KillTweens();

    float _panelSize = kDefaultPanelSize;
    float _panelSizeAddConsnentBtn = kDefaultPanelSizeAddConsentBtn;
    float _closePanelSize = 0;
    float _timeToShowPanel = kDefaultTimeToShowPanel;
    engine::Vec2 _tweenDurationMinMax{0.15f, 0.2f};
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _settingsBtn;
    engine::Ref<engine::RectTransform> _settingsBg;
    engine::Ref<engine::SceneObject> _vibroButtonTrm;
    engine::Ref<foundation::DisabledStateBtn> _vibroBtn;
    engine::Ref<engine::SceneObject> _soundButtonTrm;
    engine::Ref<foundation::DisabledStateBtn> _soundBtn;
    engine::Ref<engine::SceneObject> _restorePurchaseButtonTrm;
    engine::Ref<engine::Button> _restorePurchaseBtn;
    engine::Ref<engine::SceneObject> _consentBtnTrm;
    engine::Ref<engine::Button> _consentBtn;
    bool _isActive = false;
    bool _isTweening = false;
    /// The privacy settings are open from here and their first consent event has not come yet.
    bool _awaitingConsent = false;
    engine::Subscription _consentListener;
};

}  // namespace screens
