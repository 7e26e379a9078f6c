// A proposal dialog built in code as the revive stage's template builds it, and the video requests its reward
// button sends, which a test answers as the advertisement layer would.
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "foundation/ui/widgets.h"
#include "screens/proposal_ui.h"
#include "screens/reward_placement.h"
#include "screens_fixture.h"

namespace screens::testing {

class ProposalTest : public ScreensTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    /// An inactive dialog under `parent` with its countdown, reward button pair and reject button; activate it.
    ProposalUI& MakeProposal(engine::SceneObject& parent) {
        using foundation::testing::SetField;
        engine::SceneObject& object = parent.CreateChild("Proposal");
        timer = &object.CreateChild("Timer").AddComponent<foundation::TimerUI>();
        engine::SceneObject& pair = object.CreateChild("Accept");
        adButton = &pair.CreateChild("Ad").AddComponent<engine::Button>();
        vovodoButton = &pair.CreateChild("Vovodo").AddComponent<engine::Button>();
        placement = &pair.AddComponent<RewardPlacement>();
        SetField(*placement, "adButton", engine::Ref<engine::Button>(adButton));
        SetField(*placement, "vovodoButton", engine::Ref<engine::Button>(vovodoButton));
        SetField(*placement, "adReason", foundation::RVShowReason::Revive);
        rejectButton = &object.CreateChild("Reject").AddComponent<engine::Button>();
        ProposalUI& proposal = object.AddComponent<ProposalUI>();
        SetField(proposal, "timerUI", engine::Ref<foundation::TimerUI>(timer));
        SetField(proposal, "acceptPlacement", engine::Ref<RewardPlacement>(placement));
        SetField(proposal, "rejectBtn", engine::Ref<engine::Button>(rejectButton));
        foundation::Hub::ShowRewardedVideo.Subscribe(
            nullptr, [this](const foundation::RewardedVideoAdRequest& request) { video = request; });
        return proposal;
    }

    /// Presses the advertisement button and lets its request go out.
    void WatchVideo() {
        adButton->OnClick().Invoke();
        RunSeconds(0.1f);
        ASSERT_TRUE(video.has_value()) << "no video was asked for";
    }

    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    foundation::TimerUI* timer = nullptr;
    RewardPlacement* placement = nullptr;
    engine::Button* adButton = nullptr;
    engine::Button* vovodoButton = nullptr;
    engine::Button* rejectButton = nullptr;
    std::optional<foundation::RewardedVideoAdRequest> video;
};

}  // namespace screens::testing
