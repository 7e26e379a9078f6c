/*
 * Draws the daily calendar and pays out its days. DailyRewardsPanel fills the cells from
 * RewardsConfig, lets DailyRewardsService decide whether each is done, active or normal, and on a
 * click takes the clicked day along with every other day in the panel still available. Cells hold
 * only their data and look and report clicks through a signal; the skin cell also works out
 * whether it can still promise a skin. Cells are initialized before they are filled, because the
 * skin cell's view depends on the skins manager fetched there.
 */
#include "metagame/rewards/views/daily_rewards_panel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/ui/widgets.h"
#include "foundation/util/number_formats.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/daily_rewards_service.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/rewards/views/daily_bonus_popup.h"

namespace metagame {

using foundation::FormatsOneNumber;
using foundation::SetTextIfAny;

// ItemActiveAnimation

void ItemActiveAnimation::Describe(engine::Fields& fields) {
    fields.Optional("rotators", _rotators);
}

void ItemActiveAnimation::ToggleRotators(bool state) {
    for (const engine::Ref<foundation::Rotator>& rotator : _rotators) {
        // Entries may be empty, so each is resolved before use.
        if (foundation::Rotator* spinning = rotator.TryGet()) {
            spinning->SetEnabled(state);
            // Stopping also turns the object back to zero rotation, so it does not rest at
            // whatever angle it had reached.
            if (!state)
                spinning->Owner().SetLocalEulerAngles(engine::Vec3(0));
        }
    }
}

// DailyRewardItem

void DailyRewardItem::Describe(engine::Fields& fields) {
    fields.Optional("currencyAmountText", _currencyAmountText);
    fields.Optional("zuvadarAmountText", _zuvadarAmountText);
    fields.Optional("keysAmountText", _keysAmountText);
    fields.Optional("amountFormat", _amountFormat);
    fields.Required("dayText", _dayText);
    fields.Optional("dayFormat", _dayFormat);
    fields.Required("normalCell", _normalCell);
    fields.Required("activeCell", _activeCell);
    fields.Required("activeAnimation", _activeAnimation);
    fields.Required("shadow", _shadow);
    fields.Required("button", _button);
    // The format comes from content and is parsed at run time, where fmt throws on a bad one;
    // checking here finds the mistake before any cell is drawn. With "x{0}" an amount of 50 reads
    // "x50".
    fields.Check(FormatsOneNumber(_amountFormat), "amountFormat must take one number, as \"x{0}\"");
    fields.Check(FormatsOneNumber(_dayFormat), "dayFormat must take one number, as \"DAY {0}\"");
}

void DailyRewardItem::Initialize() {
    // Keeps one click from being published twice if the cell is initialized again.
    if (_initialized)
        return;
    _initialized = true;
    _button->OnClick().AddListener(this, [this] { Click.Publish(this); });
}

std::string DailyRewardItem::FormatAmount(int amount) const {
    return fmt::format(fmt::runtime(_amountFormat), amount);
}

// Writes all three amounts, zeros included, into whichever texts the cell has. The day shown is
// LoopDay from the data, not the cell's position in the panel.
void DailyRewardItem::SetRewards(const DailyRewardData& rewards) {
    _rewards = rewards;
    SetTextIfAny(_currencyAmountText, FormatAmount(rewards.SoftCurrency));
    SetTextIfAny(_zuvadarAmountText, FormatAmount(rewards.Zuvadar));
    SetTextIfAny(_keysAmountText, FormatAmount(rewards.Keys));
    SetDay(rewards.LoopDay);
}

void DailyRewardItem::SetDay(int day) {
    _dayText->SetText(fmt::format(fmt::runtime(_dayFormat), day));
}

// A day that can't be taken now and hasn't been: its button is off, so only active cells answer a
// press.
void DailyRewardItem::SetNormalState() {
    _button->SetInteractable(false);
    ToggleActiveCell(false);
    ToggleShadow(false);
    _activeAnimation->Stop();
}

void DailyRewardItem::SetActiveState() {
    _button->SetInteractable(true);
    ToggleActiveCell(true);
    ToggleShadow(false);
    _activeAnimation->Play();
}

// A taken day shows the normal cell under the shadow, which is all that sets it apart from the
// normal state.
void DailyRewardItem::SetDoneState() {
    _button->SetInteractable(false);
    ToggleActiveCell(false);
    ToggleShadow(true);
    _activeAnimation->Stop();
}

// The two cells are always switched as a pair, so exactly one of them is on after each call.
void DailyRewardItem::ToggleActiveCell(bool state) {
    _activeCell->SetActive(state);
    _normalCell->SetActive(!state);
}

void DailyRewardItem::ToggleShadow(bool state) {
    _shadow->SetActive(state);
}

// DailySkinRewardItem

void DailySkinRewardItem::Describe(engine::Fields& fields) {
    DailyRewardItem::Describe(fields);
    fields.Required("skinIcon", _skinIcon);
    fields.Required("coinsIcon", _coinsIcon);
    fields.Required("skinAmountText", _skinAmountText);
    fields.Required("config", _config);
    fields.Required("handList", _handList);
}

void DailySkinRewardItem::Initialize() {
    DailyRewardItem::Initialize();
    // Fetched here rather than in UpdateView, so this must run before the first UpdateView;
    // without a manager the cell falls back to its coin look.
    _skinsManager = foundation::SkinsManager::Instance();
}

void DailySkinRewardItem::UpdateView() {
    // The same rule as the grant's, so the cell never promises a skin that the day would pay in coins.
    _canCollectSkin = _skinsManager && RewardsUtility(_skinsManager, _handList, nullptr).CanCollectSkin();
    _skinIcon->SetActive(_canCollectSkin);
    _coinsIcon->SetActive(!_canCollectSkin);
    // The number follows the icon: "x1" beside the skin, or the configured coin price beside the
    // coins, so a price of 500 reads "x500" with the default kind of format.
    _skinAmountText->SetText(FormatAmount(_canCollectSkin ? 1 : _config->SkinSoftCurrencyPrice()));
}

// DailyRewardsPanel

void DailyRewardsPanel::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("items", _items);
    fields.Required("nextRewardTimer", _nextRewardTimer);
    // A missing config passes this check, since the Required above covers it and its size could
    // not be read.
    fields.Check(!_config || _config->DailyRewards().size() >= _items.size(),
                 "items may not outnumber the config's calendar days");
}

