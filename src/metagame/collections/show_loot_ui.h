// What a roll of the chest roulette won: its tiles growing in one after another, and the answers that fit the keys
// left and the chests left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/presentation/audio_event.h"
#include "metagame/collections/loot_item.h"
#include "screens/results/chest_views.h"
#include "screens/reward_placement.h"

namespace metagame {

/// Offers another roll while keys are left, the reward of keys beside no-thanks once none is, and only continue when
/// nothing is left to roll for. Its tiles are at least as many as one roll can win.
class ShowLootUI final : public engine::Component, public screens::IShowLootUI {
public:
    static constexpr int32_t kDefaultKeysReward = 3;
    static constexpr float kDefaultShowLootInterval = 0.35f;  // seconds between two tiles' grow-ins

    void Describe(engine::Fields& fields) override;

    void Initialize() override;
    void Show(const std::vector<foundation::LootData>& loots) override;
    void Hide() override { Owner().SetActive(false); }
    void SetMoreState();
    void SetGetKeysState();
    void SetContinueState() override;
    /// The reward button paid: keys, and straight back to the roulette while the display is up. Keys paid after it
    /// closed are still the player's.
    void ReceiveKeysReward();
    engine::Subject<>& GetMore() override { return _getMore; }
    engine::Subject<>& Continue() override { return _continue; }

    const std::vector<engine::Ref<LootItem>>& Items() const { return _items; }

private:
    void SetState(bool getKeys, bool getMore, bool noThanks, bool continues);

    engine::Ref<screens::RewardPlacement> _getKeysPlacement;
    engine::Ref<engine::Button> _getMoreBtn;
    engine::Ref<engine::Button> _noThanksBtn;
    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<foundation::AudioEvent> _showSound;
    int32_t _keysReward = kDefaultKeysReward;
    engine::Ref<engine::Text> _keysRewardText;  // the reward button's label, showing the keys it pays
    float _showLootInterval = kDefaultShowLootInterval;
    std::vector<engine::Ref<LootItem>> _items;
    engine::Subject<> _getMore;
    engine::Subject<> _continue;
};

}  // namespace metagame
