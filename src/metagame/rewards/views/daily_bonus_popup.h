// The daily bonus popup: the calendar above, the progress chests below, and the lobby button that opens it and
// lights up while something can be taken.
#pragma once

#include <string_view>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "foundation/ui/widgets.h"
#include "metagame/rewards/views/chest_rewards_panel.h"
#include "metagame/rewards/views/daily_rewards_panel.h"

namespace metagame {

class DailyBonusPopup;
class DailyRewardsService;
class ProgressRewardsService;

/// The round lobby button of the daily bonus, with its badge.
class DailyBonusButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Event<>& OnClick() { return _button->OnClick(); }
    void SetActiveState() { _indication->ToggleIndication(true); }
    void SetNormalState() { _indication->ToggleIndication(false); }
    void SetVisible(bool visible) { Owner().SetActive(visible); }

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<DailyBonusPopup> _popup;
    engine::Ref<foundation::Indication> _indication;
};

/// Shows the two panels once the schedules are synchronised; hidden, it shows nothing and its lobby button waits
/// for the level the remote values name, or for either feature to be active.
class DailyBonusPopup final : public engine::Component {
public:
    static constexpr std::string_view kInputFromLobbyEvent = "Daily_bonus_input_from_lobby";
    static constexpr std::string_view kInputsCountParameter = "cnt_inputs";

    void Describe(engine::Fields& fields) override;

    void Initialize(DailyRewardsService& dailyRewardsService, ProgressRewardsService& progressRewardsService);
    void Show();
    void Hide();
    /// A calendar day, or else a chest, can be taken.
    bool HasAvailableRewards() const;
    void UpdateOpenButtonState();
    void OnOpenBtnClicked();
    void OnCloseBtnClicked();

    bool OpenedManuallyFromLobby() const { return _openedManuallyFromLobby; }
    bool IsActive() const { return _isActive; }
    bool IsInitialized() const { return _isInitialized; }

protected:
    void OnCreate() override;

private:
    void OnAfterNewDayBegins();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<DailyBonusButton> _openBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<ChestRewardsPanel> _chestRewardsPanel;
    engine::Ref<DailyRewardsPanel> _dayRewardsPanel;
    bool _openedManuallyFromLobby = false;
    bool _isInitialized = false;
    bool _isActive = false;
    // The manager owns both services for the scene's life; set by Initialize.
    DailyRewardsService* _dailyRewardsService = nullptr;
    ProgressRewardsService* _progressRewardsService = nullptr;
};

}  // namespace metagame
