/*
 * Runs the journey popup and its lobby button on top of JourneyRewardsService, which answers what
 * is previous, current, future, available or collected. Initialize fills the rows and subscribes
 * to taps and hub events; later changes ask the service again and redraw, so the popup itself
 * remembers little more than whether it is initialized, shown or polling. While it is hidden,
 * UpdateState touches only the lobby button, and Show brings the rows up to date. When the
 * countdown runs out, OnSystemUpdate polls until the service reports a free reward or the end of
 * the journey.
 */
#include "metagame/rewards/views/journey_rewards_popup.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system_ext.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/views/journey_pass_store.h"

namespace metagame {

using foundation::Hub;
using foundation::PlayerProfile;

namespace {

/// A cell of a hand or skin reward must be the variant that knows what that reward turns into.
bool CellFits(const JourneyRewardItem* item, const JourneyRewardData& reward) {
    if (!item)
        return false;
    // The hand is tested first, so a reward with both flags needs the hand cell, which can itself
    // turn to a skin.
    if (reward.RandomHand)
        return dynamic_cast<const JourneyHandRewardItem*>(item) != nullptr;
    if (reward.RandomSkin)
        return dynamic_cast<const JourneySkinRewardItem*>(item) != nullptr;
    return true;
}

}  // namespace

void JourneyRewardsPopup::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("root", _root);
    fields.Required("openBtn", _openBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("buyJourneyPassBtn", _buyJourneyPassBtn);
    fields.Required("journeyPassCheckmark", _journeyPassCheckmark);
    fields.Required("rows", _rows);
    fields.Required("nextRewardTimer", _nextRewardTimer);
    fields.Required("scrollRect", _scrollRect);
    if (const JourneyRewardsConfig* config = _config.TryGet()) {
        // Rows take their rewards by index from both columns, so the shorter one sets the limit:
        // 30 free and 28 paid rewards allow 28 rows. SetupRows counts on this, as at() throws past
        // the end.
        const size_t rewards = std::min(config->FreeRewards().size(), config->PaidRewards().size());
        fields.Check(_rows.size() <= rewards, "rows outnumber the rewards of the journey's columns");
        for (size_t i = 0; i < _rows.size() && i < rewards; ++i) {
            const JourneyRewardRow* row = _rows[i].TryGet();
            fields.Check(row && CellFits(row->FreeRewardItemPointer(), config->FreeRewards()[i]) &&
                             CellFits(row->PaidRewardItemPointer(), config->PaidRewards()[i]),
                         "each row needs its two cells, a hand or skin cell where the reward is a random hand or skin");
        }
    }
}

void JourneyRewardsPopup::OnCreate() {
    UpdateOpenButtonState();
}

void JourneyRewardsPopup::Initialize(JourneyRewardsService& service) {
    if (_isInitialized) {
        engine::Log::Error("{}Initialized twice", LogPrefix());
        return;
    }
    _service = &service;
    // The end of the countdown is not taken as proof that a reward is due: it only starts the
    // polling, and the flag keeps a repeated expiry from starting it twice.
    _nextRewardTimer->TimerExpired.Subscribe(this, [this] {
        if (!_polling) {
            _polling = true;
            foundation::UpdateSystemExt::StartUpdate(this);
        }
    });
    // Must come before SetupRows, whose UpdateView needs what the cells create here.
    InitalizeItems();
    SetupRows();
    // Set before SetupButtons, because UpdateOpenButtonState hides the lobby button while this is
    // false.
    _isInitialized = true;
    SetupButtons();
    SubscribeToHubEvents();
    SubscribeToRowsEvents();
}

void JourneyRewardsPopup::InitalizeItems() {
    for (const engine::Ref<JourneyRewardRow>& row : _rows)
        row->Initialize();
}

void JourneyRewardsPopup::SetupRows() {
    const std::vector<JourneyRewardData>& free = _config->FreeRewards();
    const std::vector<JourneyRewardData>& paid = _config->PaidRewards();
    for (size_t i = 0; i < _rows.size(); ++i) {
        JourneyRewardRow& row = *_rows[i];
        // SetRowState reads the rewards stored here, and UpdateView then corrects the amount of
        // cells with a random reward.
        row.SetRewards(free.at(i), paid.at(i));
        SetRowState(row);
        row.UpdateView();
    }
}

void JourneyRewardsPopup::SetupButtons() {
    if (JourneyRewardsButton* open = _openBtn.TryGet())
        open->OnClick().AddListener(this, [this] { OnOpenBtnClicked(); });
    UpdateOpenButtonState();
    _closeBtn->OnClick().AddListener(this, [this] { OnCloseBtnClicked(); });
    _buyJourneyPassBtn->OnClick().AddListener(this, [this] { OnBuyJourneyPassBtnClicked(); });
    UpdateBuyJourneyPassBtnState();
}

void JourneyRewardsPopup::SubscribeToHubEvents() {
    Hub::AnyRewardCollected.Subscribe(this, [this] { UpdateState(); });
    Hub::JourneyRewardsReseted.Subscribe(this, [this] {
        UpdateState();
        ScrollToCurrentRewardRow();
    });
    // An unlock can use up what a hand or skin cell still offers, so icons and amounts are worked
    // out anew.
    Hub::SkinUnlocked.Subscribe(this, [this](const foundation::SkinData&) { UpdateItemsState(); });
    Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { UpdateItemsState(); });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { UpdateOpenButtonState(); });
    Hub::MoveTimeCheatUsed.Subscribe(this, [this](const foundation::TimeSpan&) { UpdateState(); });
}

