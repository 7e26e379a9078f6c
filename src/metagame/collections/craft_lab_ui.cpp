/*
 * Lets the player pair two hands into a third and start a level with it. A press on a list entry
 * goes through OnItemClicked and SelectItem to a slot copy that flies into place; on landing
 * OnItemAdded records the hand and, with the second one, looks up the result. The Revise methods
 * redraw the list, panels and buttons from _combination, _resultHand and _combinationMerged, so
 * they must follow a change to these. Merging and applying both end in ApplyResultHandAndPlay,
 * which closes the window through Hub.
 */
#include "metagame/collections/craft_lab_ui.h"

#include <algorithm>
#include <utility>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "metagame/tutorials/craft_lab_tutorial.h"

namespace metagame {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

void CraftLabUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("canvasGroup", _canvasGroup);
    fields.Required("craftConfig", _craftConfig);
    fields.Optional("tutorial", _tutorial);
    fields.Required("handChooser", _handChooser);
    fields.Required("elementsPanel", _elementsPanel);
    fields.Required("handNameText", _handNameText);
    fields.Required("chooseText", _chooseText);
    fields.Required("mergePlacement", _mergePlacement);
    fields.Required("freeMergeBtn", _freeMergeBtn);
    fields.Required("applyBtn", _applyBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("itemsScroll", _itemsScroll);
    fields.Required("scrollCenter", _scrollCenter);
    fields.Required("scrollContent", _scrollContent);
    fields.Required("items", _items);
    fields.Required("cloneItems", _cloneItems);
    fields.Optional("flyDuration", _flyDuration);
    fields.Method("OnCloseBtnClicked", this, &CraftLabUI::OnCloseBtnClicked);
    fields.Check(_cloneItems.size() == 2, "the craft lab has two slots (cloneItems)");
    fields.Check(_flyDuration >= 0, "flyDuration must not be negative");
    bool everyItemHasAHand = std::all_of(_items.begin(), _items.end(), [](const engine::Ref<CraftLabUIItem>& item) {
        return item && item->HandConfig();
    });
    fields.Check(everyItemHasAHand, "every entry of the list names its hand (handConfig)");
}

void CraftLabUI::OnCreate() {
    for (const engine::Ref<CraftLabUIItem>& item : _items)
        item->Click.Subscribe(this, [this](CraftLabUIItem* clicked) { OnItemClicked(clicked); });
    for (const engine::Ref<CraftLabUIItem>& copy : _cloneItems)
        copy->Click.Subscribe(this, [this](CraftLabUIItem* clicked) { OnCloneItemClicked(clicked); });
    _freeMergeBtn->OnClick().AddListener(this, [this] { OnMergeBtnClicked(); });
    _applyBtn->OnClick().AddListener(this, [this] { OnApplyBtnClicked(); });
    _closeBtn->OnClick().AddListener(this, [this] { OnCloseBtnClicked(); });
    _mergePlacement->ReceiveReward.Subscribe(this, [this] { ReceiveMergeReward(); });
    // While a video plays the merge waits for its answer: a second press would ask for a second video.
    _mergePlacement->AdShow.Subscribe(this, [this] { _mergePlacement->SetInteractable(false); });
    _mergePlacement->AdClosed.Subscribe(this, [this] { _mergePlacement->SetInteractable(true); });
    // Closing and failing must both give the press back, or the offer would stay dead until the
    // buttons are next revised.
    _mergePlacement->AdShowFailed.Subscribe(this, [this] { _mergePlacement->SetInteractable(true); });
    Hub::ToggleCraftLab.Subscribe(this, [this](bool state) { Toggle(state); });
    // Closed from the start without a word to the tab bar, which shows with the lobby and not before it.
    _root->SetActive(false);
    _isOpen = false;
}

// Runs for each ToggleCraftLab message, so the lobby's button, the close button and an applied
// pair all come through here. Closing leaves the pair as it was; the next opening clears it.
void CraftLabUI::Toggle(bool state) {
    _root->SetActive(state);
    _isOpen = state;
    // A flight or a slide of the list cut short by a close is forgotten, and the list is left scrollable.
    engine::Tweens::Kill(this);
    _itemAnimationInProcess = false;
    _scrollCallback = nullptr;
    _itemsScroll->SetEnabled(true);
    if (state) {
        // The reset comes first because the Revise calls read the emptied combination; the
        // tutorial comes last, on a window already in its opening state.
        ResetCombination();
        ReviseItemsState();
        RevisePanelsState();
        ReviseButtonsState();
        ToggleInteractivity(true);
        PlayTutorialIfNeeded();
    }
    Hub::ToggleBottomBar.Publish(!state);
}

// Goes through Hub instead of calling Toggle, so that other listeners hear of the close as well.
// Applying a pair closes the window without this interstitial.
void CraftLabUI::OnCloseBtnClicked() {
    Hub::ToggleCraftLab.Publish(false);
    if (foundation::CustomRemoteConfigValues::show_int_on_exit_merge_lab())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void CraftLabUI::PlayTutorialIfNeeded() {
    CraftLabTutorial* tutorial = _tutorial.TryGet();
    if (!tutorial)
        return;
    if (!PlayerProfile::CraftLabTutorialPassed() && tutorial->CanBeShowed()) {
        // The tutorial's merge is always free, however often it starts over.
        PlayerProfile::SetFreeCombinationUsed(false);
        tutorial->Play();
    } else if (tutorial->Owner().IsActiveSelf()) {
        // A tutorial left half-way by an earlier visit keeps no marker up.
        tutorial->Toggle(false);
    }
}

void CraftLabUI::ResetCombination() {
    _resultHand = {};
    _selectedItemsCount = 0;
    _combinationMerged = false;
    for (const engine::Ref<CraftLabUIItem>& copy : _cloneItems)
        copy->Owner().SetActive(false);
    _combination.clear();
    _handChooser->ChooseEmptyHand();
}

void CraftLabUI::ReviseItemsState() {
    // Set only while exactly one hand is picked, the one case in which the recipes decide the
    // dimming. With no pick nothing is dimmed, with two everything is. If A is picked and has a
    // recipe with B but not with C, B stays bright and C goes dark.
    const std::string* picked = _combination.size() == 1 ? &_combination.front() : nullptr;
    for (const engine::Ref<CraftLabUIItem>& item : _items) {
        const std::string id = item->HandId();
        const bool inCombination = std::find(_combination.begin(), _combination.end(), id) != _combination.end();
        item->Owner().SetActive(HandsManager::IsUnlockedHand(id) && !inCombination);
        // Undoes the hiding done by SelectItem. A hand that has landed is already out of the row
        // here, so its picture does not show twice.
        item->ToggleVisual(true);
        bool dimmed = false;
        if (_combination.size() >= 2)
            dimmed = true;
        else if (picked)
            dimmed = !_craftConfig->HasCombination(*picked, id);
        item->ToggleBlackout(dimmed);
    }
}

void CraftLabUI::RevisePanelsState() {
    const bool paired = _combination.size() >= 2;
    _chooseText->Owner().SetActive(!paired);
    _elementsPanel->SetActive(!paired || !_combinationMerged);
    _handNameText->Owner().SetActive(paired);
}

// Chooses one of four layouts, and the order of the tests matters: an owned or just merged result
// is offered for wearing before the price of a merge is considered. Without a full pair or a
// recipe for it there is no button at all.
void CraftLabUI::ReviseButtonsState() {
    if (_combination.size() < 2 || !_resultHand) {
        HideAllButtons();
    } else if (_combinationMerged || HandsManager::IsUnlockedHand(_resultHand->Id())) {
        ShowApplyButtons();
    } else if (PlayerProfile::FreeCombinationUsed()) {
        ShowRewardMergeButtons();
    } else {
        ShowFreeMergeButtons();
    }
}

void CraftLabUI::ReviseVisualState() {
    RevisePanelsState();
    ReviseButtonsState();
}

void CraftLabUI::HideAllButtons() {
    _applyBtn->Owner().SetActive(false);
    _freeMergeBtn->Owner().SetActive(false);
    _mergePlacement->Hide();
}

void CraftLabUI::ShowApplyButtons() {
    _applyBtn->Owner().SetActive(true);
    _freeMergeBtn->Owner().SetActive(false);
    _mergePlacement->Hide();
}

void CraftLabUI::ShowRewardMergeButtons() {
    _applyBtn->Owner().SetActive(false);
    _freeMergeBtn->Owner().SetActive(false);
    _mergePlacement->SetInteractable(true);
    _mergePlacement->Show();
}

void CraftLabUI::ShowFreeMergeButtons() {
    _applyBtn->Owner().SetActive(false);
    _freeMergeBtn->Owner().SetActive(true);
    _mergePlacement->Hide();
}

void CraftLabUI::OnItemClicked(CraftLabUIItem* item) {
    // The counter rises at the press and _combination only on landing, so the counter includes a
    // pick still in flight. A flight also blocks further picks until it lands.
    if (!item || _selectedItemsCount >= 2 || _itemAnimationInProcess)
        return;
    if (_selectedItemsCount == 1) {
        const CraftLabUIItem* picked = GetActiveCloneItem();
        // A hand without a recipe for the first pick replaces it: the reset brings the counter to
        // 0 and the pressed entry becomes the first pick of a new pair.
        if (picked && !_craftConfig->HasCombination(picked->HandId(), item->HandId()))
            ResetCombination();
    }
    SelectItem(*item);
}

void CraftLabUI::SelectItem(CraftLabUIItem& item) {
    CraftLabUIItem* copy = GetDisabledCloneItem();
    if (!copy)
        return;
    ++_selectedItemsCount;
    ItemSelected.Publish(item.HandId());
    copy->Owner().SetActive(true);
    copy->CopyItem(item);
    // Only the picture is hidden for now, so the entry keeps its place in the row and the list
    // does not shift under the flying copy.
    item.ToggleVisual(false);
    AddItemToCombination(*copy);
}

CraftLabUIItem* CraftLabUI::GetActiveCloneItem() const {
    for (const engine::Ref<CraftLabUIItem>& copy : _cloneItems) {
        if (copy->Owner().IsActiveSelf())
            return copy.TryGet();
    }
    return nullptr;
}

CraftLabUIItem* CraftLabUI::GetDisabledCloneItem() const {
    for (const engine::Ref<CraftLabUIItem>& copy : _cloneItems) {
        if (!copy->Owner().IsActiveSelf())
            return copy.TryGet();
    }
    return nullptr;
}

void CraftLabUI::AddItemToCombination(CraftLabUIItem& copy) {
    // CopyItem has put the copy over the entry, and the tween brings it to anchored position zero,
    // its place in the slot. The flag holds off presses on entries and slots until OnItemAdded or
    // Toggle clears it.
    _itemAnimationInProcess = true;
    engine::Ref<CraftLabUIItem> flying(&copy);
    engine::RectTransform* rect = &copy.RectTransform();
    engine::Tweens::AnchoredPosition(
        this, [rect] { return rect->AnchoredPosition(); },
        [rect](const engine::Vec2& at) { rect->SetAnchoredPosition(at); }, engine::Vec2(0), _flyDuration)
        .OnComplete(this, [this, flying] {
            if (CraftLabUIItem* landed = flying.TryGet())
                OnItemAdded(*landed);
        });
}

void CraftLabUI::OnItemAdded(CraftLabUIItem& copy) {
    _itemAnimationInProcess = false;
    _combination.push_back(copy.HandId());
    if (_combination.size() == 2) {
        _resultHand = _craftConfig->GetResultOf(_combination[0], _combination[1]);
        ShowResult();
    }
    ReviseItemsState();
    RevisePanelsState();
    ReviseButtonsState();
}

void CraftLabUI::ShowResult() {
    if (!_resultHand)
        return;
    _handChooser->Choose(_resultHand->Id());
    _handNameText->SetText(_resultHand->Name());
}

// Takes a landed hand back out, from either slot. With A and B placed, a press on A leaves {B} and
// a counter of 1; the freed slot takes the next pick, and the list is dimmed by B's recipes again.
void CraftLabUI::OnCloneItemClicked(CraftLabUIItem* copy) {
    if (!copy || _itemAnimationInProcess || !copy->Owner().IsActiveSelf())
        return;
    _selectedItemsCount = std::max(0, _selectedItemsCount - 1);
    auto at = std::find(_combination.begin(), _combination.end(), copy->HandId());
    if (at != _combination.end())
        _combination.erase(at);
    copy->Owner().SetActive(false);
    _resultHand = {};
    _handChooser->ChooseEmptyHand();
    ReviseItemsState();
    RevisePanelsState();
    ReviseButtonsState();
}

void CraftLabUI::OnMergeBtnClicked() {
    if (!_resultHand)
        return;
    MergeCombination();
    ApplyResultHandAndPlay();
}

// Needs a result hand, which both callers check first. The flag is set before the signal goes out,
// so a listener already sees the pair as merged.
void CraftLabUI::MergeCombination() {
    const std::string id = _resultHand->Id();
    HandsManager::MergeHand(id);
    ShowResult();
    _combinationMerged = true;
    CombinationMerged.Publish(id);
}

void CraftLabUI::ReceiveMergeReward() {
    // A reward that comes after the window closed, or for a pair taken back meanwhile, buys nothing.
    if (!_isOpen || !_resultHand)
        return;
    MergeCombination();
    RevisePanelsState();
    ReviseButtonsState();
    ApplyResultHandAndPlay();
}

void CraftLabUI::OnApplyBtnClicked() {
    if (_resultHand)
        ApplyResultHandAndPlay();
}

// Also needs a result hand. CombinationApplied goes out before the close is published, and the
// level is requested last.
void CraftLabUI::ApplyResultHandAndPlay() {
    const std::string id = _resultHand->Id();
    HandsManager::SelectLeftHand(id);
    HandsManager::SelectRightHand(id);
    CombinationApplied.Publish(id);
    Hub::ToggleCraftLab.Publish(false);
    Hub::RequestLevelStart.Publish();
}

CraftLabUIItem* CraftLabUI::GetItemById(std::string_view id) const {
    for (const engine::Ref<CraftLabUIItem>& item : _items) {
        if (item->HandConfig() && item->HandConfig()->Id() == id)
            return item.TryGet();
    }
    return nullptr;
}

void CraftLabUI::ScrollToItem(std::string_view handId, float duration, std::function<void()> callback) {
    _scrollCallback = std::move(callback);
    _itemsScroll->SetEnabled(false);
    CraftLabUIItem* item = GetItemById(handId);
    engine::RectTransform* content = _scrollContent.TryGet();
    engine::RectTransform* parent = content ? content->ParentRectTransform() : nullptr;
    if (!item || !parent) {
        // With nothing to slide the callback still runs, at once, so a caller waiting for it is
        // not left hanging and the scroll view is enabled again.
        OnScrollDone();
        return;
    }
    // Hidden entries leave the row: it is laid out afresh before it is measured.
    engine::LayoutRebuilder::RebuildDirty();
    const engine::Vec2 centre = parent->ScreenToLocal(_scrollCenter->ScreenRect().Center());
    const engine::Vec2 at = parent->ScreenToLocal(item->RectTransform().ScreenRect().Center());
    // The item comes to the centre as far as the row allows: its ends stay at the view's edges, where a drag leaves
    // them, so no empty band opens beside the first or the last hand.
    const engine::Rect row = _itemsScroll->ContentBounds(), view = _itemsScroll->ViewBounds();
    // Take a view from -200 to 200, a row from -250 to 450 and an item 300 to the right of the
    // centre: the wish is -300, the right end allows -250 and the left end 50, so the row moves by
    // -250. A row narrower than the view lines up with the view's left edge, since the outer min
    // wins.
    const float shift = std::min(std::max(centre.x - at.x, view.Max().x - row.Max().x), view.Min().x - row.Min().x);
    const engine::Vec2 end = content->AnchoredPosition() + engine::Vec2(shift, 0);
    engine::Tweens::AnchoredPosition(
        this, [content] { return content->AnchoredPosition(); },
        [content](const engine::Vec2& position) { content->SetAnchoredPosition(position); }, end, duration)
        .OnComplete(this, [this] { OnScrollDone(); });
}

void CraftLabUI::OnScrollDone() {
    _itemsScroll->SetEnabled(true);
    // The member is emptied before the call, so the callback runs once and may itself start
    // another ScrollToItem without its new callback being lost.
    std::function<void()> callback = std::exchange(_scrollCallback, nullptr);
    if (callback)
        callback();
}

void CraftLabUI::ToggleScrolling(bool state) {
    _itemsScroll->SetHorizontal(state);
}

void CraftLabUI::ToggleInteractivity(bool state) {
    _canvasGroup->SetInteractable(state);
}

bool CraftLabUI::IsInteractable() const {
    return _canvasGroup->Interactable();
}

}  // namespace metagame
