// The guided first visit of the craft lab: the first hand of a recipe the player can make, then the second, then
// the merge, then the put-on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/craft_config.h"
#include "foundation/ui/widgets.h"

namespace metagame {

class CraftLabUI;
class CraftLabUIItem;

/// Scrolls the lab's list to each hand of the first recipe of owned hands and marks it, then marks the merge and
/// the apply buttons; between two steps the window takes no touch, and the list never scrolls by a drag while the
/// tutorial runs. The merge passes it for good (the saved flag), even when the result is not put on. The lab plays
/// it at each opening until then.
class CraftLabTutorial final : public engine::Component {
public:
    static constexpr float kDefaultScrollDuration = 0.35f;    // seconds of each slide of the list
    static constexpr float kDefaultSecondScrollDelay = 0.5f;  // seconds after the first pick
    static constexpr float kDefaultTrackButtonsDelay = 0.5f;  // seconds before the merge and apply markers
    static constexpr int kPreparationFrames = 5;

    void Describe(engine::Fields& fields) override;

    void Play();
    /// Switches the tutorial's object, and the list's drag scrolling the other way.
    void Toggle(bool state);
    /// Some recipe has both its hands unlocked.
    bool CanBeShowed() const;
    void DisposeEventsSubscription();

    /// The recipe being taught; empty before the preparation ends.
    const foundation::HandCraftRecipe& Reciepe() const { return _reciepe; }

protected:
    void OnDisable() override;

private:
    engine::Routine Prepare();
    void SubscribeToEvents();
    void FetchCraftReciepe();
    void FetchItems();
    void OnItemSelected(const std::string& id);
    void OnFirstItemSelected();
    void OnFirstItemScrolled();
    engine::Routine ScrollToSecondItem();
    void OnSecondItemSelected();
    void OnSecondItemScrolled();
    engine::Routine TrackMergeBtn();
    void OnCombinationMerged(const std::string& id);
    engine::Routine TrackApplyBtn();
    void OnCombinationApplied(const std::string& id);
    void ShowMarker(foundation::TrackTargetUI& marker, const engine::RectTransform& target);
    void HideMarkers();

    engine::Ref<foundation::TrackTargetUI> _itemTrackUI;
    engine::Ref<foundation::TrackTargetUI> _buttonTrackUI;
    engine::Ref<foundation::HandsCraftConfig> _craftConfig;
    engine::Ref<CraftLabUI> _labUI;
    engine::Ref<engine::RectTransform> _mergeBtnTrm;
    engine::Ref<engine::RectTransform> _applyBtnTrm;
    float _scrollDuration = kDefaultScrollDuration;
    float _secondScrollDelay = kDefaultSecondScrollDelay;
    float _trackButtonsDelay = kDefaultTrackButtonsDelay;

    std::vector<engine::Subscription> _disposalbes;
    foundation::HandCraftRecipe _reciepe;
    engine::Ref<CraftLabUIItem> _firstItem;
    engine::Ref<CraftLabUIItem> _secondItem;
};

}  // namespace metagame