void JourneyRewardsPopup::SubscribeToRowsEvents() {
    for (const engine::Ref<JourneyRewardRow>& row : _rows)
        row->Click.Subscribe(this, [this](JourneyRewardRow* clicked) { OnRowClicked(*clicked); });
}

bool JourneyRewardsPopup::HasJourneyPass() const {
    return PlayerProfile::JourneyRewardsProgress().HasJourneyPass;
}

void JourneyRewardsPopup::UpdateOpenButtonState() {
    JourneyRewardsButton* button = _openBtn.TryGet();
    if (!button)
        return;
    // The index plus 1 must exceed the limit: with a limit of 5, index 4 gives 5 and is not
    // enough, while index 5 gives 6 and passes. An activated journey skips the limit.
    const bool reached = PlayerProfile::JourneyRewardsProgress().Activated ||
                         static_cast<int64_t>(PlayerProfile::VisualLevelIndex()) + 1 >
                             foundation::CustomRemoteConfigValues::journey_rewards_show_after_level();
    // _isInitialized is tested first, since _service is null until Initialize sets it.
    const bool shown = _isInitialized && !_service->AllRewardsCollected() && reached;
    button->Owner().SetActive(shown);
    if (!shown)
        return;
    button->SetTimer(_service->GetNextRewardTimer(), _service->GetTimeToNextReward());
    button->SetIcon(GetNextRewardIcon());
}

void JourneyRewardsPopup::UpdateState() {
    UpdateOpenButtonState();
    if (!_isShown)
        return;
    SetNextRewardTime();
    UpdateItemsState();
}

void JourneyRewardsPopup::UpdateItemsState() {
    if (!_isInitialized)
        return;
    for (const engine::Ref<JourneyRewardRow>& row : _rows) {
        SetRowState(*row);
        row->UpdateView();
    }
}

std::string JourneyRewardsPopup::GetNextRewardIcon() const {
    // The search goes from the current row to the first available one and then the last, so a row
    // is missing only when the list has none.
    JourneyRewardRow* row = GetCurrentRewardRow();
    if (!row)
        row = GetFirstAvailableRewardRow();
    if (!row)
        return {};
    // Once the free half of this row is taken, a pass holder sees the paid half; without the pass
    // the free icon stays.
    if (HasJourneyPass() && _service->IsFreeRewardCollected(row->FreeRewardItem().Rewards()))
        return row->PaidRewardItem().GetRewardIconSprite();
    return row->FreeRewardItem().GetRewardIconSprite();
}

JourneyRewardRow* JourneyRewardsPopup::GetCurrentRewardRow() const {
    for (const engine::Ref<JourneyRewardRow>& row : _rows) {
        if (_service->IsCurrentReward(row->FreeRewardItem().Rewards().Index))
            return row.TryGet();
    }
    return nullptr;
}

