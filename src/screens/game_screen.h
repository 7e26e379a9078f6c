// The in-level display: the level progress bar with the level numbers, the coin counter, the boss alert and the
// super-power button; and the health bars that float above enemies and pets.
#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/data/damage.h"
#include "foundation/presentation/progress_bar.h"
#include "foundation/presentation/tweener.h"
#include "foundation/records/level_meta_data.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/update/updatable.h"
#include "gameplay/levels/screen_links.h"

namespace screens {

class SoftCurrencyPanel;

/// Shows from the start of a boss level until the boss has arrived and a minimum time has passed, or the boss left.
class BossAlert final : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr float kDefaultMinDuration = 2;

    void Describe(engine::Fields& fields) override;
    void Show();
    void Hide();
    void OnSystemUpdate(float deltaTime) override;
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _alertGO;
    float _minDuration = kDefaultMinDuration;
    double _showTime = 0;
    bool _bossArrived = false;
};

/// The level bar: the current and next level numbers and the progress through the level.
class LevelProgressBarSingle final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Shows `visualLevelIndex` + 1 and + 2 and empties the bar at once.
    void SetLevel(int32_t visualLevelIndex);
    void SetProgress(float progress, bool isInstant);

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::ProgressBarUI> _progressBar;
    engine::Ref<engine::Text> _currentLevelText;
    engine::Ref<engine::Text> _nextLevelText;
};

/// The button of the bonus levels' super power; the level code fills it and listens to its click.
class SuperPowerButton final : public engine::Component, public gameplay::ISuperPowerButton {
public:
    static constexpr float kDefaultAnimDuration = 0.2f;
    static constexpr float kDefaultAnimUpScale = 1.2f;

    void Describe(engine::Fields& fields) override;
    /// The button's click event.
    engine::Event<>& OnClick() override { return _button->OnClick(); }
    /// Pressable exactly when `progress` reaches 1; the bar follows, at once or animated.
    void SetProgress(float progress, bool isInstant) override;
    void PlayProgressAnimation() override { Pulse(_progressAnimDuration); }
    void PlayActivationAnim() override { Pulse(_activationAnimDuration); }
    engine::SceneObject& ButtonObject() override { return Owner(); }

private:
    void Pulse(float duration);

    engine::Ref<engine::Button> _button;
    engine::Ref<foundation::ProgressBarUI> _progressBar;
    float _progressAnimDuration = kDefaultAnimDuration;
    float _activationAnimDuration = kDefaultAnimDuration;
    float _animUpScale = kDefaultAnimUpScale;
};

/// The in-level display. It follows one level on hub subjects: shown at the start and after a revive, hidden on
/// death, on completion (a little later after a special level) and when the next level starts loading.
class GameScreen final : public foundation::UIScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::GameScreen; }
    void Subscribe() override;
    void Show() override;
    void Hide() override;
    bool IsShown() const { return _isActive; }

protected:
    void OnCreate() override;
    void OnStart() override { Hide(); }

private:
    engine::Routine HideAfter(float seconds);
    void OnLevelComplete();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<foundation::ABTweener> _fadeTweener;
    engine::Ref<BossAlert> _bossAlert;
    engine::Ref<LevelProgressBarSingle> _progressBar;
    float _hideDelay = 1.5f;
    engine::Ref<SoftCurrencyPanel> _softCurrencyPanel;
    bool _isActive = false;
    foundation::LevelMetaData _levelMetaData;
};

/// A bar above a health pool in the world, turned to face away from the camera, updated only while shown and
/// enabled.
class HealthBar : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }
    void OnSystemUpdate(float deltaTime) override;
    /// The pool whose health is shown.
    virtual foundation::IHealth* HealthOwner() const = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void UpdateHealthView(float deltaTime);
    static float Share(const foundation::IHealth& health);

    engine::Ref<engine::Image> _fillImage;
    bool _showOnAwake = true;
    bool _hideOnDeath = true;
    bool _isShown = false;
};

/// An enemy's bar: the health fill, a trailing fill that shows the health just lost, and a shield while the enemy
/// cannot be hurt.
class EnemyHealthBar final : public HealthBar {
public:
    static constexpr float kDefaultDamageFillSpeed = 0.5f;  ///< fill units per second
    static constexpr float kDefaultDamageFillDelay = 0.2f;  ///< seconds after a hit before the trailing fill moves

    void Describe(engine::Fields& fields) override;
    foundation::IHealth* HealthOwner() const override { return _owner.TryGet(); }
    /// The next value of a trailing fill that moves toward `target` and never passes it.
    static float StepTrailingFill(float trailing, float target, float speed, float deltaTime);

protected:
    void OnCreate() override;
    void UpdateHealthView(float deltaTime) override;

private:
    engine::Ref<engine::Image> _damageFillImage;
    float _damageFillSpeed = kDefaultDamageFillSpeed;
    float _damageFillDelay = kDefaultDamageFillDelay;
    engine::Ref<engine::SceneObject> _shield;
    engine::Ref<foundation::IHealth> _owner;
};

/// The in-level pet's bar.
class PetHealthBar final : public HealthBar {
public:
    void Describe(engine::Fields& fields) override;
    foundation::IHealth* HealthOwner() const override { return _owner.TryGet(); }

private:
    engine::Ref<foundation::IHealth> _owner;
};

}  // namespace screens
