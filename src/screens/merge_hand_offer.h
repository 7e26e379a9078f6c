// The offer at a level's start of a super hand for this level: two hands the player owns merged into one, worn on
// both sides, for a video or a Vovodo.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/craft_config.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/levels/screen_links.h"
#include "screens/reward_placement.h"

namespace screens {

/// Offers a merged hand before a level starts. The level flow asks whether it is due, opens it with the callback
/// that starts the level, and closes it when a load leaves that level. Each offer answers once: an accept merges the
/// hand and puts it in both slots, a rejection asks for an interstitial, and either runs the callback; a close while
/// a level is loading drops it. The merged hand is not owned, so the next level's load takes it off again unless the
/// player keeps it after a win.
class MergeHandOfferUI final : public engine::Component, public gameplay::IMergeHandOffer {
public:
    static constexpr float kDefaultShowDelay = 0.5f;       // seconds
    static constexpr float kDefaultRejectBtnDelay = 2.0f;  // seconds
    static constexpr float kDefaultAnimDuration = 0.25f;   // seconds

    void Describe(engine::Fields& fields) override;

    /// Due when the craft lab is open, some recipe of owned hands makes a hand still locked, neither selected hand is
    /// a super hand, and the levels to the offer have run down.
    bool ShoudBeShow() const;
    bool ShouldBeShown() const override { return ShoudBeShow(); }
    void Show(std::function<void()> callback) override;
    void Hide() override;
    bool IsActive() const override { return _isActive; }

    /// The hand of the current offer; empty while none is open.
    const std::string& MergingHandId() const { return _mergingHandId; }

protected:
    void OnCreate() override;

private:
    void ChooseMergingHand();
    engine::Routine ShowAfterDelay();
    void ShowPreview();
    void ShowButtonsWithDelay();
    engine::Routine ShowRejectAfterDelay();
    void PlayShowAnimation();
    void Accept();
    void Reject();
    /// Closes the panel; runs the callback only when `runCallback` and no level is loading.
    void Close(bool runCallback);
    void SetAnswering(bool waitingForVideo);
    foundation::ITwoHandsView* Preview();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<RewardPlacement> _acceptPlacement;
    engine::Ref<engine::Button> _rejectBtn;
    engine::Ref<engine::Template> _popupBackPrefab;
    engine::Ref<foundation::HandsCraftConfig> _handsCratConfig;
    /// Set for a preview of the offer's own; by default the scene's shared one (`UIReferences.superHandsPreview`).
    engine::Ref<foundation::ITwoHandsView> _twoHandsPreview;
    /// Where the offered hand's name shows, the preview showing only its model.
    engine::Ref<engine::Text> _handNameText;
    float _showDelay = kDefaultShowDelay;
    float _rejectBtnDelay = kDefaultRejectBtnDelay;
    float _animDuration = kDefaultAnimDuration;

    bool _isActive = false;
    /// Between a level load's start and its end: a close then starts nothing.
    bool _levelLoading = false;
    std::string _mergingHandId;
    std::vector<std::string> _buffer;
    std::function<void()> _callback;
    engine::Ref<engine::SceneObject> _popupBack;
};

}  // namespace screens
