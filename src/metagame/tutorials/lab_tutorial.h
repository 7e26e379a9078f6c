// The laboratory's first-visit tutorial: it points at a hand to wear on the left, then at one for the right.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/hand_config.h"
#include "foundation/ui/widgets.h"
#include "metagame/collections/hand_tab.h"

namespace metagame {

/// Scrolls the left list to a target hand worn on neither side and marks it; once a left hand is chosen (any one:
/// that already counts as passed) it does the same on the right with another target. The lists hold still while
/// it runs and input is blocked while one scrolls. A step with no target to point at is skipped: the left one
/// leads to the right, the right one ends the tutorial, so it never waits on a choice it cannot show.
class LabTutorial final : public engine::Component {
public:
    static constexpr float kDefaultScrollDuration = 0.5f;
    /// End-of-frame waits before the first step, so the window's layout and previews have settled.
    static constexpr int kPreparationFrames = 5;

    void Describe(engine::Fields& fields) override;

    /// Every target hand is owned (true with none).
    bool CanBeShowed() const;
    /// Switches the tutorial's object; the lists can be dragged exactly while it is off.
    void Toggle(bool state);
    void Play();

    const std::string& LeftTargetHandId() const { return _leftTargetHandId; }
    const std::string& RightTargetHandId() const { return _rightTargetHandId; }

protected:
    void OnDisable() override;

private:
    engine::Routine Prepare();
    void SubscribeToEvents();
    void DisposeEventsSubscription();
    void ToggleScrolling(bool state);

    void IntroduceLeftHand();
    const foundation::HandConfig* GetLeftHand() const;
    void OnLeftTabScrolled();
    void OnLeftHandChanged(const std::string& id);
    void IntroduceRightHand();
    const foundation::HandConfig* GetRightHand() const;
    void OnRightTabScrolled();
    void OnRightHandChanged(const std::string& id);

    /// The first target the tab lists that is worn on neither side and is not `otherTargetId`.
    const foundation::HandConfig* FindTarget(const HandTab& tab, const std::string& otherTargetId) const;
    /// Scrolls the tab (switched on first, should the player have switched to another) to the hand, then runs
    /// `scrolled` unless the step was left meanwhile.
    void ScrollTo(HandTab& tab, const std::string& handId, void (LabTutorial::*scrolled)());
    void MarkItem(HandTab& tab, const std::string& handId);
    void SetBlocked(bool blocked);
    void HideMarker();

    engine::Ref<foundation::TrackTargetUI> _handItemTrackUI;
    engine::Ref<HandTab> _leftTab;
    engine::Ref<HandTab> _rightTab;
    std::vector<engine::Ref<foundation::HandConfig>> _targetHands;
    float _scrollDuration = kDefaultScrollDuration;
    engine::Ref<engine::SceneObject> _inputBlocker;

    std::vector<engine::Subscription> _disposalbes;
    std::string _leftTargetHandId;
    std::string _rightTargetHandId;
    /// Counts the steps begun, so that a scroll that ends after its step was left does nothing.
    int _step = 0;
};

}  // namespace metagame