JourneyRewardRow* JourneyRewardsPopup::GetFirstAvailableRewardRow() const {
    // The rows are searched twice: a free reward in row 5 wins over a paid one in row 2. With
    // neither, the last row stands in.
    for (const engine::Ref<JourneyRewardRow>& row : _rows) {
        if (_service->IsFreeRewardAvailable(row->FreeRewardItem().Rewards()))
            return row.TryGet();
    }
    for (const engine::Ref<JourneyRewardRow>& row : _rows) {
        if (_service->IsPaidRewardAvailable(row->PaidRewardItem().Rewards()))
            return row.TryGet();
    }
    return _rows.empty() ? nullptr : _rows.back().TryGet();
}

void JourneyRewardsPopup::OnRowClicked(JourneyRewardRow& row) {
    // Everything the row holds, free first. A reward already asked for is pending until its popup is taken: it is
    // no longer available, so a second tap takes nothing.
    if (_service->IsFreeRewardAvailable(row.FreeRewardItem().Rewards()))
        CollectFreeItem(row.FreeRewardItem());
    if (HasJourneyPass() && _service->IsPaidRewardAvailable(row.PaidRewardItem().Rewards()))
        CollectPaidItem(row.PaidRewardItem());
}

void JourneyRewardsPopup::CollectFreeItem(JourneyRewardItem& item) {
    _service->CollectFreeReward(item.Rewards());
    // Only this cell is redrawn, so that its button and rays go off at once; the row's status
    // waits for the next SetRowState.
    SetFreeItemState(item);
}

void JourneyRewardsPopup::CollectPaidItem(JourneyRewardItem& item) {
    _service->CollectPaidReward(item.Rewards());
    SetPaidItemState(item);
}

void JourneyRewardsPopup::SetRowState(JourneyRewardRow& row) {
    const JourneyRewardData& free = row.FreeRewardItem().Rewards();
    const JourneyRewardData& paid = row.PaidRewardItem().Rewards();
    // The index decides before availability: an earlier row reads done and a later one shows its
    // wait, whatever their cells hold. Only a row that is neither asks about its rewards, and it
    // shows available if either half can be taken, else its wait.
    if (_service->IsPreviousReward(free.Index))
        row.SetDoneStatus();
    else if (_service->IsFutureReward(free.Index))
        row.SetTimerStatus();
    else if (_service->IsFreeRewardAvailable(free) || _service->IsPaidRewardAvailable(paid))
        row.SetAvailableStatus();
    else
        row.SetTimerStatus();
    SetFreeItemState(row.FreeRewardItem());
    SetPaidItemState(row.PaidRewardItem());
}

void JourneyRewardsPopup::SetFreeItemState(JourneyRewardItem& item) {
    const JourneyRewardData& reward = item.Rewards();
    // The background follows the current index, while the button and rays follow availability, so
    // a cell can have one without the other.
    item.ToggleActiveCell(_service->IsCurrentReward(reward.Index));
    const bool available = _service->IsFreeRewardAvailable(reward);
    item.SetButtonInteractable(available);
    if (available)
        item.PlayAnimation();
    else
        item.StopAnimation();
    if (_service->IsFreeRewardCollected(reward))
        item.SetCheckOverlay();
    else
        item.HideOverlay();
}

void JourneyRewardsPopup::SetPaidItemState(JourneyRewardItem& item) {
    const JourneyRewardData& reward = item.Rewards();
    item.ToggleActiveCell(_service->IsCurrentReward(reward.Index));
    const bool available = _service->IsPaidRewardAvailable(reward);
    item.SetButtonInteractable(available);
    if (available)
        item.PlayAnimation();
    else
        item.StopAnimation();
    // The lock comes before the check, so without a pass no paid cell shows the taken mark.
    if (!HasJourneyPass())
        item.SetLockOverlay();
    else if (_service->IsPaidRewardCollected(reward))
        item.SetCheckOverlay();
    else
        item.HideOverlay();
}

