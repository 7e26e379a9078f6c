/*
 * Leads the player through two choices, first on the left tab and then on the right, by scrolling
 * a list to a target hand and placing a marker on it. Play starts Prepare, which waits, subscribes
 * to the hub's hand changes and begins the left step; a left change leads to the right step and a
 * right change ends the run. Both steps share FindTarget, ScrollTo and MarkItem, and _step tells a
 * current scroll from an outdated one. Toggle(true) has to come before Play, which returns at once
 * on an inactive object.
 */
#include "metagame/tutorials/lab_tutorial.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "metagame/collections/hand_menu.h"

namespace metagame {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

void LabTutorial::Describe(engine::Fields& fields) {
    fields.Required("handItemTrackUI", _handItemTrackUI);
    fields.Required("leftTab", _leftTab);
    fields.Required("rightTab", _rightTab);
    fields.Required("targetHands", _targetHands);
    fields.Optional("scrollDuration", _scrollDuration);
    fields.Required("inputBlocker", _inputBlocker);
    fields.Check(_scrollDuration >= 0, "scrollDuration cannot be negative");
}

bool LabTutorial::CanBeShowed() const {
    // A reference that does not resolve counts as not owned, so one empty entry keeps the tutorial
    // from showing.
    return std::all_of(_targetHands.begin(), _targetHands.end(), [](const engine::Ref<foundation::HandConfig>& hand) {
        return hand && HandsManager::IsUnlockedHand(hand->Id());
    });
}

void LabTutorial::Toggle(bool state) {
    Owner().SetActive(state);
    ToggleScrolling(!state);
    // Switched off before it was ever created, its object fired no disable: the marker and the blocker go here.
    if (!state) {
        HideMarker();
        SetBlocked(false);
    }
}

void LabTutorial::ToggleScrolling(bool state) {
    for (const engine::Ref<HandTab>& side : {_leftTab, _rightTab}) {
        HandTab* tab = side.TryGet();
        if (!tab)
            continue;
        tab->ToggleScrolling(state);
        // A switch to the side's other tab would hide the marked list and, back on, put it to its start, away
        // from a marker placed once: the headers hold still with the lists.
        if (HandMenu* menu = tab->Owner().GetComponentInParent<HandMenu>(true))
            menu->HoldHeaders(!state);
    }
}

void LabTutorial::OnDisable() {
    // Makes a scroll still under way outdated: its callback holds the old number and returns
    // without marking or unblocking anything.
    ++_step;
    DisposeEventsSubscription();
    HideMarker();
    SetBlocked(false);
    ToggleScrolling(true);
}

void LabTutorial::Play() {
    if (!Owner().IsActiveInHierarchy())
        return;
    // Ids left from an earlier run would make FindTarget pass over those targets.
    _leftTargetHandId.clear();
    _rightTargetHandId.clear();
    SetBlocked(true);
    StartRoutine(Prepare());
}

engine::Routine LabTutorial::Prepare() {
    for (int frame = 0; frame < kPreparationFrames; ++frame)
        co_await engine::EndOfFrame();
    // Hand changes during the waits go unnoticed, since the handlers are attached only here, right
    // before the first step.
    SubscribeToEvents();
    IntroduceLeftHand();
}

void LabTutorial::SubscribeToEvents() {
    // Old handlers go first, so a repeated Play does not make one hand change run a step twice.
    DisposeEventsSubscription();
    _disposalbes.push_back(
        Hub::LeftHandChanged.Subscribe(this, [this](const std::string& id) { OnLeftHandChanged(id); }));
    _disposalbes.push_back(
        Hub::RightHandChanged.Subscribe(this, [this](const std::string& id) { OnRightHandChanged(id); }));
}

void LabTutorial::DisposeEventsSubscription() {
    engine::DisposeAll(_disposalbes);
}

// Left -----------------------------------------------------------------------------------------------------------

void LabTutorial::IntroduceLeftHand() {
    SetBlocked(true);
    const foundation::HandConfig* hand = GetLeftHand();
    if (!hand) {
        // Every target is worn: nothing to point at on the left, so the right side is shown at once.
        _leftTargetHandId.clear();
        IntroduceRightHand();
        return;
    }
    _leftTargetHandId = hand->Id();
    ScrollTo(*_leftTab, _leftTargetHandId, &LabTutorial::OnLeftTabScrolled);
}

const foundation::HandConfig* LabTutorial::GetLeftHand() const {
    return FindTarget(*_leftTab, _rightTargetHandId);
}

void LabTutorial::OnLeftTabScrolled() {
    // Unblocked before marking, so the player can still choose a hand when MarkItem finds no item
    // and shows nothing.
    SetBlocked(false);
    MarkItem(*_leftTab, _leftTargetHandId);
}

void LabTutorial::OnLeftHandChanged(const std::string& /*id*/) {
    PlayerProfile::SetLabTutorialPassed(true);
    HideMarker();
    IntroduceRightHand();
}

// Right ----------------------------------------------------------------------------------------------------------

void LabTutorial::IntroduceRightHand() {
    SetBlocked(true);
    const foundation::HandConfig* hand = GetRightHand();
    if (!hand) {
        // Nothing left to point at: the tutorial ends rather than wait for a choice it cannot show.
        _rightTargetHandId.clear();
        Toggle(false);
        return;
    }
    _rightTargetHandId = hand->Id();
    ScrollTo(*_rightTab, _rightTargetHandId, &LabTutorial::OnRightTabScrolled);
}

const foundation::HandConfig* LabTutorial::GetRightHand() const {
    return FindTarget(*_rightTab, _leftTargetHandId);
}

void LabTutorial::OnRightTabScrolled() {
    SetBlocked(false);
    MarkItem(*_rightTab, _rightTargetHandId);
}

void LabTutorial::OnRightHandChanged(const std::string& /*id*/) {
    // Both handlers are attached from the start, so a right hand chosen during the left step lands
    // here too: it counts as passed and ends the run with the right side never marked.
    PlayerProfile::SetLabTutorialPassed(true);
    HideMarker();
    Toggle(false);
}

// Shared ---------------------------------------------------------------------------------------------------------

const foundation::HandConfig* LabTutorial::FindTarget(const HandTab& tab, const std::string& otherTargetId) const {
    // The order of _targetHands decides, not the tab's. With targets A, B and C and A worn on the
    // right, the left step takes B; if the player then wears some other hand D on the left, the
    // right step skips A as worn and B as the left side's target, and takes C if the tab lists it.
    for (const engine::Ref<foundation::HandConfig>& target : _targetHands) {
        const foundation::HandConfig* hand = target.TryGet();
        if (!hand || HandsManager::IsSelectedHand(hand->Id()) || hand->Id() == otherTargetId)
            continue;
        if (tab.GetItemById(hand->Id()))
            return hand;
    }
    return nullptr;
}

void LabTutorial::ScrollTo(HandTab& tab, const std::string& handId, void (LabTutorial::*scrolled)()) {
    // Each scroll takes a new number. If a hand change starts scroll 2 while scroll 1 still runs,
    // the first callback finds 1 against 2 and returns, leaving the unblocking to the second.
    const int step = ++_step;
    if (!tab.Owner().IsActiveInHierarchy())
        tab.Toggle(true);
    // The callback may come after this component is gone, so it holds a Ref and looks the tutorial
    // up again instead of keeping a raw pointer.
    engine::Ref<LabTutorial> self(this);
    tab.ScrollToItem(handId, _scrollDuration, [self, step, scrolled] {
        LabTutorial* tutorial = self.TryGet();
        if (!tutorial || tutorial->_step != step || !tutorial->Owner().IsActiveInHierarchy())
            return;
        (tutorial->*scrolled)();
    });
}

void LabTutorial::MarkItem(HandTab& tab, const std::string& handId) {
    HandItem* item = tab.GetItemById(handId);
    foundation::TrackTargetUI& marker = *_handItemTrackUI;
    if (!item)
        return;
    marker.Toggle(true);
    // Placed once: the list and its tab headers hold still while the tutorial runs.
    marker.TrackTarget(item->RectTransform());
}

void LabTutorial::SetBlocked(bool blocked) {
    if (engine::SceneObject* blocker = _inputBlocker.TryGet())
        blocker->SetActive(blocked);
}

void LabTutorial::HideMarker() {
    if (foundation::TrackTargetUI* marker = _handItemTrackUI.TryGet())
        marker->Toggle(false);
}

}  // namespace metagame
