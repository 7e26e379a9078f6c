// The calendar of the daily bonus popup: one cell for each day of the loop, the spinning highlight of a day that can
// be taken, and the countdown to the next day. A tap on any available day takes every available day.
#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/tween_helpers.h"
#include "foundation/ui/widgets.h"
#include "metagame/rewards/rewards_config.h"

namespace foundation {
class SkinsManager;
}

namespace metagame {

class DailyBonusPopup;
class DailyRewardsService;

/// The spinning rays behind an available cell; the journey's rows use it too.
class ItemActiveAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Play() { ToggleRotators(true); }
    void Stop() { ToggleRotators(false); }
    /// Switches every rotator; a stopped one is turned back to rest, so a still cell never shows a tilted ray.
    void ToggleRotators(bool state);

private:
    std::vector<engine::Ref<foundation::Rotator>> _rotators;
};

/// One day of the calendar: its amounts, its caption and the look of a normal, available or taken day.
class DailyRewardItem : public engine::Component {
public:
    static constexpr std::string_view kDefaultAmountFormat = "x{0}";
    static constexpr std::string_view kDefaultDayFormat = "DAY {0}";

    void Describe(engine::Fields& fields) override;

    virtual void Initialize();
    virtual void UpdateView() {}
    void SetRewards(const DailyRewardData& rewards);
    void SetDay(int day);
    void SetNormalState();
    void SetActiveState();
    void SetDoneState();
    void ToggleActiveCell(bool state);
    void ToggleShadow(bool state);

    const DailyRewardData& Rewards() const { return _rewards; }
    engine::Button& CellButton() const { return *_button; }
    /// The cell was tapped.
    engine::Subject<DailyRewardItem*> Click;

protected:
    std::string FormatAmount(int amount) const;

    std::string _amountFormat{kDefaultAmountFormat};

private:
    engine::Ref<engine::Text> _currencyAmountText;
    engine::Ref<engine::Text> _zuvadarAmountText;
    engine::Ref<engine::Text> _keysAmountText;
    engine::Ref<engine::Text> _dayText;
    std::string _dayFormat{kDefaultDayFormat};
    engine::Ref<engine::SceneObject> _normalCell;
    engine::Ref<engine::SceneObject> _activeCell;
    engine::Ref<ItemActiveAnimation> _activeAnimation;
    engine::Ref<engine::SceneObject> _shadow;
    engine::Ref<engine::Button> _button;
    DailyRewardData _rewards;
    bool _initialized = false;
};

/// A day that gives a random skin: it shows the skin while one can be given, else the coins paid in its place.
class DailySkinRewardItem final : public DailyRewardItem {
public:
    void Describe(engine::Fields& fields) override;
    void Initialize() override;
    void UpdateView() override;
    bool CanCollectSkin() const { return _canCollectSkin; }

private:
    engine::Ref<engine::SceneObject> _skinIcon;
    engine::Ref<engine::SceneObject> _coinsIcon;
    engine::Ref<engine::Text> _skinAmountText;
    engine::Ref<RewardsConfig> _config;
    engine::Ref<foundation::HandConfigList> _handList;
    engine::Ref<foundation::SkinsManager> _skinsManager;
    bool _canCollectSkin = false;
};

/// The upper panel of the daily bonus popup.
class DailyRewardsPanel final : public engine::Component {
public:
    static constexpr std::string_view kGetDailyRewardEvent = "Daily_bonus_get_daily_reward";
    static constexpr std::string_view kGetMultipleDailyRewardsEvent = "Daily_bonus_get_multiple_daily_rewards";
    static constexpr std::string_view kRewardPopupParameter = "reward_popup";
    static constexpr std::string_view kLevelNumberParameter = "level_number";
    static constexpr std::string_view kDailyRewardNameParameter = "daily_reward_name";
    static constexpr std::string_view kTimeGetRewardParameter = "time_get_reward";
    static constexpr std::string_view kDailyRewardsCountParameter = "daily_rewards_cnt";

    void Describe(engine::Fields& fields) override;

    void Initialize(DailyRewardsService& service, DailyBonusPopup& popup);
    void SetupItems();
    void ReviseItemsState();
    void OnItemClicked(DailyRewardItem& item);
    void CollectItem(DailyRewardItem& item);
    void SetNextRewardTimer();
    void OnNewDayBegins() { SetupItems(); }

    const std::vector<engine::Ref<DailyRewardItem>>& Items() const { return _items; }

protected:
    void OnEnable() override;

private:
    void SetItemState(DailyRewardItem& item);
    void SendRewardEvent(const DailyRewardItem& item, const std::string& time);

    engine::Ref<RewardsConfig> _config;
    std::vector<engine::Ref<DailyRewardItem>> _items;
    engine::Ref<foundation::DateTimer> _nextRewardTimer;
    // The manager owns the service for the scene's life; set by Initialize.
    DailyRewardsService* _service = nullptr;
    engine::Ref<DailyBonusPopup> _popup;
};

}  // namespace metagame
