// A plain display of what a roll won, standing in for the collections' loot display until it is built.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/results/chest_views.h"
#include "screens/reward_placement.h"

namespace screens {

/// Names the won loot on one label and offers the answers that fit: another roll while keys are left, a reward of
/// keys when none is, no-thanks beside either, or only continue when nothing is left to roll for.
class ShowLootStandIn final : public engine::Component, public IShowLootUI {
public:
    static constexpr int32_t kDefaultKeysReward = 3;

    void Describe(engine::Fields& fields) override;

    void Initialize() override;
    void Show(const std::vector<foundation::LootData>& loot) override;
    void Hide() override { Owner().SetActive(false); }
    void SetContinueState() override { SetState(false, false, false, true); }
    engine::Subject<>& GetMore() override { return _getMore; }
    engine::Subject<>& Continue() override { return _continue; }

private:
    void SetState(bool getKeys, bool getMore, bool noThanks, bool continues);
    void ReceiveKeysReward();

    engine::Ref<engine::Text> _lootText;
    engine::Ref<RewardPlacement> _getKeysPlacement;
    engine::Ref<engine::Button> _getMoreBtn;
    engine::Ref<engine::Button> _noThanksBtn;
    engine::Ref<engine::Button> _continueBtn;
    int32_t _keysReward = kDefaultKeysReward;
    engine::Subject<> _getMore;
    engine::Subject<> _continue;
};

}  // namespace screens
