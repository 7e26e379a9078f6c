/*
 * Runs the offer of a merged hand from the moment it is opened to its single answer. Show picks a
 * random hand and starts a routine that reveals the panel after a delay, with the reject button
 * following later. Accepting, rejecting, a level load and a replacing Show all end in Close, which
 * stops the routines, resets the panel and decides whether the stored callback runs. The active
 * flag is the guard they share: once it is down, late rewards and presses do nothing.
 */
#include "screens/merge_hand_offer.h"

#include <utility>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/config/game_settings.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

namespace {

/// A selected id that names no hand (or a game without the hands manager) counts as a common hand.
bool IsSuperHand(const foundation::SavedString& id) {
    engine::Ref<HandsManager> manager = HandsManager::Instance();
    if (!manager || !id)
        return false;
    engine::Ref<foundation::HandConfig> config = manager->GetHandConfig(*id);
    return config && config->IsSuper();
}

}  // namespace

void MergeHandOfferUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("acceptPlacement", _acceptPlacement);
    fields.Required("rejectBtn", _rejectBtn);
    fields.Optional("popupBackPrefab", _popupBackPrefab);
    fields.Required("handsCratConfig", _handsCratConfig);
    fields.Optional("twoHandsPreview", _twoHandsPreview);
    fields.Optional("handNameText", _handNameText);
    fields.Optional("showDelay", _showDelay);
    fields.Optional("rejectBtnDelay", _rejectBtnDelay);
    fields.Optional("animDuration", _animDuration);
    // Zero passes the check for each of the three times.
    fields.Check(_showDelay >= 0 && _rejectBtnDelay >= 0 && _animDuration >= 0, "the delays must not be negative");
}

void MergeHandOfferUI::OnCreate() {
    _root->SetActive(false);
    _acceptPlacement->ReceiveReward.Subscribe(this, [this] { Accept(); });
    // While a video plays the offer waits for its answer; a tap on the reject button then would take a second one.
    _acceptPlacement->AdShow.Subscribe(this, [this] { SetAnswering(true); });
    _acceptPlacement->AdClosed.Subscribe(this, [this] { SetAnswering(false); });
    _acceptPlacement->AdShowFailed.Subscribe(this, [this] { SetAnswering(false); });
    _rejectBtn->OnClick().AddListener(this, [this] { Reject(); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        // Raised before closing and lowered when the load completes, so a Hide in between discards
        // the callback.
        _levelLoading = true;
        Close(false);
    });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { _levelLoading = false; });
}

bool MergeHandOfferUI::ShoudBeShow() const {
    // The visual index counts from zero and the setting is compared with index + 1: for an unlock
    // level of 10, index 9 passes and index 8 does not.
    if (PlayerProfile::VisualLevelIndex() + 1 < foundation::SettingsManager::LevelToUnlockCraftLab())
        return false;
    if (!_handsCratConfig->HasLockedAvailableCombination())
        return false;
    if (IsSuperHand(PlayerProfile::SelectedLeftHandId()) || IsSuperHand(PlayerProfile::SelectedRightHandId()))
        return false;
    // The countdown is only read here, so asking whether the offer is due does not change it. Zero
    // and negative values both count as due.
    return PlayerProfile::LevelsToOfferSuperpower() <= 0;
}

void MergeHandOfferUI::Show(std::function<void()> callback) {
    // An offer still open is replaced, and its callback is dropped without running.
    if (_isActive)
        Close(false);
    // Has to be set before the empty-hand path below, since Close returns at once while the flag
    // is down and the callback would never run.
    _isActive = true;
    _callback = std::move(callback);
    ChooseMergingHand();
    if (_mergingHandId.empty()) {
        // Nothing can be merged (the offer was not due): the level must still start.
        engine::Log::Error("MergeHandOfferUI:: No hands to merge!");
        Close(true);
        return;
    }
    StartRoutine(ShowAfterDelay());
}

void MergeHandOfferUI::ChooseMergingHand() {
    _buffer.clear();
    for (const foundation::HandCraftRecipe& recipe : _handsCratConfig->AllRecipes()) {
        // A hand that several recipes make enters the buffer once for each available recipe, which
        // raises its chance: with entries A, A and B, A has two chances in three.
        if (foundation::HandsCraftConfig::IsAvailable(recipe) && !HandsManager::IsMergedHand(recipe.ResultHand->Id()))
            _buffer.push_back(recipe.ResultHand->Id());
    }
    _mergingHandId.clear();
    if (!_buffer.empty())
        _mergingHandId = _buffer[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_buffer.size())))];
}

