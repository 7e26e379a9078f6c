// A player goes from level to level through every stage between them, taking every offer or declining every one,
// with advertisements that fill or with none at all. The player falls once, idle, to meet the revival; plays on
// through the scores needle, the interstitial, the key chests, the feature track and its "TRY THEM", the rate-us
// prompt, the boss level's offer and its roulette; any other offer that comes (a merged hand at a level's start) is
// taken or declined like the rest. Every button is pressed in a storm of quick taps: no storm pays twice, and the flow
// always goes on. At every lobby the counters show the record's values and nothing was logged as an error; at the end
// the offers and stages met are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "playtest/game_view.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

struct Policy {
    const char* name;
    bool take;        // every offer taken, by a Vovodo while the player owns one, else by a video
    bool fill;        // advertisements fill
    int32_t zuvadar;  // Vovodo owned at the start
};

// Levels won in a row: past the special level (6) to the first level where the merged hand is offered at its start.
constexpr int kLevels = 7;
// The level where the player stands idle once, to fall and be offered a revival.
constexpr int kFallLevel = 3;
// The special level; the roulette after its win wants three keys.
constexpr int kSpecialLevel = 6;
constexpr int32_t kKeysForChests = 3;
// A storm: this many taps on one spot, a press and a release each, one frame apart.
constexpr int kTapsInAStorm = 3;
// Game time for a storm's consequences to land (a coin flight, a stage that follows).
constexpr double kSettleSeconds = 0.5;
// With nothing to press, no level played and no lobby this long, the flow is stranded.
constexpr double kStrandedSeconds = 30;
constexpr double kLookSeconds = 0.25;
// Presses and looks in all: a flow that goes round in circles ends here.
constexpr int kMaxSteps = 1500;

// What takes an offer: a Vovodo face first, then a video face.
const std::vector<std::string> kVovodo = {"Vovodo"};
const std::vector<std::string> kVideo = {"Ad"};
// What declines one, and what goes on where nothing is offered: an advertisement's close, the chests and the roulette
// the keys pay for, the feature track's try, the rate-us prompt's dismissal, the continues, and the play tab out of
// the laboratory.
const std::vector<std::string> kDecline = {"No thanks", "NoThanks", "Reject"};
const std::vector<std::string> kGoOn = {"CloseAdvertisement", "OPEN",      "ROLL",      "TRY THEM", "Later", "CONTINUE",
                                        "Continue",           "TRY AGAIN", "Try again", "Skip",     "SKIP",  "Play"};
// Hub subjects that pay a reward or move the flow a step on: one storm publishes each of them once at most.
const std::vector<std::string> kOncePerStorm = {"RevivePlayer",
                                                "PlayerRevivalRejected",
                                                "HandMerged",
                                                "SpecialLevelOfferDecided",
                                                "AnimateSoftCurrencyToProfile",
                                                "AnimateKeysToProfile",
                                                "TryHand",
                                                "LoadLevel",
                                                "ReloadLevel",
                                                "ShowRateUs",
                                                "LevelStarted"};

class LevelFlowPlayTest : public GameTest, public ::testing::WithParamInterface<Policy> {
protected:
    /// The pressable button that one of `wanted` names or labels, earlier entries first; null when none is.
    Json Button(const Json& screen, const std::vector<std::string>& wanted) {
        for (const std::string& name : wanted) {
            for (const Json& button : screen["buttons"]) {
                if (button["name"] == name || button["text"] == name)
                    return button;
            }
        }
        return nullptr;
    }

    bool LobbyReady() { return playtest::GameView::LobbyShown() && Pressable("Play"); }

    int32_t Record(const char* member) { return Run("state")["record"][member].get<int32_t>(); }

    /// Taps the button's spot several times in quick succession, as an impatient finger does.
    void Storm(const Json& button) {
        const std::string at =
            std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>());
        for (int tap = 0; tap < kTapsInAStorm; ++tap)
            Answer("tap " + at);  // a later tap may land where the pressed button has gone
    }

    /// Storms the button and lets it land, with an advertisement it brings closed; the storm pays once at most, and a
    /// Vovodo spent pays exactly one Vovodo.
    void StormOnce(const Json& button) {
        SCOPED_TRACE("storm on " + button["name"].get<std::string>() + " '" + button["text"].get<std::string>() + "'");
        const int32_t zuvadar = Record("Zuvadar");
        const int32_t keys = Record("Keys");
        Run("journal");
        Storm(button);
        Run("wait " + std::to_string(kSettleSeconds));
        CloseAdvertisements();
        const Json entries = Run("journal")["entries"];
        for (const std::string& subject : kOncePerStorm)
            EXPECT_LE(CountHub(entries, subject), 1) << subject << " twice";
        const auto rewards = std::count_if(entries.begin(), entries.end(), [](const Json& entry) {
            return entry["kind"] == "ads" && entry["name"] == "ReceivedReward.answer";
        });
        EXPECT_LE(rewards, 1) << "two videos' rewards";
        // A tap on a panel still growing in may miss its button; the player then presses again.
        const int32_t spent = zuvadar - Record("Zuvadar");
        EXPECT_LE(spent, button["name"] == "Vovodo" ? 1 : 0) << "more than one Vovodo spent";
        EXPECT_LE(keys - Record("Keys"), 1) << "more than one key spent";
    }

    /// Closes the advertisements over the game, each by a storm on its close once its countdown is over.
    void CloseAdvertisements() {
        constexpr double kCardSeconds = 4;  // a card's countdown and then some
        while (playtest::GameView::TimeStandsStill()) {
            ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, kCardSeconds))
                << "an advertisement without its close";
            Storm(PressableButton("CloseAdvertisement"));
            Run("wait " + std::to_string(kSettleSeconds));
        }
    }

    /// The lobby's counters show exactly the record's values, and nothing was logged as an error.
    void ExpectLobbyTrue() {
        Run("wait " + std::to_string(kSettleSeconds));
        const Json record = Run("state")["record"];
        for (const char* counter : {"Coins", "Zuvadar", "Keys"}) {
            const std::string member = counter == std::string("Coins") ? "SoftCurrency" : counter;
            const std::string path = std::string("ScreensCanvas/Lobby/Root/TopBar/") + counter + "/Amount";
            EXPECT_EQ(Find(path).GetComponent<engine::Text>()->GetText(), std::to_string(record[member].get<int64_t>()))
                << counter << " at the lobby of level " << PlayerProfile::VisualLevelIndex() + 1;
        }
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }

    /// Acts on what the screen offers by the policy; false when there is nothing to press yet.
    bool Act(const Policy& policy) {
        const Json screen = Run("screen");
        Json button = nullptr;
        if (policy.take) {
            button = Button(screen, kVovodo);
            if (button.is_null() && policy.fill)
                button = Button(screen, kVideo);
        }
        if (button.is_null())
            button = Button(screen, kDecline);
        if (button.is_null())
            button = Button(screen, kGoOn);
        if (button.is_null())
            return false;
        StormOnce(button);
        return true;
    }

    std::string WhatShows() { return Run("screen").dump(); }
};

