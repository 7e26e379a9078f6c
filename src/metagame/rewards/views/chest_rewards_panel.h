// The progress chests of the daily bonus popup: a strip of chests along a fill bar under the progress day. A chest
// whose day has come opens with a short bounce and is taken; a tap on one still closed previews what it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/data/hand_config.h"
#include "metagame/rewards/rewards_config.h"

namespace metagame {

class DailyBonusPopup;
class ProgressRewardsService;

/// The bounce of a chest that opens: it squeezes, swells, settles, and shows its open picture.
class ChestOpenAnimation final : public engine::Component {
public:
    static constexpr float kDefaultScaleDown = 0.85f;
    static constexpr float kDefaultScaleUp = 1.05f;
    static constexpr float kDefaultDuration = 0.2f;  // seconds

    void Describe(engine::Fields& fields) override;
    void Play();
    /// Back to the closed picture at rest, as a chest that has not been opened looks.
    void ShowClosed();
    /// The opened picture at rest, as a taken chest looks, this run or an earlier one.
    void ShowOpened();
    bool IsPlaying() const { return _playing; }
    engine::Subject<> OpeningComplete;

private:
    void ShowAtRest(bool opened);

    engine::Ref<engine::SceneObject> _closedChest;
    engine::Ref<engine::SceneObject> _openedChest;
    float _scaleDown = kDefaultScaleDown;
    float _scaleUp = kDefaultScaleUp;
    float _duration = kDefaultDuration;
    // The whole bounce is eased as one, slow at first.
    engine::Ease _ease = engine::Ease::InQuad;
    bool _playing = false;
};

/// The preview over a closed chest: what taking it would give now.
class ChestBubble final : public engine::Component {
public:
    static constexpr std::string_view kDefaultAmountFormat = "x{0}";

    void Describe(engine::Fields& fields) override;
    void SetRewards(const ProgressRewardData& rewards);
    void SetSoftCurrency(int amount);
    void SetZuvadar(int amount);
    void SetHand(bool state);
    void SetSkin(bool state);
    void Toggle(bool state) { Owner().SetActive(state); }
    bool CanCollectHand() const;
    bool CanCollectSkin() const;
    bool IsActive() const { return Owner().IsActiveSelf(); }

private:
    engine::Ref<engine::SceneObject> _currencyItem;
    engine::Ref<engine::Text> _currencyText;
    engine::Ref<engine::SceneObject> _zuvadarItem;
    engine::Ref<engine::Text> _zuvadarText;
    engine::Ref<engine::SceneObject> _skinItem;
    engine::Ref<engine::SceneObject> _handItem;
    std::string _amountFormat{kDefaultAmountFormat};
    engine::Ref<RewardsConfig> _config;
    engine::Ref<foundation::HandConfigList> _handList;
};

/// One chest of the strip.
class ChestRewardItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetRewards(const ProgressRewardData& rewards);
    void SetDay(int day);
    void SetNormalState();
    void SetActiveState();
    void SetDoneState();
    /// Refreshes the preview of the contents.
    void UpdateView();
    void OnClick();

    const ProgressRewardData& Rewards() const { return _rewards; }
    bool IsActiveState() const { return _isActiveState; }
    engine::Button& ChestButton() const { return *_button; }
    ChestBubble& Bubble() const { return *_bubble; }
    /// The opening has ended.
    engine::Subject<ChestRewardItem*> Collect;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowState(const engine::Ref<engine::SceneObject>& shown);

    std::vector<engine::Ref<engine::Text>> _dayTexts;
    engine::Ref<engine::Button> _button;
    engine::Ref<ChestBubble> _bubble;
    engine::Ref<engine::SceneObject> _normalState;
    engine::Ref<engine::SceneObject> _activeState;
    engine::Ref<engine::SceneObject> _doneState;
    engine::Ref<engine::SceneObject> _openTip;
    engine::Ref<ChestOpenAnimation> _openAnimation;
    ProgressRewardData _rewards;
    bool _isActiveState = false;
    engine::Ref<engine::RectTransform> _buttonRectTrm;
};

/// The lower panel of the daily bonus popup.
class ChestRewardsPanel final : public engine::Component {
public:
    static constexpr std::string_view kChestRewardEvent = "Daily_bonus_chest_reward";
    static constexpr std::string_view kRewardPopupParameter = "reward_popup";
    static constexpr std::string_view kLevelNumberParameter = "level_number";
    static constexpr std::string_view kChestNameParameter = "chest_name";
    static constexpr std::string_view kRewardProgressParameter = "reward_progress";

    void Describe(engine::Fields& fields) override;

    void Initialize(ProgressRewardsService& service, DailyBonusPopup& popup);
    void SetCurrentDay(int day);
    void SetupItems();
    void ReviseItemsState();
    void OnNewDayBegins();
    void OnCollectItem(ChestRewardItem& item);
    void SetItemState(ChestRewardItem& item);
    void SetProgressToItem(int itemIndex);
    void ResetProgress();

    const std::vector<engine::Ref<ChestRewardItem>>& Items() const { return _items; }
    float FillAmount() const { return _fillImage->FillAmount(); }

protected:
    void OnEnable() override;

private:
    void RefreshItems(bool takeIteration);

    engine::Ref<RewardsConfig> _config;
    engine::Ref<engine::Text> _currentDayText;
    std::vector<engine::Ref<ChestRewardItem>> _items;
    engine::Ref<engine::Image> _fillImage;
    std::vector<float> _fillAnchors;
    // The manager owns the service for the scene's life; set by Initialize.
    ProgressRewardsService* _service = nullptr;
    engine::Ref<DailyBonusPopup> _popup;
};

}  // namespace metagame
