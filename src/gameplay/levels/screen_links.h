// The narrow faces of two in-level screens that the level flow and the super power drive; the screens implement
// them.
#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"

namespace gameplay {

/// The level-start popup that offers a merged hand.
class IMergeHandOffer {
public:
    virtual ~IMergeHandOffer() = default;
    /// Whether the offer is due now: the craft lab is open, a locked combination is available, neither selected hand
    /// is a super hand, and the record's LevelsToOfferSuperpower has run down. No side effect.
    virtual bool ShouldBeShown() const = 0;
    /// Opens the offer; `onClosed` runs at most once, when it closes after acceptance or rejection, and never while a
    /// level is loading.
    virtual void Show(std::function<void()> onClosed) = 0;
    /// Closes at once; runs the callback of Show unless it already ran or a level is loading.
    virtual void Hide() = 0;
    /// True from Show until Hide.
    virtual bool IsActive() const = 0;
};

/// The super-power button of the in-level display.
class ISuperPowerButton {
public:
    virtual ~ISuperPowerButton() = default;
    /// Raised when the button is pressed.
    virtual engine::Event<>& OnClick() = 0;
    /// The button becomes pressable exactly when `progress` is 1 or more; the bar fills at once or animated.
    virtual void SetProgress(float progress, bool isInstant) = 0;
    /// A scale pulse when the bar is full.
    virtual void PlayProgressAnimation() = 0;
    /// A scale pulse when the power is released.
    virtual void PlayActivationAnim() = 0;
    /// The button's object, shown and hidden by the super power.
    virtual engine::SceneObject& ButtonObject() = 0;
};

}  // namespace gameplay
