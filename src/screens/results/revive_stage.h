// The fail screens' first step: a revival offered for a video or a Vovodo, against a countdown.
#pragma once

#include "engine/ui/text.h"
#include "screens/proposal_ui.h"
#include "screens/results/screen_stage.h"

namespace screens {

/// Takes part only while a rewarded video is loaded. An accepted offer revives the player and leaves the stage
/// open: the fail screen hides on the revival, and the next death plays its list again. A refusal or the end of
/// the countdown rejects the revival, which fails the level, and completes the stage.
class ReviveStage final : public ScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    void Initialize() override;
    void Show() override;

private:
    void Reject();

    engine::Ref<ProposalUI> _reviveUI;
    engine::Ref<engine::Text> _levelText;
};

}  // namespace screens
