/*
 * Changes the hand sets and the two slots in the player record and then publishes what changed on
 * the Hub. The manager listens to its own slot events to remember, for each slot, the last
 * unlocked hand that was replaced. A hand can be selected without being unlocked; when a level has
 * loaded, such a slot goes back to the remembered hand. Creation therefore repairs the default and
 * previous hands before it subscribes to anything.
 */
#include "foundation/profile/hands_manager.h"

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {

std::string SelectedId(HandSlot slot) {
    const SavedString& id =
        slot == HandSlot::Left ? PlayerProfile::SelectedLeftHandId() : PlayerProfile::SelectedRightHandId();
    return id.value_or("");
}

const SavedString& PreviousId(HandSlot slot) {
    return slot == HandSlot::Left ? PlayerProfile::PreviousLeftHandId() : PlayerProfile::PreviousRightHandId();
}

void SetPreviousId(HandSlot slot, const std::string& id) {
    if (slot == HandSlot::Left)
        PlayerProfile::SetPreviousLeftHandId(id);
    else
        PlayerProfile::SetPreviousRightHandId(id);
}

// The set orders plain strings and has no lookup by string_view, so the id is copied into a string
// first.
bool Contains(const std::set<std::string>& ids, std::string_view id) {
    return ids.find(std::string(id)) != ids.end();
}

}  // namespace

void HandsManager::Describe(engine::Fields& fields) {
    fields.Required("handsList", _handsList);
    fields.Required("defaultLeftHand", _defaultLeftHand);
    fields.Required("defaultRightHand", _defaultRightHand);
}

void HandsManager::UnlockHand(std::string_view id) {
    // An unlocked hand is left alone, so a repeated call neither brings back its "new" mark nor
    // publishes again.
    if (IsUnlockedHand(id))
        return;
    PlayerProfile::UnlockedHandIds().insert(std::string(id));
    if (!IsSelectedHand(id))
        PlayerProfile::NewHandsIds().insert(std::string(id));
    Hub::HandUnlocked.Publish(std::string(id));
}

void HandsManager::SelectLeftHand(std::string_view id) {
    SelectHand(HandSlot::Left, id);
}

void HandsManager::SelectRightHand(std::string_view id) {
    SelectHand(HandSlot::Right, id);
}

void HandsManager::SelectHand(HandSlot slot, std::string_view id) {
    const SavedString& before =
        slot == HandSlot::Left ? PlayerProfile::SelectedLeftHandId() : PlayerProfile::SelectedRightHandId();
    // Compared before the setters run, since `before` may refer to the very value they overwrite.
    bool changed = before != std::string(id);
    if (slot == HandSlot::Left)
        PlayerProfile::SetSelectedLeftHandId(std::string(id));
    else
        PlayerProfile::SetSelectedRightHandId(std::string(id));
    // Done ahead of the early return, so choosing the hand already held still clears its mark.
    PlayerProfile::NewHandsIds().erase(std::string(id));
    if (!changed)
        return;
    if (slot == HandSlot::Left)
        Hub::LeftHandChanged.Publish(std::string(id));
    else
        Hub::RightHandChanged.Publish(std::string(id));
}

// The first merge of a hand also marks the free combination as used; merging does not add the hand
// to the unlocked ones.
void HandsManager::MergeHand(std::string_view id) {
    if (IsMergedHand(id))
        return;
    PlayerProfile::SetFreeCombinationUsed(true);
    PlayerProfile::MergedHandsIds().insert(std::string(id));
    Hub::HandMerged.Publish(std::string(id));
}

bool HandsManager::IsUnlockedHand(std::string_view id) {
    return Contains(PlayerProfile::UnlockedHandIds(), id);
}

bool HandsManager::IsMergedHand(std::string_view id) {
    return Contains(PlayerProfile::MergedHandsIds(), id);
}

bool HandsManager::IsNewHand(std::string_view id) {
    return Contains(PlayerProfile::NewHandsIds(), id);
}

bool HandsManager::IsSelectedHand(std::string_view id) {
    return PlayerProfile::SelectedLeftHandId() == std::string(id) ||
           PlayerProfile::SelectedRightHandId() == std::string(id);
}

bool HandsManager::HasNewHands() {
    return !PlayerProfile::NewHandsIds().empty();
}

