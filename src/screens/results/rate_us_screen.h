// The rate-us prompt that follows the result screens: five stars, a "Later" that appears after a moment, and a
// thank-you for a low rating. Shown or not, it carries out the level load the result screen asked for when it closes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "foundation/profile/player_data.h"
#include "foundation/records/screen_records.h"

namespace screens {

/// When the prompt may come: from a level number on until the first dismissal, from a later one until the second,
/// from a third until the third; never again once the player rated or dismissed it three times. The numbers are
/// levels, not distances from a dismissal.
class RateUsConfig final : public engine::Asset {
public:
    static constexpr int32_t kDefaultSecondShowAfterLevel = 12;
    static constexpr int32_t kDefaultThirdShowAfterLevel = 36;
    static constexpr int32_t kDefaultStarsToOpenStore = 4;

    void Describe(engine::Fields& fields) override;

    /// The remote value, so that the first showing can be moved without an update.
    int32_t FirstShowAfterLevel() const;
    int32_t SecondShowAfterLevel() const { return _secondShowAfterLevel; }
    int32_t ThirdShowAfterLevel() const { return _thirdShowAfterLevel; }
    int32_t StarsToOpenStore() const { return _starsToOpenStore; }

    /// The rule for the saved answers and the number of the last level passed.
    bool ShouldShowRateUs(const foundation::RateUsData& data, int32_t passedLevelNumber) const;
    /// The rule for the record as it is now.
    bool ShouldShowRateUs() const;
    /// The number of the last level passed, from the level statistics (or the record, before they exist).
    static int32_t PassedLevelNumber();

private:
    int32_t _secondShowAfterLevel = kDefaultSecondShowAfterLevel;
    int32_t _thirdShowAfterLevel = kDefaultThirdShowAfterLevel;
    int32_t _starsToOpenStore = kDefaultStarsToOpenStore;
};

/// What every star of a prompt sends its index on when pressed; shared by the stars and owned with the prompt.
using StarPressedSubject = std::shared_ptr<engine::Subject<int32_t>>;

/// One star of the prompt: lit or unlit, and it tells the prompt which star it is when pressed.
class StarButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Init(int32_t index, StarPressedSubject onPressed);
    /// Lights or dims the star; with `sendEvent`, tells the prompt it was pressed.
    void ToggleState(bool state, bool sendEvent);
    bool IsLit() const { return _state; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _enabledGO;
    engine::Ref<engine::SceneObject> _disabledGO;
    engine::Ref<engine::Button> _button;
    int32_t _index = 0;
    StarPressedSubject _onPressed;
    bool _state = false;
};

/// The prompt. A rating ends it for good, and a high one opens the game's store page; each dismissal moves the next
/// showing on, and the third ends it.
class RateUsScreen final : public engine::Component {
public:
    static constexpr float kDefaultCancelBtnDelay = 1;     // seconds
    static constexpr float kDefaultHideDelay = 1;          // seconds
    static constexpr float kDefaultOpenStoreDelay = 0.5f;  // seconds

    void Describe(engine::Fields& fields) override;

    void OnShowRequest(const foundation::RateUsRequest& request);
    void Show();
    void Hide();
    void OnStarButtonPressed(int32_t index);
    void OnRatePerformed();
    void OnCancelPressed();
    /// Publishes the requested reload or load, once: both flags are cleared, so a second close loads nothing.
    void PerfomLevelLoading();
    void ShowInterstitialAd();
    void OpenStore();
    /// The debug jump to a level: counts the dismissals the levels skipped would have brought.
    void OnForceGoToLevel(int32_t level);

    bool IsShown() const;
    bool ShouldLoadLevel() const { return _shouldLoadLevel; }
    bool ShouldReloadLevel() const { return _shouldReloadLevel; }
    /// One dismissal on `data`: the first, then the second, then the end of the prompt.
    static void CountDismissal(foundation::RateUsData& data);

protected:
    void OnCreate() override;

private:
    void ShowNormalView();
    void ShowThanksForRatingView();
    void ResetButtonState();
    void ToggleInteractivity(bool interactable);
    void SetCancelShown(bool shown);
    engine::Routine ShowCancelWithDelay();
    engine::Routine HideWithDelay();
    engine::Routine OpenStoreWithDelay();
    const RateUsConfig* Config() const { return _config.TryGet(); }

    engine::Ref<RateUsConfig> _config;
    float _cancelBtnDelay = kDefaultCancelBtnDelay;
    float _hideDelay = kDefaultHideDelay;
    float _openStoreDelay = kDefaultOpenStoreDelay;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _cancelBtn;
    engine::Ref<engine::SceneObject> _normalView;
    engine::Ref<engine::SceneObject> _thanksForRatingView;
    std::vector<engine::Ref<StarButton>> _starButtons;
    int32_t _lastSelectedIndex = -1;
    StarPressedSubject _starButtonPressed = std::make_shared<engine::Subject<int32_t>>();
    bool _shouldLoadLevel = false;
    bool _shouldReloadLevel = false;
    bool _shouldShowInterstitialAd = false;
    engine::RoutineId _cancelRoutine{};
};

}  // namespace screens