engine::Routine MergeHandOfferUI::ShowAfterDelay() {
    co_await engine::Seconds(_showDelay);
    _root->SetActive(true);
    // Comes before the animation, because it creates the back object that PlayShowAnimation scales
    // together with the panel.
    ShowPreview();
    ShowButtonsWithDelay();
    PlayShowAnimation();
}

foundation::ITwoHandsView* MergeHandOfferUI::Preview() {
    // An assigned preview is used as it is. Otherwise the shared one is looked up on first need
    // and remembered, and the result is null when neither exists.
    if (!_twoHandsPreview) {
        engine::Ref<foundation::UIReferences> references = foundation::UIReferences::Instance();
        if (references)
            _twoHandsPreview = references->SuperHandsPreview();
    }
    return _twoHandsPreview.TryGet();
}

void MergeHandOfferUI::ShowPreview() {
    foundation::ITwoHandsView* preview = Preview();
    if (!preview) {
        // The offer still answers without its picture, so the level can start.
        engine::Log::Error("MergeHandOfferUI:: the scene has no two-hands preview");
        return;
    }
    preview->Toggle(true);
    preview->ToggleBackgroundImage(false);
    // The same id goes to both sides, matching Accept, which selects the merged hand left and
    // right.
    preview->ChooseHands(_mergingHandId, _mergingHandId);
    if (const engine::Template* back = _popupBackPrefab.TryGet())
        _popupBack = &preview->AddObjectToBackground(*back);
    if (engine::Text* name = _handNameText.TryGet()) {
        engine::Ref<HandsManager> manager = HandsManager::Instance();
        engine::Ref<foundation::HandConfig> config = manager ? manager->GetHandConfig(_mergingHandId) : nullptr;
        name->SetText(config ? config->Name() : std::string());
    }
}

void MergeHandOfferUI::ShowButtonsWithDelay() {
    // An earlier offer may have closed while its video was playing, which leaves both buttons
    // disabled, so each showing enables them again.
    SetAnswering(false);
    _acceptPlacement->Show();
    _rejectBtn->Owner().SetActive(false);
    // This delay starts once the panel is shown: with the defaults, the reject button appears 0.5
    // + 2 = 2.5 seconds after Show.
    StartRoutine(ShowRejectAfterDelay());
}

engine::Routine MergeHandOfferUI::ShowRejectAfterDelay() {
    co_await engine::Seconds(_rejectBtnDelay);
    _rejectBtn->Owner().SetActive(true);
}

void MergeHandOfferUI::PlayShowAnimation() {
    // Scaled in from nothing with the tweens' default ease; the back object behind the hands grows with the panel.
    for (engine::SceneObject* target : {_root.TryGet(), _popupBack.TryGet()}) {
        if (!target)
            continue;
        target->SetLocalScale(engine::Vec3(0));
        engine::Tweens::Scale(*target, 1.0f, _animDuration);
    }
}

void MergeHandOfferUI::SetAnswering(bool waitingForVideo) {
    _acceptPlacement->SetInteractable(!waitingForVideo);
    _rejectBtn->SetInteractable(!waitingForVideo);
}

void MergeHandOfferUI::Accept() {
    // A reward that comes after the offer closed (its level was left, or it was declined) buys nothing.
    if (!_isActive || _mergingHandId.empty())
        return;
    // Hide clears the member, and the copy keeps one id for all three calls. Hide comes last so
    // that the callback starts the level with the merged hand already in both slots.
    const std::string id = _mergingHandId;
    HandsManager::MergeHand(id);
    HandsManager::SelectLeftHand(id);
    HandsManager::SelectRightHand(id);
    Hide();
}

void MergeHandOfferUI::Reject() {
    if (!_isActive)
        return;
    // Closing first means the callback has already run when the interstitial is requested.
    Hide();
    Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void MergeHandOfferUI::Hide() {
    Close(true);
}

void MergeHandOfferUI::Close(bool runCallback) {
    if (!_isActive)
        return;
    // Lowered before anything else, so that a nested close returns at once and the callback may
    // open a new offer.
    _isActive = false;
    StopAllRoutines();
    // The scale tween has to be killed before the scale is set back to 1, or a close in
    // mid-animation would let it go on changing the panel.
    engine::Tweens::Kill(_root.TryGet());
    _root->SetActive(false);
    _root->SetLocalScale(engine::Vec3(1));
    if (foundation::ITwoHandsView* preview = Preview())
        preview->Toggle(false);
    _popupBack = {};
    _mergingHandId.clear();
    // One offer, one answer: the callback is given up here, so a later close cannot start the level again.
    std::function<void()> callback = std::exchange(_callback, nullptr);
    if (runCallback && !_levelLoading && callback)
        callback();
}

}  // namespace screens
