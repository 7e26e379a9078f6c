// What the schedules may still give (a super hand, a skin of a common hand, a pet), and the skin draw that picks a
// hand before one of its skins.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "metagame/rewards/rewards_fixture.h"

namespace metagame {
namespace {

using foundation::HandsManager;
using foundation::PetsManager;
using foundation::SkinsManager;

class RewardsUtilityTest : public testing::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManagers();
        LoadManagers();
    }
};

TEST_F(RewardsUtilityTest, ASkinIsDrawnFromADrawnHandSoAHandsOnlySkinComesUpHalfTheTime) {
    // LightHand has three locked skins and WaterHand one: a draw over all four locked skins would give water_gold a
    // quarter of the time, the draw of a hand first gives it half of the time.
    constexpr int kDraws = 2000;
    std::map<std::string, int> drawn;
    for (int i = 0; i < kDraws; ++i)
        ++drawn[utility->ChooseRandomSkin()];
    const std::set<std::string> locked = {"light_gold", "light_candy", "light_royal", "water_gold"};
    for (const auto& [id, count] : drawn)
        EXPECT_TRUE(locked.contains(id)) << id << " is no locked skin of a common hand";
    // Half of 2000 is 1000 with a spread of about 22; a quarter would be 500.
    EXPECT_GT(drawn["water_gold"], 850);
    EXPECT_LT(drawn["water_gold"], 1150);
    for (const char* id : {"light_gold", "light_candy", "light_royal"})
        EXPECT_GT(drawn[id], 200) << id;
    EXPECT_FALSE(SkinsManager::SkinIsUnlocked("water_gold")) << "a draw unlocks nothing";

    // The draw that collects unlocks what it drew; with WaterHand's skin taken only LightHand's remain.
    SkinsManager::UnlockSkin("water_gold");
    for (int i = 0; i < 3; ++i) {
        const std::string id = utility->CollectRandomSkin();
        EXPECT_TRUE(id.starts_with("light_")) << id;
        EXPECT_TRUE(SkinsManager::SkinIsUnlocked(id)) << id;
    }
    EXPECT_FALSE(utility->CanCollectSkin());
    EXPECT_EQ(utility->CollectRandomSkin(), "");
}

struct CanCollectCase {
    const char* name;
    std::function<void()> unlock;
    bool hand, skin, pet;
};

class RewardsUtilityRulesTest : public RewardsUtilityTest, public ::testing::WithParamInterface<CanCollectCase> {};

TEST_P(RewardsUtilityRulesTest, CanCollectAnswersForWhatIsStillLocked) {
    GetParam().unlock();
    EXPECT_EQ(utility->CanCollectHand(), GetParam().hand);
    EXPECT_EQ(utility->CanCollectSkin(), GetParam().skin);
    EXPECT_EQ(utility->CanCollectPet(), GetParam().pet);
    // A true answer always leaves something to draw.
    EXPECT_EQ(static_cast<bool>(utility->ChooseRandomHand()), GetParam().hand);
    EXPECT_EQ(!utility->ChooseRandomSkin().empty(), GetParam().skin);
    // With every pet owned the pet draw still names the first pet; the schedules pay coins instead.
    if (GetParam().pet) {
        EXPECT_FALSE(utility->ChooseRandomPet().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardsUtilityRulesTest,
    ::testing::Values(
        CanCollectCase{"a fresh record", [] {}, true, true, true},
        CanCollectCase{"the super hand unlocked", [] { HandsManager::UnlockHand("GlassHand"); }, false, true, true},
        CanCollectCase{"one common hand with skins left",
                       [] {
                           for (const char* id : {"light_gold", "light_candy", "light_royal"})
                               SkinsManager::UnlockSkin(id);
                       },
                       true, true, true},
        // The super hand's own locked skin is no skin reward: super hands are given whole.
        CanCollectCase{"only the super hand's skin left",
                       [] {
                           HandsManager::UnlockHand("GlassHand");
                           for (const char* id : {"light_gold", "light_candy", "light_royal", "water_gold"})
                               SkinsManager::UnlockSkin(id);
                       },
                       false, false, true},
        CanCollectCase{"every pet unlocked",
                       [] {
                           PetsManager::UnlockPet("Pet_1");
                           PetsManager::UnlockPet("Pet_2");
                       },
                       true, true, false}),
    [](const ::testing::TestParamInfo<CanCollectCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace metagame
