// The result stage that offers to keep a hand the player wore in the level without owning it (a merged hand).
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "foundation/ui/ui_manager.h"
#include "screens/results/screen_stage.h"
#include "screens/reward_placement.h"

namespace screens {

/// Takes part while a selected hand is not owned. It shows that hand on both sides of the shared two-hands preview
/// and owns it for a video or a Vovodo; declining lets the next level's load take it off again.
class UnlockPowerStage final : public ScreenStage {
public:
    static constexpr float kDefaultRejectBtnDelay = 2.0f;  // seconds

    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    /// Owns the offered hand and completes.
    void UnlockHand();

    /// The hand offered in this showing.
    const std::string& UnlockingHandId() const { return _unlockingHandId; }

private:
    void ChooseHand();
    engine::Routine ShowRejectAfterDelay();
    void SetWaitingForVideo(bool waiting);
    foundation::ITwoHandsView* Preview();

    float _rejectBtnDelay = kDefaultRejectBtnDelay;
    engine::Ref<RewardPlacement> _acceptPlacement;
    engine::Ref<engine::Button> _rejectBtn;
    std::string _bgSprite;
    std::string _unlockingHandId;
    engine::Ref<foundation::UIReferences> _uiReferences;
    bool _previewShown = false;
};

}  // namespace screens
