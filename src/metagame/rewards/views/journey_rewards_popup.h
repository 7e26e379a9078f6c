// The journey popup: the timed track as a scrolling list of rows, free rewards on the left and the pass's on the
// right, the countdown to the next reward, the pass's lock, and the lobby button that opens it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/updatable.h"
#include "metagame/rewards/journey_rewards_service.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/views/journey_reward_item.h"
#include "metagame/rewards/views/journey_reward_row.h"
#include "metagame/rewards/views/journey_rewards_button.h"

namespace metagame {

/// The only place journey rewards are taken. A tap on a row asks the track for everything available in it, free
/// first; the track credits each part as its reward popup is taken, and the popup refreshes on that. It keeps no
/// state of its own: every look comes from the track and the player record.
class JourneyRewardsPopup final : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr const char* kInputsEvent = "Journey_inputs_per_day";
    static constexpr const char* kInputsParameter = "cnt_inputs";
    static constexpr const char* kUniqueRewardParameter = "unique_reward";

    void Describe(engine::Fields& fields) override;

    /// Fills the rows and wires the buttons, once the schedules are synchronised. The service belongs to the
    /// rewards manager, which lives as long as this scene.
    void Initialize(JourneyRewardsService& service);
    bool IsInitialized() const { return _isInitialized; }
    /// The track the popup shows; null until Initialize.
    JourneyRewardsService* Service() const { return _service; }
    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }
    /// The journey tutorial holds the list still while it points at a row.
    void DisableScrolling();
    void EnableScrolling();

    void OnOpenBtnClicked();
    void OnCloseBtnClicked();
    void OnBuyJourneyPassBtnClicked();
    void OnSystemUpdate(float deltaTime) override;

    bool HasJourneyPass() const;
    const std::vector<engine::Ref<JourneyRewardRow>>& Rows() const { return _rows; }
    JourneyRewardsButton& OpenButton() const { return *_openBtn; }

protected:
    void OnCreate() override;

private:
    void InitalizeItems();
    void SetupRows();
    void SetupButtons();
    void SubscribeToHubEvents();
    void SubscribeToRowsEvents();
    void UpdateOpenButtonState();
    void UpdateState();
    void UpdateItemsState();
    void UpdateBuyJourneyPassBtnState();
    void SetNextRewardTime();
    std::string GetNextRewardIcon() const;
    JourneyRewardRow* GetCurrentRewardRow() const;
    JourneyRewardRow* GetFirstAvailableRewardRow() const;
    void OnRowClicked(JourneyRewardRow& row);
    void CollectFreeItem(JourneyRewardItem& item);
    void CollectPaidItem(JourneyRewardItem& item);
    void SetRowState(JourneyRewardRow& row);
    void SetFreeItemState(JourneyRewardItem& item);
    void SetPaidItemState(JourneyRewardItem& item);
    void ScrollToCurrentRewardRow();
    void CenterElementInScrollRect(const engine::RectTransform& target);

    engine::Ref<JourneyRewardsConfig> _config;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<JourneyRewardsButton> _openBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _buyJourneyPassBtn;
    engine::Ref<engine::SceneObject> _journeyPassCheckmark;
    std::vector<engine::Ref<JourneyRewardRow>> _rows;
    engine::Ref<foundation::DateTimer> _nextRewardTimer;
    engine::Ref<engine::ScrollRect> _scrollRect;

    bool _isInitialized = false;
    JourneyRewardsService* _service = nullptr;
    bool _isShown = false;
    bool _polling = false;
};

}  // namespace metagame
