/*
 * Runs one list of hands and its header. States flow from the profile and `HandsManager` to the
 * items through `UpdateItemsState`; an item's press comes back as `Select`, `SelectForVovodo` or
 * `SelectForAd`, and all three ways end in `SelectItem`, which changes the looks and records the
 * choice for the tab's side. `Initialize` has to run before the presses are heard. `ScrollToItem`
 * takes the list away from the player until `FinishScroll` or `OnDisable` gives it back.
 */
#include "metagame/collections/hand_tab.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/ui/layout.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

// Header ---------------------------------------------------------------------------------------------------------

void HandTabButton::Describe(engine::Fields& fields) {
    fields.Required("enabledState", _enabledState);
    fields.Required("disabledState", _disabledState);
    fields.Required("indicator", _indicator);
    fields.Required("button", _button);
}

void HandTabButton::ToggleState(bool enabled) {
    _enabledState->SetActive(enabled);
    _disabledState->SetActive(!enabled);
}

void HandTabButton::ToggleIndicator(bool state) {
    _indicator->SetActive(state);
}

// Tab ------------------------------------------------------------------------------------------------------------

void HandTab::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("scrollCenter", _scrollCenter);
    fields.Required("scrollContent", _scrollContent);
    fields.Required("scrollRect", _scrollRect);
    fields.Required("items", _items);
    fields.Check(!_items.empty(), "a tab lists at least one hand");
}

void HandTab::SetHandType(HandType type) {
    // A tab still on its default left side returns here when told to be left, so its items hear of
    // the side from `Initialize` instead.
    if (_handType == type)
        return;
    _handType = type;
    for (const engine::Ref<HandItem>& item : _items)
        item->SetHandType(type);
    // A hidden tab can skip the pass, since `Toggle(true)` makes one when it comes on.
    if (Owner().IsActiveInHierarchy())
        UpdateItemsState();
}

void HandTab::Initialize() {
    // With the signals bound twice, one press on a merged hand would spend two Vovodos.
    if (_initialized)
        return;
    _initialized = true;
    _button->OnClick().AddListener(this, [this] { Toggle(true); });
    for (const engine::Ref<HandItem>& item : _items) {
        item->SetHandType(_handType);
        item->Select.Subscribe(this, [this](HandItem* chosen) { SelectItem(*chosen); });
        item->SelectForAd.Subscribe(this, [this](HandItem* chosen) { SelectItemForAd(*chosen); });
        item->SelectForVovodo.Subscribe(this, [this](HandItem* chosen) { SelectItemForVovodo(*chosen); });
    }
    UpdateItemsState();
}

void HandTab::OnEnable() {
    _vovodoChangedEventSub.Dispose();
    // Lives only while the tab is enabled: a hidden list is not revised on each change of the
    // count and catches up when `Toggle` switches it on.
    _vovodoChangedEventSub = Hub::ZuvadarChanged.Subscribe(this, [this](int64_t) { UpdateItemsState(); });
}

void HandTab::OnDisable() {
    _vovodoChangedEventSub.Dispose();
    // A scroll cut short by the tab going away leaves the list where it was and free to be dragged; its callback
    // belongs to a step that is over.
    if (_scrollTween.IsActive()) {
        _scrollTween.Kill();
        _scrollCallback = nullptr;
        _scrollRect->SetEnabled(true);
    }
}

void HandTab::Toggle(bool state) {
    Owner().SetActive(state);
    ToggleButtonState(state);
    if (!state)
        return;
    UpdateItemsState();
    ResetScrollContentPos();
    // Published last, so a listener finds the items revised and the list at its start.
    Activated.Publish(this);
}

void HandTab::ToggleButtonState(bool state) {
    _button->ToggleState(state);
    // The header of a tab that is on takes no press, so the tab cannot be switched on twice and
    // lose its scroll position.
    _button->SetInteractable(!state);
}

void HandTab::ReviseIndicatorsStates() {
    bool anyNew = false;
    for (const engine::Ref<HandItem>& item : _items) {
        // Every item is visited, with no early stop, because each needs its own mark set or
        // cleared. With only the second of three hands new, the marks go off, on, off and the
        // header's goes on.
        const bool isNew = HandsManager::IsNewHand(item->HandId());
        item->ToggleIndicator(isNew);
        anyNew = anyNew || isNew;
    }
    _button->ToggleIndicator(anyNew);
}

