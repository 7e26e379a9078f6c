// Whether a random super hand, skin or pet can still be given, the draw of one, and its unlock.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/data/hand_config.h"
#include "foundation/records/reward_records.h"

namespace foundation {
class SkinsManager;
class PetsManager;
}  // namespace foundation

namespace metagame {

/// Asks the popup queue to show a reward already credited: no multiplier, no collect callback.
void AnnounceReward(foundation::RewardType type, int32_t amount, std::string id = {});

/// Every schedule asks CanCollect... first and draws only on a true answer; the rule and the draw cover the same
/// hands, so a true answer always leaves something to draw.
class RewardsUtility {
public:
    RewardsUtility(engine::Ref<foundation::SkinsManager> skinsManager, engine::Ref<foundation::HandConfigList> handList,
                   engine::Ref<foundation::PetsManager> petsManager);

    /// Some super hand of the list is still locked.
    bool CanCollectHand() const;
    /// Some unlocked hand that is not a super hand still has a locked skin.
    bool CanCollectSkin() const;
    bool CanCollectPet() const;

    /// A uniformly drawn locked super hand; unlocks nothing.
    engine::Ref<foundation::HandConfig> ChooseRandomHand() const;
    /// A drawn hand among those CanCollectSkin counts, then a locked skin of it; unlocks nothing.
    std::string ChooseRandomSkin() const;
    std::string ChooseRandomPet() const;

    engine::Ref<foundation::HandConfig> CollectRandomHand();
    std::string CollectRandomSkin();
    void CollectHand(const foundation::HandConfig& hand);
    void CollectSkin(const std::string& id);
    void CollectPet(const std::string& id);

private:
    /// The unlocked hands that are not super hands and still have a locked skin, in list order.
    std::vector<engine::Ref<foundation::HandConfig>> SkinHands() const;

    engine::Ref<foundation::SkinsManager> _skinsManager;
    engine::Ref<foundation::HandConfigList> _handList;
    engine::Ref<foundation::PetsManager> _petsManager;
};

}  // namespace metagame
