/*
 * Shows what the level earned and lets the player take it as it is or multiplied, by watching a
 * video or, for a VIP, for free. Show resets the state of the showing and picks the buttons from
 * the reward and the VIP status. Each way out passes through TakeAnswer, so a showing is answered
 * once. A positive reward then starts the coin flight, and the stage completes when that flight
 * ends; a showing without one completes at once. A VIP purchase made meanwhile swaps the video
 * button for the free one.
 */
#include "screens/results/scores_stage.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/player/stats_tracker.h"
#include "screens/screen_seams.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

namespace {
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.TryGet())
        live->Owner().SetActive(shown);
}

/// Only a store brings the VIP offer; without its popup the button that opens it stays hidden.
bool VipOfferAvailable() {
    engine::Ref<foundation::UIManager> ui = foundation::UIManager::Instance();
    foundation::UIPopup* popup = ui ? ui->GetPopup(foundation::PopupNames::VipOfferPopup) : nullptr;
    // The cast of a null pointer gives null, so a missing manager, a missing popup and a popup
    // without the VIP interface all count as no offer.
    return dynamic_cast<foundation::IVipOfferPopup*>(popup) != nullptr;
}
}  // namespace

void ScoresStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Optional("continueBtnDelay", _continueBtnDelay);
    fields.Optional("levelText", _levelText);
    fields.Required("coinsText", _coinsText);
    fields.Required("continueBtn", _continueBtn);
    fields.Required("noThanksBtn", _noThanksBtn);
    fields.Required("flightCoinFX", _flightCoinFX);
    fields.Required("multiplierView", _multiplierView);
    fields.Required("multiplierPlacement", _multiplierPlacement);
    fields.Optional("rewardValueTexts", _rewardValueTexts);
    fields.Required("vipImproveBtn", _vipImproveBtn);
    fields.Required("freeRewardBtn", _freeRewardBtn);
    fields.Optional("vipImproveAnimDuration", _vipImproveAnimDuration);
    fields.Check(_continueBtnDelay >= 0, "continueBtnDelay may not be negative");
    fields.Check(_vipImproveAnimDuration >= 0, "vipImproveAnimDuration may not be negative");
}

// Rounds to the nearest whole number; in the default rounding mode halves go to the even
// neighbour. A multiplier of 2.5 turns 3 into 8 (from 7.5) and 5 into 12 (from 12.5).
int32_t ScoresStage::MultipliedReward(float multiplier, int64_t base) {
    return static_cast<int32_t>(std::nearbyint(multiplier * static_cast<float>(base)));
}

void ScoresStage::Initialize() {
    RewardPlacement& placement = *_multiplierPlacement;
    placement.AdShow.Subscribe(this, [this] {
        _multiplierView->Pause();
        // The multiplier is fixed as the video starts, so a reward that arrives after AdClosed has
        // set the needle moving again still pays the value seen at the press.
        CacheRewardMultiplier();
        // One video at a time: a second press while this one runs would only replace its request.
        _multiplierPlacement->SetInteractable(false);
    });
    placement.AdShowFailed.Subscribe(this, [this] { OnAdFinished(); });
    placement.AdClosed.Subscribe(this, [this] { OnAdFinished(); });
    placement.ReceiveReward.Subscribe(this, [this] { ReceiveSoftCurrencyReward(); });
    _flightCoinFX->Complete.Subscribe(this, [this] { OnFlightComplete(); });
    _continueBtn->OnClick().AddListener(this, [this] { Continue(); });
    _noThanksBtn->OnClick().AddListener(this, [this] { Continue(); });
    _vipImproveBtn->OnClick().AddListener(this, [this] { OnVipImproveBtnCicked(); });
    _freeRewardBtn->OnClick().AddListener(this, [this] { OnFreeRewardBtnClicked(); });
}