TEST_P(LevelFlowPlayTest, APlayerGoesFromLevelToLevelThroughEveryStageAndEveryOffer) {
    const Policy& policy = GetParam();
    if (!policy.fill)
        StartWithServices({{"ads", {{"fill", false}}}});
    // What a player could have found before: Vovodo to spend, and keys for the chests after the first win.
    PlayerProfile::SetZuvadar(policy.zuvadar);
    PlayerProfile::SetKeys(kKeysForChests);
    // Every publish of the run, with its value, to tell afterwards which stages and offers the player met.
    std::map<std::string, std::vector<std::string>> met;
    engine::Subscription observer = foundation::Hub::ObservePublishes(
        nullptr, [&met](const foundation::HubSubjectInfo& subject, std::string_view value) {
            met[std::string(subject.Name())].emplace_back(value);
        });
    playtest::LevelWatch watch;
    int won = 0;
    bool fallen = false;
    double idle = 0;
    for (int step = 0; !HasFatalFailure(); ++step) {
        ASSERT_LT(step, kMaxSteps) << "going round on " << WhatShows();
        if (watch.Playing()) {
            idle = 0;
            const int level = Run("state")["level"]["number"].get<int>();
            if (level == kFallLevel && !fallen) {
                fallen = true;
                ASSERT_TRUE(RunUntil([&] { return watch.Died(); }, 120)) << "an idle player did not fall";
                continue;
            }
            if (Run("fight")["won"] == true)
                ++won;
            continue;
        }
        ASSERT_LT(idle, kStrandedSeconds) << "stranded on " << WhatShows();
        if (LobbyReady() && won >= kLevels)
            break;
        if (LobbyReady()) {
            // A lobby whose play tap starts nothing counts towards being stranded.
            idle += kSettleSeconds;
            ExpectLobbyTrue();
            // Keys found since are topped up for the boss level's roulette, as a player who kept some would have.
            if (PlayerProfile::VisualLevelIndex() + 1 == kSpecialLevel && PlayerProfile::Keys() < kKeysForChests)
                PlayerProfile::SetKeys(kKeysForChests);
            StormOnce(PressableButton("Play"));
            continue;
        }
        if (Act(policy)) {
            idle = 0;
            continue;
        }
        Run("wait " + std::to_string(kLookSeconds));
        idle += kLookSeconds;
    }
    observer.Dispose();
    EXPECT_TRUE(fallen);
    ExpectLobbyTrue();
    EXPECT_EQ(PlayerProfile::VisualLevelIndex() + 1, kLevels + 1);

    // The stages and offers met on the way. A revival is offered only while a video is loaded; with none, the fall
    // ends in the retry at once.
    const auto count = [&met](const char* subject) { return met.count(subject) ? met.at(subject).size() : 0u; };
    EXPECT_EQ(count("RevivePlayer"), policy.take && policy.fill ? 1u : 0u);
    EXPECT_EQ(count("PlayerRevivalRejected"), !policy.take && policy.fill ? 1u : 0u);
    EXPECT_EQ(count("RateUsScreenShown"), 1u) << "the prompt comes at level 3 and, put off, not again before level 12";
    EXPECT_GE(count("TryHand"), 1u) << "a completed pair of hands is tried";
    ASSERT_EQ(count("SpecialLevelOfferDecided"), 1u) << "the boss level is offered once";
    EXPECT_EQ(met.at("SpecialLevelOfferDecided").front(), policy.take ? "true" : "false");
    EXPECT_GE(count("AnimateKeysToProfile") + count("ForceRefreshKeys") + count("KeysChanged"), 1u)
        << "keys are spent on chests";
}

INSTANTIATE_TEST_SUITE_P(Policies, LevelFlowPlayTest,
                         ::testing::Values(Policy{"TakingWithVideos", true, true, 2},
                                           Policy{"TakingWithoutVideos", true, false, 30},
                                           Policy{"DecliningWithVideos", false, true, 2},
                                           Policy{"DecliningWithoutVideos", false, false, 2}),
                         [](const ::testing::TestParamInfo<Policy>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play::testing
