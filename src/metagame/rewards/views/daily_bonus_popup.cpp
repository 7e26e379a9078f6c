#include "metagame/rewards/views/daily_bonus_popup.h"

#include <string>

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/daily_rewards_service.h"
#include "metagame/rewards/progress_rewards_service.h"

namespace metagame {

using foundation::CustomRemoteConfigValues;
using foundation::Hub;
using foundation::PlayerProfile;

void DailyBonusButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Optional("popup", _popup);
    fields.Required("indication", _indication);
}

void DailyBonusPopup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    // The lobby button lies in the lobby, so the scene that holds both sets it.
    fields.Optional("openBtn", _openBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("chestRewardsPanel", _chestRewardsPanel);
    fields.Required("dayRewardsPanel", _dayRewardsPanel);
}

void DailyBonusPopup::OnCreate() {
    _root->SetActive(false);
    UpdateOpenButtonState();
}

void DailyBonusPopup::Initialize(DailyRewardsService& dailyRewardsService,
                                 ProgressRewardsService& progressRewardsService) {
    if (_isInitialized)
        return;
    _dailyRewardsService = &dailyRewardsService;
    _progressRewardsService = &progressRewardsService;
    _dayRewardsPanel->Initialize(dailyRewardsService, *this);
    _chestRewardsPanel->Initialize(progressRewardsService, *this);
    if (DailyBonusButton* button = _openBtn.TryGet())
        button->OnClick().AddListener(this, [this] { OnOpenBtnClicked(); });
    UpdateOpenButtonState();
    _closeBtn->OnClick().AddListener(this, [this] { OnCloseBtnClicked(); });
    Hub::AfterNewDayBegins.Subscribe(this, [this] { OnAfterNewDayBegins(); });
    Hub::AnyRewardCollected.Subscribe(this, [this] { UpdateOpenButtonState(); });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { UpdateOpenButtonState(); });
    _isInitialized = true;
    // The schedules may be synchronised only after the first level has loaded: without this the button would wait,
    // hidden, for the next load, a taken reward or a new day, while the daily tutorial already points at it.
    UpdateOpenButtonState();
}

void DailyBonusPopup::OnAfterNewDayBegins() {
    UpdateOpenButtonState();
    // The strip is rebuilt shown or not: a new day may begin a new iteration, and a revise on the next show would
    // judge the old chests by the new iteration's record and offer them again.
    _chestRewardsPanel->OnNewDayBegins();
    if (!_isActive)
        return;
    _dayRewardsPanel->SetupItems();
}

bool DailyBonusPopup::HasAvailableRewards() const {
    if (!_isInitialized)
        return false;
    return _dailyRewardsService->HasAvailableRewards() || _progressRewardsService->HasAvailableRewards();
}

void DailyBonusPopup::UpdateOpenButtonState() {
    DailyBonusButton* button = _openBtn.TryGet();
    if (!button)
        return;
    if (!_isInitialized) {
        button->SetVisible(false);
        return;
    }
    if (HasAvailableRewards())
        button->SetActiveState();
    else
        button->SetNormalState();
    const bool pastTutorialLevel =
        CustomRemoteConfigValues::daily_bonus_show_after_level() < PlayerProfile::VisualLevelIndex() + 1;
    button->SetVisible(pastTutorialLevel || PlayerProfile::DailyRewardsActivated() ||
                       PlayerProfile::ProgressRewardsActivated());
}

void DailyBonusPopup::OnOpenBtnClicked() {
    _openedManuallyFromLobby = true;
    const int inputs = PlayerProfile::DailyBonusInputsFromLobby() + 1;
    PlayerProfile::SetDailyBonusInputsFromLobby(inputs);
    Show();
    SendAnalyticsEvent(kInputFromLobbyEvent, {{std::string(kInputsCountParameter), std::to_string(inputs)}});
}

void DailyBonusPopup::Show() {
    _root->SetActive(true);
    _isActive = true;
}

void DailyBonusPopup::Hide() {
    _openedManuallyFromLobby = false;
    _root->SetActive(false);
    _isActive = false;
}

void DailyBonusPopup::OnCloseBtnClicked() {
    if (!_isActive)
        return;
    Hide();
    if (CustomRemoteConfigValues::show_int_on_exit_daily_bonus_popup())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

}  // namespace metagame