void ScoresStage::Show() {
    ScreenStage::Show();
    engine::Ref<gameplay::StatsTracker> stats = gameplay::StatsTracker::Instance();
    if (engine::Text* text = _levelText.TryGet(); text && stats)
        text->SetText(fmt::format("LEVEL {0}", stats->RuntimePassedLevelMetaData.VisualLevelIndex + 1));
    _answered = false;
    _awaitingFlight = false;
    _rewardMultiplierCached = false;
    // Without a tracker the reward counts as zero. It has to be set before EnableNecessaryButtons,
    // which chooses the buttons by it.
    _levelReward = stats ? stats->CollectedSoftCurrency : 0;
    _coinsText->SetText(fmt::format("+{0}", _levelReward));
    EnableNecessaryButtons();
}

// Keeps the offered amounts in step with the moving needle.
void ScoresStage::OnUpdate() {
    if (_levelReward > 0)
        SetRewardValueText(_multiplierView->GetCurrentMultiplier());
}

void ScoresStage::SetRewardValueText(float multiplier) {
    const std::string text = fmt::format("{0}", MultipliedReward(multiplier, _levelReward));
    for (const engine::Ref<engine::Text>& value : _rewardValueTexts) {
        if (engine::Text* live = value.TryGet())
            live->SetText(text);
    }
}

void ScoresStage::HideAllButtons() {
    // Ends the wait for the no-thanks button, which would otherwise appear after the rest had been
    // hidden.
    StopAllRoutines();
    // A swap still under way is finished first, so that its last step cannot bring a button back.
    if (engine::RectTransform* current = _multiplierPlacement->CurrentButtonTransform())
        engine::Tweens::Kill(&current->Owner(), true);
    // Comes after the kill above, since finishing the swap can switch the free button on and start
    // its own growth.
    engine::Tweens::Kill(&_freeRewardBtn->Owner(), true);
    _multiplierView->Hide();
    _multiplierPlacement->Hide();
    SetShown(_continueBtn, false);
    SetShown(_noThanksBtn, false);
    SetShown(_vipImproveBtn, false);
    SetShown(_freeRewardBtn, false);
}

void ScoresStage::EnableNecessaryButtons() {
    HideAllButtons();
    // With nothing to multiply, a plain continue button is the only one offered.
    if (_levelReward <= 0) {
        SetShown(_continueBtn, true);
        return;
    }
    _multiplierView->Show();
    SetRewardValueText(_multiplierView->GetCurrentMultiplier());
    if (VipStatus::IsVipEnabled()) {
        // The swap starts this button at zero height, so showing it directly has to set the full
        // scale.
        _freeRewardBtn->Owner().SetLocalScale({1, 1, 1});
        SetShown(_freeRewardBtn, true);
        return;
    }
    _multiplierPlacement->SetInteractable(true);
    _multiplierPlacement->Show();
    SetShown(_vipImproveBtn, VipOfferAvailable());
    StartRoutine(ShowNoThanksAfterDelay());
}

engine::Routine ScoresStage::ShowNoThanksAfterDelay() {
    co_await engine::Seconds(_continueBtnDelay);
    SetShown(_noThanksBtn, true);
}

void ScoresStage::CacheRewardMultiplier() {
    _rewardMultiplier = _multiplierView->GetCurrentMultiplier();
    _rewardMultiplierCached = true;
}

void ScoresStage::OnAdFinished() {
    _multiplierPlacement->SetInteractable(true);
    // After the answer the needle stays where it stopped.
    if (!_answered && IsActiveAndEnabled())
        _multiplierView->Play();
}

// The first caller gets true and later ones false until the next Show. An inactive stage refuses
// without using the answer up.
bool ScoresStage::TakeAnswer() {
    if (_answered || !IsActiveAndEnabled())
        return false;
    _answered = true;
    return true;
}