engine::Ref<HandConfig> HandsManager::GetHandConfig(std::string_view id) const {
    return _handsList ? _handsList->GetConfigById(id) : engine::Ref<HandConfig>();
}

// A saved id that has no configuration falls back to the slot's default, but the record itself is
// not corrected here.
engine::Ref<HandConfig> HandsManager::SelectedHandConfig(HandSlot slot) const {
    engine::Ref<HandConfig> config = GetHandConfig(SelectedId(slot));
    return config ? config : DefaultHand(slot);
}

void HandsManager::OnCreate() {
    CheckDefaultHands();
    CheckPreviousHands();
    // Read after the repairs, so that the first slot change compares against the hand the slot
    // really holds.
    _lastLeftHandId = SelectedId(HandSlot::Left);
    _lastRightHandId = SelectedId(HandSlot::Right);
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string& id) { OnSlotChanged(HandSlot::Left, id); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string& id) { OnSlotChanged(HandSlot::Right, id); });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const LevelMetaData&) { OnLevelLoaded(); });
    Hub::LevelStarted.Subscribe(this, [this] { OnLevelStarted(); });
    Hub::LevelComplete.Subscribe(this, [this] { OnLevelComplete(); });
}

// Runs only while no hand is unlocked. UnlockHand marks a hand as new if neither slot holds it,
// and the select that follows clears the mark, so the starting hands do not show up as new.
void HandsManager::CheckDefaultHands() {
    if (!PlayerProfile::UnlockedHandIds().empty())
        return;
    UnlockHand(_defaultLeftHand->Id());
    SelectLeftHand(_defaultLeftHand->Id());
    UnlockHand(_defaultRightHand->Id());
    SelectRightHand(_defaultRightHand->Id());
}

void HandsManager::CheckPreviousHands() {
    for (HandSlot slot : {HandSlot::Right, HandSlot::Left}) {
        const SavedString& previous = PreviousId(slot);
        // A previous hand has to be unlocked, because OnLevelLoaded puts it back into the slot
        // without checking it again.
        if (!previous || previous->empty() || !IsUnlockedHand(*previous))
            SetPreviousId(slot, DefaultHand(slot)->Id());
    }
}

// The event arrives after the record has changed and carries only the new id, so the replaced hand
// is known only from the `_last` fields. Replacing unlocked A with B saves A; replacing B with a
// locked C saves B; going from C back to B saves nothing, and B stays the previous hand.
void HandsManager::OnSlotChanged(HandSlot slot, const std::string& id) {
    std::string& last = slot == HandSlot::Left ? _lastLeftHandId : _lastRightHandId;
    if (IsUnlockedHand(last))
        SetPreviousId(slot, last);
    last = id;
}

void HandsManager::OnLevelLoaded() {
    for (HandSlot slot : {HandSlot::Left, HandSlot::Right}) {
        // value_or returns a copy, so the id passed on stays valid while the change event updates
        // the record.
        if (!IsUnlockedHand(SelectedId(slot)))
            SelectHand(slot, PreviousId(slot).value_or(DefaultHand(slot)->Id()));
    }
    Hub::MergedHandsLocked.Publish();
}

void HandsManager::OnLevelStarted() {
    std::string left = SelectedId(HandSlot::Left);
    std::string right = SelectedId(HandSlot::Right);
    if (IsMergedHand(left))
        Hub::TrackMergedHandUsage.Publish(left);
    // The same merged hand in both slots is reported once.
    if (IsMergedHand(right) && right != left)
        Hub::TrackMergedHandUsage.Publish(right);
}

void HandsManager::OnLevelComplete() {
    // A saved id without a configuration (a hand removed from the game) counts as its slot's default hand.
    bool leftCommon = !SelectedHandConfig(HandSlot::Left)->IsSuper();
    bool rightCommon = !SelectedHandConfig(HandSlot::Right)->IsSuper();
    if (leftCommon && rightCommon) {
        // Each level finished with two common hands takes one off the countdown, for example 3 to
        // 2, and nothing here stops it at zero. A super hand in either slot sets it back to the
        // configured number instead.
        PlayerProfile::SetLevelsToOfferSuperpower(PlayerProfile::LevelsToOfferSuperpower() - 1);
        return;
    }
    PlayerProfile::SetLevelsToOfferSuperpower(
        static_cast<int32_t>(CustomRemoteConfigValues::levels_to_offer_superpower()));
}

}  // namespace foundation
