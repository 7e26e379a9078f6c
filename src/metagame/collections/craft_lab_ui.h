// The craft lab: the lobby window in which two unlocked hands merge into a super hand.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/data/craft_config.h"
#include "foundation/ui/widgets.h"
#include "gameplay/hands/hand_previews.h"
#include "metagame/collections/craft_lab_ui_item.h"
#include "screens/reward_placement.h"

namespace metagame {

class CraftLabTutorial;

/// Two picks from a horizontal list of the unlocked hands fly into two slots; a pair that makes a recipe shows its
/// super hand in a live preview with its name and offers the merge: free the first time the player ever merges,
/// later for a Vovodo or a video. A merge puts the super hand on both sides and starts the level at once; a pair
/// whose result is owned (or was merged in this visit) is only put on. The window opens and closes on
/// `Hub.ToggleCraftLab`, and announces picks, merges and applies for its tutorial.
class CraftLabUI final : public engine::Component {
public:
    static constexpr float kDefaultFlyDuration = 0.1f;  // seconds of a pick's flight into its slot

    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void OnCloseBtnClicked();
    void ResetCombination();
    void ReviseItemsState();
    void RevisePanelsState();
    void ReviseButtonsState();
    void ReviseVisualState();
    void HideAllButtons();
    void ShowApplyButtons();
    void ShowRewardMergeButtons();
    void ShowFreeMergeButtons();
    void OnItemClicked(CraftLabUIItem* item);
    void SelectItem(CraftLabUIItem& item);
    CraftLabUIItem* GetActiveCloneItem() const;
    CraftLabUIItem* GetDisabledCloneItem() const;
    void AddItemToCombination(CraftLabUIItem& copy);
    void OnItemAdded(CraftLabUIItem& copy);
    void OnCloneItemClicked(CraftLabUIItem* copy);
    void OnMergeBtnClicked();
    void MergeCombination();
    void ReceiveMergeReward();
    void OnApplyBtnClicked();
    void ApplyResultHandAndPlay();
    void PlayTutorialIfNeeded();

    /// The list entry of that hand, or null.
    CraftLabUIItem* GetItemById(std::string_view id) const;
    /// Slides the list until the hand's entry is at the list's centre, in `duration` seconds, with the scroll view
    /// switched off meanwhile; then runs `callback` once.
    void ScrollToItem(std::string_view handId, float duration, std::function<void()> callback);
    /// Horizontal scrolling by a drag, apart from the scroll view's own switch.
    void ToggleScrolling(bool state);
    void ToggleInteractivity(bool state);

    bool IsOpen() const { return _isOpen; }
    bool IsInteractable() const;
    int SelectedItemsCount() const { return _selectedItemsCount; }
    const std::vector<std::string>& Combination() const { return _combination; }
    bool IsCombinationMerged() const { return _combinationMerged; }
    /// The super hand of the current pair; empty below two picks.
    const engine::Ref<foundation::HandConfig>& ResultHand() const { return _resultHand; }
    bool IsItemAnimationInProcess() const { return _itemAnimationInProcess; }
    const std::vector<engine::Ref<CraftLabUIItem>>& Items() const { return _items; }
    const std::vector<engine::Ref<CraftLabUIItem>>& CloneItems() const { return _cloneItems; }
    const foundation::HandsCraftConfig& CraftConfig() const { return *_craftConfig; }

    engine::Subject<std::string> ItemSelected;
    engine::Subject<std::string> CombinationMerged;
    engine::Subject<std::string> CombinationApplied;

protected:
    void OnCreate() override;

private:
    void ShowResult();
    void OnScrollDone();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<foundation::HandsCraftConfig> _craftConfig;
    engine::Ref<CraftLabTutorial> _tutorial;
    engine::Ref<gameplay::PreviewHandChooser> _handChooser;
    engine::Ref<engine::SceneObject> _elementsPanel;
    engine::Ref<engine::Text> _handNameText;
    engine::Ref<engine::Text> _chooseText;
    engine::Ref<screens::RewardPlacement> _mergePlacement;
    engine::Ref<engine::Button> _freeMergeBtn;
    engine::Ref<engine::Button> _applyBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::ScrollRect> _itemsScroll;
    engine::Ref<engine::RectTransform> _scrollCenter;
    engine::Ref<engine::RectTransform> _scrollContent;
    std::vector<engine::Ref<CraftLabUIItem>> _items;
    std::vector<engine::Ref<CraftLabUIItem>> _cloneItems;
    float _flyDuration = kDefaultFlyDuration;

    bool _isOpen = false;
    bool _itemAnimationInProcess = false;
    int _selectedItemsCount = 0;
    std::vector<std::string> _combination;
    bool _combinationMerged = false;
    engine::Ref<foundation::HandConfig> _resultHand;
    std::function<void()> _scrollCallback;
};

}  // namespace metagame