void JourneyRewardsPopup::SetNextRewardTime() {
    foundation::DateTimer& timer = *_nextRewardTimer;
    if (_service->HasAvailableFreeRewards() || _service->AllRewardsCollected()) {
        timer.Owner().SetActive(false);
        return;
    }
    timer.Owner().SetActive(true);
    timer.SetDuration(_service->GetTimeToNextReward());
}

void JourneyRewardsPopup::OnSystemUpdate(float /*deltaTime*/) {
    // The same test as in SetNextRewardTime, so polling ends once there is nothing left to count
    // down to.
    if (!_service->HasAvailableFreeRewards() && !_service->AllRewardsCollected())
        return;
    // Cleared so that the next expiry can start polling again.
    _polling = false;
    foundation::UpdateSystemExt::StopUpdate(this);
    UpdateItemsState();
    _nextRewardTimer->Owner().SetActive(false);
}

void JourneyRewardsPopup::Show() {
    if (!_isInitialized)
        return;
    _isShown = true;
    _root->SetActive(true);
    UpdateItemsState();
    UpdateBuyJourneyPassBtnState();
    SetNextRewardTime();
    ScrollToCurrentRewardRow();
}

void JourneyRewardsPopup::Hide() {
    _isShown = false;
    _root->SetActive(false);
}

void JourneyRewardsPopup::DisableScrolling() {
    _scrollRect->StopMovement();
    _scrollRect->SetEnabled(false);
}

void JourneyRewardsPopup::EnableScrolling() {
    _scrollRect->SetEnabled(true);
}

void JourneyRewardsPopup::OnOpenBtnClicked() {
    foundation::JourneyRewardsProgressData& progress = PlayerProfile::JourneyRewardsProgress();
    // The reference writes the count into the profile's own data. It is raised before the event is
    // built, so an opening that finds 0 reports 1.
    progress.InputsFromLobby += 1;
    Show();
    SendAnalyticsEvent(kInputsEvent, {{kInputsParameter, std::to_string(progress.InputsFromLobby)},
                                      {kUniqueRewardParameter, std::to_string(progress.RewardsThisDay)}});
}

void JourneyRewardsPopup::OnCloseBtnClicked() {
    Hide();
    // Asked for here and not in Hide, so a direct call of Hide closes the popup without an ad.
    if (foundation::CustomRemoteConfigValues::show_int_on_exit_journey_rewards_popup())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void JourneyRewardsPopup::UpdateBuyJourneyPassBtnState() {
    const bool hasPass = HasJourneyPass();
    const JourneyPassStore* store = JourneyPassStore::Installed();
    _journeyPassCheckmark->SetActive(hasPass);
    // With no pass and no store ready to sell it, both the checkmark and the button are hidden.
    _buyJourneyPassBtn->Owner().SetActive(!hasPass && store && store->IsAvailable());
}

void JourneyRewardsPopup::OnBuyJourneyPassBtnClicked() {
    JourneyPassStore* store = JourneyPassStore::Installed();
    // Tested again at the tap, as the store's answer or the pass may have changed since the button
    // was last drawn.
    if (!store || !store->IsAvailable() || HasJourneyPass())
        return;
    // The store answers later; the popup may be gone by then.
    engine::Ref<JourneyRewardsPopup> self(this);
    store->Purchase([self] {
        if (JourneyRewardsPopup* popup = self.TryGet()) {
            // The store runs this only after a confirmed order: the button gives way to the
            // checkmark and the paid cells lose their lock. A failed order changes nothing here.
            popup->UpdateBuyJourneyPassBtnState();
            popup->UpdateItemsState();
        }
    });
}

void JourneyRewardsPopup::ScrollToCurrentRewardRow() {
    // With no current row the list stays where it is.
    if (JourneyRewardRow* row = GetCurrentRewardRow()) {
        if (const engine::RectTransform* rect = row->Owner().GetComponent<engine::RectTransform>())
            CenterElementInScrollRect(*rect);
    }
}

void JourneyRewardsPopup::CenterElementInScrollRect(const engine::RectTransform& target) {
    // As far as the list allows: a list no taller than its viewport stays where it is.
    _scrollRect->ScrollToChild(target);
}

}  // namespace metagame
