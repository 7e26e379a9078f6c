/*
 * Teaches one craft as a chain in which each step starts the next: Prepare picks a recipe and
 * slides to its first hand, the pick of that hand leads to the second, its pick to the merge
 * button, and the merge to the apply button. Steps move on by the lab's events, by the callback at
 * the end of a slide and by delayed routines. Touch is taken away when a step is done and given
 * back with the next marker, so a branch that ends the chain must give it back too.
 */
#include "metagame/tutorials/craft_lab_tutorial.h"

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/player_profile.h"
#include "metagame/collections/craft_lab_ui.h"

namespace metagame {

using foundation::PlayerProfile;

void CraftLabTutorial::Describe(engine::Fields& fields) {
    fields.Required("itemTrackUI", _itemTrackUI);
    fields.Required("buttonTrackUI", _buttonTrackUI);
    fields.Required("craftConfig", _craftConfig);
    fields.Required("labUI", _labUI);
    fields.Required("mergeBtnTrm", _mergeBtnTrm);
    fields.Required("applyBtnTrm", _applyBtnTrm);
    fields.Optional("scrollDuration", _scrollDuration);
    fields.Optional("secondScrollDelay", _secondScrollDelay);
    fields.Optional("trackButtonsDelay", _trackButtonsDelay);
    fields.Check(_scrollDuration >= 0 && _secondScrollDelay >= 0 && _trackButtonsDelay >= 0,
                 "the tutorial's durations must not be negative");
}

bool CraftLabTutorial::CanBeShowed() const {
    return _craftConfig->HasAvailableCombination();
}

void CraftLabTutorial::Toggle(bool state) {
    Owner().SetActive(state);
    _labUI->ToggleScrolling(!state);
}

void CraftLabTutorial::OnDisable() {
    // Once the tutorial is off, picks in the lab must not drive its steps; Prepare subscribes anew
    // at the next Play.
    DisposeEventsSubscription();
}

void CraftLabTutorial::DisposeEventsSubscription() {
    engine::DisposeAll(_disposalbes);
}

void CraftLabTutorial::Play() {
    Toggle(true);
    // Markers of a visit left half-way come down before anything is marked again.
    HideMarkers();
    _labUI->ToggleInteractivity(false);
    // Ends delayed steps left from an earlier visit, which could otherwise place their marker in
    // the middle of this one.
    StopAllRoutines();
    StartRoutine(Prepare());
}

engine::Routine CraftLabTutorial::Prepare() {
    for (int frame = 0; frame < kPreparationFrames; ++frame)
        co_await engine::EndOfFrame();
    SubscribeToEvents();
    FetchCraftReciepe();
    FetchItems();
    HideMarkers();
    if (!_reciepe.FirstHand) {
        // No recipe can be made after all: the window is given back rather than left without a touch.
        _labUI->ToggleInteractivity(true);
        Toggle(false);
        co_return;
    }
    _labUI->ScrollToItem(_reciepe.FirstHand->Id(), _scrollDuration, [this] { OnFirstItemScrolled(); });
}

void CraftLabTutorial::SubscribeToEvents() {
    // Keeps one set of handlers however often Prepare runs; with two, a single pick would start
    // its step twice.
    DisposeEventsSubscription();
    CraftLabUI& lab = *_labUI;
    _disposalbes.push_back(lab.ItemSelected.Subscribe(this, [this](const std::string& id) { OnItemSelected(id); }));
    _disposalbes.push_back(
        lab.CombinationMerged.Subscribe(this, [this](const std::string& id) { OnCombinationMerged(id); }));
    _disposalbes.push_back(
        lab.CombinationApplied.Subscribe(this, [this](const std::string& id) { OnCombinationApplied(id); }));
}

void CraftLabTutorial::FetchCraftReciepe() {
    // Emptied first, so when no recipe is available FirstHand stays null, which is what Prepare
    // tests. Otherwise the first available one in the config's order is taught.
    _reciepe = {};
    for (const foundation::HandCraftRecipe& recipe : _craftConfig->AllRecipes()) {
        if (foundation::HandsCraftConfig::IsAvailable(recipe)) {
            _reciepe = recipe;
            return;
        }
    }
}

void CraftLabTutorial::FetchItems() {
    _firstItem = _reciepe.FirstHand ? _labUI->GetItemById(_reciepe.FirstHand->Id()) : nullptr;
    _secondItem = _reciepe.SecondHand ? _labUI->GetItemById(_reciepe.SecondHand->Id()) : nullptr;
}

void CraftLabTutorial::ShowMarker(foundation::TrackTargetUI& marker, const engine::RectTransform& target) {
    marker.Toggle(true);
    marker.TrackTarget(target);
}

void CraftLabTutorial::HideMarkers() {
    _itemTrackUI->Toggle(false);
    _buttonTrackUI->Toggle(false);
}

void CraftLabTutorial::OnFirstItemScrolled() {
    // The slide ends on the lab's clock; a tutorial switched off meanwhile marks nothing.
    if (!Owner().IsActiveInHierarchy())
        return;
    // With no list item for the hand there is no marker, yet touch is given back either way, or
    // the window would stay blocked.
    if (CraftLabUIItem* item = _firstItem.TryGet())
        ShowMarker(*_itemTrackUI, item->RectTransform());
    _labUI->ToggleInteractivity(true);
}

// A pick of a hand outside the recipe changes nothing: the marker stays and the step goes on
// waiting.
void CraftLabTutorial::OnItemSelected(const std::string& id) {
    if (_reciepe.FirstHand && id == _reciepe.FirstHand->Id())
        OnFirstItemSelected();
    else if (_reciepe.SecondHand && id == _reciepe.SecondHand->Id())
        OnSecondItemSelected();
}

void CraftLabTutorial::OnFirstItemSelected() {
    _itemTrackUI->Toggle(false);
    // Touch stays off through the delay and the slide, about 0.85 seconds by default (0.5 + 0.35),
    // and comes back in OnSecondItemScrolled.
    _labUI->ToggleInteractivity(false);
    StartRoutine(ScrollToSecondItem());
}

engine::Routine CraftLabTutorial::ScrollToSecondItem() {
    co_await engine::Seconds(_secondScrollDelay);
    _labUI->ScrollToItem(_reciepe.SecondHand->Id(), _scrollDuration, [this] { OnSecondItemScrolled(); });
}

void CraftLabTutorial::OnSecondItemScrolled() {
    if (!Owner().IsActiveInHierarchy())
        return;
    if (CraftLabUIItem* item = _secondItem.TryGet())
        ShowMarker(*_itemTrackUI, item->RectTransform());
    _labUI->ToggleInteractivity(true);
}

void CraftLabTutorial::OnSecondItemSelected() {
    _itemTrackUI->Toggle(false);
    _labUI->ToggleInteractivity(false);
    // The merge button needs no slide, so a plain delay leads to its marker.
    StartRoutine(TrackMergeBtn());
}

engine::Routine CraftLabTutorial::TrackMergeBtn() {
    co_await engine::Seconds(_trackButtonsDelay);
    _labUI->ToggleInteractivity(true);
    ShowMarker(*_buttonTrackUI, *_mergeBtnTrm);
}

void CraftLabTutorial::OnCombinationMerged(const std::string&) {
    // A merge during the delay of TrackMergeBtn would otherwise be followed by a marker on the
    // merge button. The id is not looked at: a merge of any combination counts.
    StopAllRoutines();
    PlayerProfile::SetCraftLabTutorialPassed(true);
    _labUI->ToggleInteractivity(false);
    _buttonTrackUI->Toggle(false);
    StartRoutine(TrackApplyBtn());
}

engine::Routine CraftLabTutorial::TrackApplyBtn() {
    co_await engine::Seconds(_trackButtonsDelay);
    _labUI->ToggleInteractivity(true);
    ShowMarker(*_buttonTrackUI, *_applyBtnTrm);
}

void CraftLabTutorial::OnCombinationApplied(const std::string&) {
    // Cancels a pending TrackApplyBtn, which would mark the apply button after the end.
    StopAllRoutines();
    // Set here as well as at the merge, so an apply heard without a merge before it also passes
    // the tutorial.
    PlayerProfile::SetCraftLabTutorialPassed(true);
    // The free merge puts the hand on at once, before the apply step could come: the window is given back with
    // the tutorial, so that nothing stays untouchable.
    _labUI->ToggleInteractivity(true);
    Toggle(false);
}

}  // namespace metagame