// DailyBonusPopup calls this once, behind its own initialized flag; the panel keeps no such guard
// over its subscriptions.
void DailyRewardsPanel::Initialize(DailyRewardsService& service, DailyBonusPopup& popup) {
    _service = &service;
    _popup = &popup;
    if (_config->DailyRewards().size() < _items.size())
        engine::Log::Error("DailyRewardsPanel:: the calendar has fewer days than the panel has cells");
    for (const engine::Ref<DailyRewardItem>& item : _items)
        item->Initialize();
    SetupItems();
    for (const engine::Ref<DailyRewardItem>& item : _items)
        item->Click.Subscribe(this, [this](DailyRewardItem* const& clicked) { OnItemClicked(*clicked); });
    // An unlock made elsewhere can change what the skin cell should offer, so the cells are
    // revised at once instead of on the next show.
    foundation::Hub::SkinUnlocked.Subscribe(this, [this](const foundation::SkinData&) { ReviseItemsState(); });
    foundation::Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { ReviseItemsState(); });
}

void DailyRewardsPanel::OnEnable() {
    // The panel can be enabled before Initialize has supplied the service; there is nothing to ask
    // yet.
    if (!_service)
        return;
    SetNextRewardTimer();
    ReviseItemsState();
}

void DailyRewardsPanel::SetupItems() {
    const std::vector<DailyRewardData>& days = _config->DailyRewards();
    // Bounded by both lists, so a calendar shorter than the panel is never read past its end.
    for (size_t i = 0; i < _items.size() && i < days.size(); ++i) {
        DailyRewardItem& item = *_items[i];
        item.SetRewards(days[i]);
        SetItemState(item);
        item.UpdateView();
    }
}

// Unlike SetupItems, keeps the rewards already in the cells and refreshes only their state and
// skin view.
void DailyRewardsPanel::ReviseItemsState() {
    if (!_service)
        return;
    for (const engine::Ref<DailyRewardItem>& item : _items) {
        SetItemState(*item);
        item->UpdateView();
    }
}

void DailyRewardsPanel::SetItemState(DailyRewardItem& item) {
    if (_service->IsRewardCollected(item.Rewards()))
        item.SetDoneState();
    else if (_service->IsRewardAvailable(item.Rewards()))
        item.SetActiveState();
    else
        item.SetNormalState();
}

void DailyRewardsPanel::OnItemClicked(DailyRewardItem& item) {
    // Asks the service again rather than trusting the cell's look, which may be older than the
    // service's record.
    if (!_service || !_service->IsRewardAvailable(item.Rewards()))
        return;
    // Read once before anything is granted, so all events of this click carry the same time.
    const std::string time = HourOfDayText();
    CollectItem(item);
    SendRewardEvent(item, time);
    std::vector<std::string> names{item.Rewards().Name()};
    // The clicked day has been collected by now, so the service no longer offers it and the loop
    // takes just the rest. With days 1, 2 and 3 open, a click on 2 collects 2, 1, 3, and the names
    // are listed in that order.
    for (const engine::Ref<DailyRewardItem>& other : _items) {
        if (!_service->IsRewardAvailable(other->Rewards()))
            continue;
        CollectItem(*other);
        SendRewardEvent(*other, time);
        names.push_back(other->Rewards().Name());
    }
    // Sent in addition to the event for each day, and only when one click took at least two.
    if (names.size() > 1)
        SendAnalyticsEvent(kGetMultipleDailyRewardsEvent,
                           {{std::string(kDailyRewardsCountParameter), fmt::format("{}", fmt::join(names, ", "))}});
    SetNextRewardTimer();
}

void DailyRewardsPanel::CollectItem(DailyRewardItem& item) {
    _service->CollectReward(item.Rewards());
    item.SetDoneState();
}

void DailyRewardsPanel::SendRewardEvent(const DailyRewardItem& item, const std::string& time) {
    // The popup sets this flag when opened from the lobby and clears it in Hide, so the event must
    // go out while it is still open. A lobby opening is reported as "0", any other as "1".
    const bool fromLobby = _popup && _popup->OpenedManuallyFromLobby();
    SendAnalyticsEvent(kGetDailyRewardEvent, {{std::string(kRewardPopupParameter), fromLobby ? "0" : "1"},
                                              {std::string(kLevelNumberParameter), LevelNumberText()},
                                              {std::string(kDailyRewardNameParameter), item.Rewards().Name()},
                                              {std::string(kTimeGetRewardParameter), time}});
}

// Gives the timer a fresh duration from the service, on enabling and again after a collection.
void DailyRewardsPanel::SetNextRewardTimer() {
    if (_service)
        _nextRewardTimer->SetDuration(_service->GetTimeToNextReward());
}

}  // namespace metagame
