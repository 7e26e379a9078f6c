// The six reward popups in the real game scene over the lobby: each covers it whole (only its own buttons can be
// pressed), is readable and inside the view, and closes on a tap of "CLAIM", a currency one when its flight lands.
// SCRAPSTORM_SCREENS_SHOTS=DIR keeps pictures.
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/log_capture.h"
#include "foundation/profile/player_profile.h"
#include "metagame/rewards/rewards_manager.h"
#include "screens/screens_layout_fixture.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::RewardShowRequest;
using foundation::RewardType;

class RewardPopupsLayoutTest : public screens::testing::ScreensLayoutTest {
protected:
    /// The names of the buttons a finger can press now.
    std::set<std::string> PressableNames() {
        const auto answer = nlohmann::json::parse(_driver->Execute("screen"));
        std::set<std::string> names;
        for (const auto& button : answer["buttons"])
            names.insert(button["name"].get<std::string>());
        return names;
    }
};

TEST_F(RewardPopupsLayoutTest, EachPopupCoversTheLobbyReadsWellAndClosesOnClaim) {
    struct Case {
        const char* popup;
        RewardType type;
        int32_t amount;
        const char* id;
        bool withMultiplier;
    };
    const Case cases[] = {
        {"SoftCurrencyRewardPopup", RewardType::SoftCurrency, 1500, "", true},
        {"SoftCurrencyRewardPopup", RewardType::SoftCurrency, 200, "", false},
        {"ZuvadarRewardPopup", RewardType::Zuvadar, 3, "", false},
        {"KeysRewardPopup", RewardType::Keys, 2, "", false},
        {"SkinRewardPopup", RewardType::Skin, 0, "FireHand_Royal", false},
        {"HandRewardPopup", RewardType::Hand, 0, "FireHand", false},
        {"PetRewardPopup", RewardType::Pet, 0, "Pet_3", false},
    };
    foundation::testing::LogCapture log;
    Hub::ShowLobbyScreen.Publish();
    Run("wait 1");
    int collected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        RewardShowRequest request;
        request.Type = c.type;
        request.Amount = c.amount;
        request.Id = c.id;
        request.WithMultiplier = c.withMultiplier;
        request.OnCollected = [&collected](int32_t) { ++collected; };
        Hub::RewardRecieved.Publish(request);
        Run("wait 0.5");
        engine::SceneObject& popup = Find(std::string("ScreensCanvas/RewardPopups/") + c.popup);
        ASSERT_TRUE(popup.Find("Root")->IsActiveSelf());
        ExpectReadableAndInView(popup);
        const std::set<std::string> pressable = PressableNames();
        EXPECT_TRUE(pressable.count("Claim"));
        EXPECT_EQ(pressable.count("Ad") + pressable.count("Vovodo"), c.withMultiplier ? 1u : 0u);
        for (const std::string& name : pressable)
            EXPECT_TRUE(name == "Claim" || name == "Ad" || name == "Vovodo")
                << name << " can be pressed under the popup";
        Shot(std::string("reward_") + c.popup + "_" + std::to_string(c.amount));
        Run("tap CLAIM");
        Run("wait 1.5");
        EXPECT_FALSE(popup.Find("Root")->IsActiveSelf()) << "closed once taken";
    }
    EXPECT_EQ(collected, static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < log.lines.size(); ++i)
        EXPECT_NE(log.levels[i], engine::LogLevel::Error) << log.lines[i];
}

TEST_F(RewardPopupsLayoutTest, TheMultiplierVideoPaysDoubleOnceAndTheCoinsFlyDoubled) {
    std::vector<int32_t> multipliers;
    std::vector<int64_t> animated;
    Hub::AnimateSoftCurrencyToProfile.Subscribe(nullptr,
                                                [&animated](const int64_t& amount) { animated.push_back(amount); });
    Hub::ShowLobbyScreen.Publish();
    Run("wait 1");
    RewardShowRequest request;
    request.Type = RewardType::SoftCurrency;
    request.Amount = 150;
    request.WithMultiplier = true;
    request.AdPlacementReason = foundation::RVShowReason::DailyBonusMultiplier;
    request.OnCollected = [&multipliers](int32_t multiplier) { multipliers.push_back(multiplier); };
    Hub::RewardRecieved.Publish(request);
    Run("wait 0.5");
    Run("tap Ad");
    // The test advertisement lets itself be closed after its countdown; the reward comes with the close.
    constexpr int kAdvertisementLimit = 120;  // half seconds
    int waited = 0;
    while (!PressableNames().count("CloseAdvertisement") && waited++ < kAdvertisementLimit)
        Run("wait 0.5");
    ASSERT_LT(waited, kAdvertisementLimit) << "no advertisement came";
    Run("tap CloseAdvertisement");
    Run("wait 0.1");
    Shot("reward_coins_multiplied");
    Run("wait 1.5");
    EXPECT_EQ(multipliers, std::vector<int32_t>{2});
    EXPECT_EQ(animated, std::vector<int64_t>{300});
    EXPECT_FALSE(Find("ScreensCanvas/RewardPopups/SoftCurrencyRewardPopup/Root").IsActiveSelf());
}

TEST_F(RewardPopupsLayoutTest, ACalendarDayOfThreePartsPaysEachOnceThroughItsPopupsWhateverIsTapped) {
    ASSERT_TRUE(RewardsManager::IsInitialized());
    Hub::ShowLobbyScreen.Publish();
    Run("wait 1");
    using foundation::PlayerProfile;
    PlayerProfile::SetDailyRewardsActivated(true);
    PlayerProfile::SetDailyRewardsLoopDay(7);
    const DailyRewardData& day = RewardsManager::Instance()->Config()->DailyRewards().back();
    ASSERT_GT(day.SoftCurrency, 0);
    ASSERT_GT(day.Zuvadar, 0);
    ASSERT_GT(day.Keys, 0);
    const int64_t coins = PlayerProfile::SoftCurrency();
    const int64_t zuvadar = PlayerProfile::Zuvadar();
    const int32_t keys = PlayerProfile::Keys();

    RewardsManager::Instance()->DailyRewardsService().CollectReward(day);
    Run("wait 0.5");
    // The Vovodos of the day are already in the record, so the multiplier is offered for one of them.
    ASSERT_TRUE(PressableNames().count("Vovodo"));
    Run("tap Vovodo");
    for (int tap = 0; tap < 3; ++tap) {
        _driver->Execute(
            "tap CLAIM");  // answered already: the button has gone, and the next popup ignores taps so soon
        _driver->Execute("wait 0.05");
    }
    // Then the Vovodos' and the keys' popups, each taken as soon as it can be.
    for (int wait = 0; wait < 30 && !PressableNames().count("Play"); ++wait) {
        _driver->Execute("tap CLAIM");
        Run("wait 0.3");
    }
    const std::set<std::string> pressable = PressableNames();
    EXPECT_TRUE(pressable.count("Play")) << "every popup has closed: " << ::testing::PrintToString(pressable);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 2 * int64_t{day.SoftCurrency});
    EXPECT_EQ(PlayerProfile::Zuvadar(), zuvadar + day.Zuvadar - 1) << "one Vovodo spent on the multiplier";
    EXPECT_EQ(PlayerProfile::Keys(), keys + day.Keys);
}

}  // namespace
}  // namespace metagame