bool HandTab::HasNewHands() const {
    return std::any_of(_items.begin(), _items.end(),
                       [](const engine::Ref<HandItem>& item) { return HandsManager::IsNewHand(item->HandId()); });
}

std::string HandTab::SelectedHandId() const {
    const foundation::SavedString& id =
        _handType == HandType::Right ? PlayerProfile::SelectedRightHandId() : PlayerProfile::SelectedLeftHandId();
    // A side without a record reads as an empty id, which the callers take as no hand worn and
    // never compare with an item's id.
    return id.value_or("");
}

void HandTab::UpdateItemsState() {
    // Cleared first: when the worn hand is not in this tab's list, no item may stay behind as the
    // selected one.
    _selectedItem.Reset();
    const std::string selected = SelectedHandId();
    for (const engine::Ref<HandItem>& item : _items) {
        SetItemState(*item);
        if (!selected.empty() && item->HandId() == selected)
            _selectedItem = item;
    }
}

void HandTab::SetItemState(HandItem& item) {
    // The order settles the cases where several tests hold. A worn merged hand is `Selected`
    // before its price is looked at. A merged hand not worn or owned is `AvailableForVovodo` with
    // a count of 2; with 0 it falls through to `AvailableForAd`, whose test does not look at the
    // count.
    if (IsSelected(item))
        item.SetState(UIItemState::Selected);
    else if (IsAvailable(item))
        item.SetState(UIItemState::Available);
    else if (IsAvailableForVovodo(item))
        item.SetState(UIItemState::AvailableForVovodo);
    else if (IsAvailableForAd(item))
        item.SetState(UIItemState::AvailableForAd);
    else
        item.SetState(UIItemState::Locked);
}

bool HandTab::IsSelected(const HandItem& item) const {
    const std::string selected = SelectedHandId();
    return !selected.empty() && item.HandId() == selected;
}

bool HandTab::IsAvailable(const HandItem& item) {
    return HandsManager::IsUnlockedHand(item.HandId());
}

bool HandTab::IsAvailableForVovodo(const HandItem& item) {
    return HandsManager::IsMergedHand(item.HandId()) && PlayerProfile::Zuvadar() > 0;
}

bool HandTab::IsAvailableForAd(const HandItem& item) {
    return HandsManager::IsMergedHand(item.HandId());
}

void HandTab::SelectItem(HandItem& item) {
    // The hand chosen before shows as one to choose again, even a merged one, which stays this side's to wear until
    // the next level's load; the tab's next switch-on or a change of the Vovodo count revises it.
    if (HandItem* previous = _selectedItem.TryGet())
        previous->SetState(UIItemState::Available);
    _selectedItem = &item;
    // Comes after the previous item's change, so choosing the same item again ends in `Selected`
    // and not in `Available`.
    item.SetState(UIItemState::Selected);
    ChooseHand(item.HandId());
}

void HandTab::SelectItemForVovodo(HandItem& item) {
    // Expects a count above zero, which `IsAvailableForVovodo` tests when the item gets its state.
    // Spending comes before the choice, so the looks that `SelectItem` sets are laid over any pass
    // the new count sets off here. From a count of 1 it goes to 0, and a pass then offers the
    // other merged hands for a video.
    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() - 1);
    Hub::ForceRefreshZuvadar.Publish();
    SelectItem(item);
}

void HandTab::SelectItemForAd(HandItem& item) {
    // Kept in a member because the reward arrives later and names no item.
    _selectForAdItem = &item;
    StartRoutine(ShowAdWithDelay(kAdRequestDelay));
}

engine::Routine HandTab::ShowAdWithDelay(float delay) {
    co_await engine::Seconds(delay);
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = foundation::RVShowReason::UseSuperHand;
    // The advertisement layer may answer after the tab is gone: the reference then tests false and the reward is
    // dropped. A closed or failed video changes nothing.
    engine::Ref<HandTab> self(this);
    request.OnAdRewarded = [self] {
        if (HandTab* tab = self.TryGet())
            tab->OnRewardedVideoAdRewarded();
    };
    Hub::ShowRewardedVideo.Publish(request);
}

void HandTab::OnRewardedVideoAdRewarded() {
    if (HandItem* item = _selectForAdItem.TryGet())
        SelectItem(*item);
}

