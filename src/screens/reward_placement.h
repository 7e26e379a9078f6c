// The pair of buttons through which the player earns a reward paid for by advertising: a Vovodo spent at once, or a
// rewarded video watched. The holder grants the reward; the widget only says that it was earned.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/records/ad_records.h"

namespace screens {

/// Shows the Vovodo button while the player owns a Vovodo, else the advertisement button; at most one is visible.
/// It neither blocks a second press nor counts requests: a holder that must not take two answers for one showing
/// guards itself (it sets `Interactable` false on `AdShow`, or ignores answers once it has acted).
class RewardPlacement final : public engine::Component {
public:
    /// Wait between the press and the request, so the press's own feedback plays first.
    static constexpr double kRequestDelay = 0.05;  // seconds of game time

    void Describe(engine::Fields& fields) override;

    void Show();
    /// Hides both buttons until the next Show.
    void Hide();
    /// Shows the button that fits the player's Vovodo count; nothing while hidden.
    void ReviseState();
    void SetAdPlacementReason(foundation::RVShowReason reason) { _adReason = reason; }

    bool IsShown() const { return _isShown; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    foundation::RVShowReason AdReason() const { return _adReason; }
    /// The visible button's rectangle, where effects that start at the button begin; empty before any is shown.
    engine::RectTransform* CurrentButtonTransform() const { return _currentButtonTransform.TryGet(); }

    /// The reward is earned: a Vovodo was spent or the video rewarded.
    engine::Subject<> ReceiveReward;
    /// The advertisement button was pressed.
    engine::Subject<> AdShow;
    /// No rewarded video could be shown.
    engine::Subject<> AdShowFailed;
    /// The rewarded video was closed.
    engine::Subject<> AdClosed;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowButton(engine::Button& shown, engine::Button* other);
    void OnVovodoPressed();
    void OnAdPressed();
    engine::Routine RequestVideo();

    engine::Ref<engine::Button> _adButton;
    engine::Ref<engine::Button> _vovodoButton;
    foundation::RVShowReason _adReason = foundation::RVShowReason::Other;
    bool _isShown = false;
    bool _interactable = true;
    engine::Ref<engine::RectTransform> _currentButtonTransform;
    engine::Subscription _zuvadarChangesSub;
};

}  // namespace screens

SCRAPSTORM_ENUM_NAMES(foundation::RVShowReason, {0, "Other"}, {1, "UnlockHand"}, {2, "Multiplier"}, {3, "Skin"},
                      {4, "MergeHand"}, {5, "SpecialLevel"}, {6, "Revive"}, {7, "KeepSuperHand"}, {8, "Keys"},
                      {9, "UseSuperHand"}, {10, "GetPet"}, {11, "GetCurrency"}, {12, "AdOffer"},
                      {13, "JourneyMultiplier"}, {14, "DailyLadderReward"}, {15, "DailyBonusMultiplier"});