void ScoresStage::ReceiveSoftCurrencyReward() {
    if (!TakeAnswer())
        return;
    _multiplierView->Pause();
    // The free button plays no video, so the multiplier may not be cached yet; it is then read
    // from the paused needle.
    if (!_rewardMultiplierCached)
        CacheRewardMultiplier();
    const int32_t reward = MultipliedReward(_rewardMultiplier, _levelReward);
    // Only the difference is added, as the level's own reward is taken to be in the balance
    // already: a reward of 40 at a multiplier of 3 makes 120 and raises the balance by 80.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + reward - _levelReward);
    _coinsText->SetText(fmt::format("+{0}", reward));
    HideAllButtons();
    PlayFlightCoinFX(reward);
}

void ScoresStage::OnFreeRewardBtnClicked() {
    ReceiveSoftCurrencyReward();
}

void ScoresStage::Continue() {
    if (!TakeAnswer())
        return;
    HideAllButtons();
    if (_levelReward <= 0) {
        Complete();
        return;
    }
    // The plain reward flies without a change to the balance here.
    PlayFlightCoinFX(_levelReward);
}

void ScoresStage::PlayFlightCoinFX(int64_t reward) {
    // Set before the animation starts, so that even a completion raised during that call is
    // recognised as this showing's own.
    _awaitingFlight = true;
    _flightCoinFX->DoAnimation();
    Hub::AnimateSoftCurrencyToProfile.Publish(reward);
}

// Reading and clearing the flag in one step keeps a repeated signal from completing the stage
// twice.
void ScoresStage::OnFlightComplete() {
    // The flight may serve others too; only the burst this showing started ends it.
    if (!std::exchange(_awaitingFlight, false))
        return;
    Complete();
}

void ScoresStage::OnVipImproveBtnCicked() {
    engine::Ref<foundation::UIManager> ui = foundation::UIManager::Instance();
    if (!ui)
        return;
    // The popup's callback may run after the stage is gone, so it holds a reference it can test
    // instead of a bare this.
    engine::Ref<ScoresStage> self(this);
    ui->ShowVipOfferPopup(foundation::EVipOfferPopupPlacement::NotSpecified, nullptr, [self] {
        ScoresStage* stage = self.TryGet();
        // A purchase that completes after the showing's answer changes nothing on it.
        if (!stage || stage->_answered || !stage->IsActiveAndEnabled())
            return;
        SetShown(stage->_vipImproveBtn, false);
        stage->ChangeToFreeRewardBtnAnimated();
    });
}

void ScoresStage::ChangeToFreeRewardBtnAnimated() {
    StopAllRoutines();
    SetShown(_noThanksBtn, false);
    _multiplierPlacement->SetInteractable(false);
    SetShown(_freeRewardBtn, false);
    engine::RectTransform* current = _multiplierPlacement->CurrentButtonTransform();
    // With no current button there is nothing to flatten, so the free button appears at once.
    if (!current) {
        _multiplierPlacement->Hide();
        SetShown(_freeRewardBtn, true);
        return;
    }
    const float half = _vipImproveAnimDuration / 2;
    engine::SceneObject& rewardButton = current->Owner();
    // Read before the tween shrinks the button, so that the callback can restore this scale.
    const engine::Vec3 shown = rewardButton.LocalScale();
    // Owned by the video button, which is how HideAllButtons finds the swap and finishes it.
    engine::Sequence swap = engine::Tweens::CreateSequence(&rewardButton);
    swap.Append(engine::Tweens::Scale(rewardButton, {shown.x, 0, shown.z}, half));
    swap.AppendCallback(this, [this, hidden = engine::Ref<engine::SceneObject>(&rewardButton), shown, half] {
        _multiplierPlacement->Hide();
        // The hidden button gets its full height back for the next showing.
        if (engine::SceneObject* button = hidden.TryGet())
            button->SetLocalScale(shown);
        engine::SceneObject& freeButton = _freeRewardBtn->Owner();
        freeButton.SetLocalScale({1, 0, 1});
        freeButton.SetActive(true);
        // This growth is a separate tween on the free button, outside the sequence, so
        // HideAllButtons has to kill it by that button.
        engine::Tweens::Scale(freeButton, {1, 1, 1}, half);
    });
}

}  // namespace screens