void HandTab::ChooseHand(std::string_view id) {
    if (_handType == HandType::Right)
        HandsManager::SelectRightHand(id);
    else
        HandsManager::SelectLeftHand(id);
}

void HandTab::ResetScrollContentPos() {
    // Stopped first, as speed left from a drag would carry the content away from its start again.
    _scrollRect->StopMovement();
    _scrollContent->SetAnchoredPosition({0, 0});
}

HandItem* HandTab::GetItemById(std::string_view handId) const {
    for (const engine::Ref<HandItem>& item : _items) {
        if (item->HandId() == handId)
            return item.TryGet();
    }
    return nullptr;
}

void HandTab::ToggleScrolling(bool state) {
    // Takes away only the vertical movement and leaves the component's enabled flag alone, so the
    // end of a `ScrollToItem` does not release a list held still here.
    _scrollRect->SetVertical(state);
    if (!state)
        _scrollRect->StopMovement();
}

void HandTab::ScrollToItem(std::string_view handId, float duration, std::function<void()> callback) {
    // The old move must end before its callback is replaced; otherwise two tweens would pull at
    // the content and the end of the first would run the new callback early.
    _scrollTween.Kill();
    _scrollCallback = std::move(callback);
    engine::ScrollRect& scroll = *_scrollRect;
    scroll.StopMovement();
    scroll.SetEnabled(false);
    HandItem* item = GetItemById(handId);
    engine::RectTransform& content = *_scrollContent;
    engine::RectTransform* space = content.ParentRectTransform();
    // `FinishScroll` also undoes the `SetEnabled(false)` above, so this way out does not leave the
    // list dead.
    if (!item || !space) {
        FinishScroll();
        return;
    }
    // Positions are those of the layout as it stands now, even right after the tab was switched on.
    engine::LayoutRebuilder::RebuildDirty();
    // Both points are brought into the space of the content's parent, where the content itself
    // moves, so their difference can be added to its anchored position.
    const engine::Vec2 itemPoint = space->CanvasToLocal(item->RectTransform().CanvasRect().Center());
    const engine::Vec2 centerPoint = space->CanvasToLocal(_scrollCenter->CanvasRect().Center());
    // The list scrolls up and down only, and no further than its content reaches: past its edge it would spring
    // back once it can be dragged again, taking the item from under a marker placed over it.
    const engine::Rect bounds = scroll.ContentBounds();
    const engine::Rect view = scroll.ViewBounds();
    // The two shifts that bring the upper edges and the lower edges of content and view together.
    // With a view from 0 to 400 and content from -600 to 400 they are 0 and 600: an item at -100
    // moves by 300 to the centre at 200, while one at -550 would need 750 and gets 600.
    const float lowest = view.Max().y - bounds.Max().y;
    const float highest = view.Min().y - bounds.Min().y;
    // Content shorter than the view turns the two limits round: from 300 to 400 in the same view
    // they are 0 and -300. `std::clamp` needs its lower bound first, hence the min and max.
    const float shift = std::clamp(centerPoint.y - itemPoint.y, std::min(lowest, highest), std::max(lowest, highest));
    const engine::Vec2 target = content.AnchoredPosition() + engine::Vec2(0, shift);
    // The tween's functions hold this reference and not the raw pointer, so content destroyed
    // during the move is read as zero and no longer written.
    engine::Ref<engine::RectTransform> moved(&content);
    _scrollTween = engine::Tweens::AnchoredPosition(
                       &content, [moved] { return moved ? moved->AnchoredPosition() : engine::Vec2(0); },
                       [moved](const engine::Vec2& position) {
                           if (moved)
                               moved->SetAnchoredPosition(position);
                       },
                       target, duration)
                       .SetEase(engine::Ease::OutQuad)
                       .OnComplete(this, [this] { FinishScroll(); });
}

void HandTab::FinishScroll() {
    // Enabled before the callback runs, since the callback may start another scroll, which has to
    // find its own `SetEnabled(false)` left in force.
    _scrollRect->SetEnabled(true);
    std::function<void()> callback = std::move(_scrollCallback);
    // Cleared before the call, so a callback set by a nested `ScrollToItem` is not wiped
    // afterwards. The move alone does not promise an empty `std::function`.
    _scrollCallback = nullptr;
    if (callback)
        callback();
}

}  // namespace metagame
