// The four result screens in the real game scene, driven by what the level flow publishes when a level is won or
// lost: the right screen comes up (a loss offering a revival first, which the player declines), its continue stage
// shows the level, and a tap on its button asks for the next level or a retry through the rate-us screen. Each is
// readable, pressable, in view, clear of the banner and free of overlaps. SCRAPSTORM_SCREENS_SHOTS=DIR keeps a picture
// of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// The strip a banner takes at the foot of the view: a 60-point banner on a phone 360 points wide, with the strip's
// padding and a bottom safe area.
constexpr float kBannerZone = 300;  // canvas units

class ResultScreensPlayTest : public testing::ScreensLayoutTest {
protected:
    void SetUp() override {
        ScreensLayoutTest::SetUp();
        _observer = Hub::ObservePublishes(nullptr, [this](const foundation::HubSubjectInfo& subject, std::string_view) {
            published.emplace_back(subject.Name());
        });
        _rateUs = Hub::ShowRateUs.Subscribe(
            nullptr, [this](const foundation::RateUsRequest& request) { requests.push_back(request); });
    }
    void TearDown() override {
        _observer.Dispose();
        _rateUs.Dispose();
        ScreensLayoutTest::TearDown();
    }

    /// The subjects of `names` in the order they were published.
    std::vector<std::string> Picked(const std::vector<std::string>& names) const {
        std::vector<std::string> picked;
        for (const std::string& name : published) {
            if (std::find(names.begin(), names.end(), name) != names.end())
                picked.push_back(name);
        }
        return picked;
    }

    /// No visible text or button of `root` lies where the banner comes up.
    static void ExpectClearOfTheBanner(const engine::SceneObject& root) {
        std::vector<engine::RectTransform*> rects;
        root.GetComponentsInChildren(rects);
        for (const engine::RectTransform* rect : rects) {
            const engine::SceneObject& object = rect->Owner();
            const bool content = object.GetComponent<engine::Text>() || object.GetComponent<engine::Button>();
            if (!content || !object.IsActiveInHierarchy())
                continue;
            EXPECT_GE(rect->CanvasRect().y + testing::kSlack, kBannerZone) << object.Path() << " under the banner";
        }
    }

    /// The screen's parts stand apart from each other: its frame and the parts of the stage that is up.
    static void ExpectApart(const std::string& screen, const std::vector<std::string>& stageParts = {
                                                           "Stages/Continue/Card", "Stages/Continue/Button"}) {
        std::vector<std::string> parts = {"TopBar", "Header", "Emblem"};
        parts.insert(parts.end(), stageParts.begin(), stageParts.end());
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const std::string a = "ScreensCanvas/" + screen + "/Root/" + parts[i];
                const std::string b = "ScreensCanvas/" + screen + "/Root/" + parts[j];
                EXPECT_FALSE(Overlap(RectOf(Find(a)), RectOf(Find(b)))) << a << " overlaps " << b;
            }
        }
    }

    /// The error lines the game logged since it started.
    std::vector<std::string> Errors() const {
        const auto state = nlohmann::json::parse(_driver->Execute("state"));
        return state["errors"].get<std::vector<std::string>>();
    }

    std::vector<std::string> published;
    std::vector<foundation::RateUsRequest> requests;

private:
    engine::Subscription _observer;
    engine::Subscription _rateUs;
};

TEST_F(ResultScreensPlayTest, AWonOrLostLevelBringsUpItsScreenWhoseButtonAsksForTheNextStep) {
    struct Case {
        const char* screen;
        bool special;
        bool won;
        const char* level;   // what the continue stage shows
        const char* button;  // the button's text, tapped as a finger would
        bool rateUs;         // the rate-us prompt comes before the next step
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"WinScreen", false, true, "LEVEL 5", "CONTINUE", true, {"ShowRateUs", "LoadLevel", "RateUsScreenClosed"}},
        {"SpecialWinScreen",
         true,
         true,
         "LEVEL 5",
         "CONTINUE",
         true,
         {"ShowRateUs", "LoadLevel", "RateUsScreenClosed"}},
        {"FailScreen", false, false, "LEVEL 4", "TRY AGAIN", false, {"ReloadLevel"}},
        {"SpecialFailScreen",
         true,
         false,
         "LEVEL 4",
         "TRY AGAIN",
         true,
         {"ShowRateUs", "ReloadLevel", "RateUsScreenClosed"}},
    };
    const std::vector<std::string> nextSteps = {"ShowRateUs", "LoadLevel", "ReloadLevel", "RateUsScreenClosed"};
    const char* screens[] = {"WinScreen", "SpecialWinScreen", "FailScreen", "SpecialFailScreen"};
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            // A fresh game for each screen; only one game runs in the process at a time.
            TearDown();
            published.clear();
            requests.clear();
            SetUp();
        }
        SCOPED_TRACE(c.screen);
        // The level flow's announcements of level 4, and of its end; a win moves the record on right after.
        PlayerProfile::SetVisualLevelIndex(3);
        // The feature track is done, so that a win goes straight on to its continue stage.
        PlayerProfile::SetUnlockingFeatureData({5, 100, 0});
        foundation::LevelMetaData meta;
        meta.VisualLevelIndex = 3;
        meta.IsSpecial = c.special;
        Hub::LevelLoadingCompleted.Publish(meta);
        Hub::LevelStarted.Publish();
        if (c.won) {
            Hub::LevelComplete.Publish();
            PlayerProfile::SetVisualLevelIndex(4);
        } else {
            Hub::PlayerDied.Publish();
        }
        Run("wait 1.5");
        EXPECT_FALSE(Find(std::string("ScreensCanvas/") + c.screen + "/Root").IsActiveSelf()) << "before its delay";
        Run("wait 1.5");
        for (const char* screen : screens) {
            EXPECT_EQ(Find(std::string("ScreensCanvas/") + screen + "/Root").IsActiveSelf(), screen == c.screen)
                << screen;
        }
        const std::string root = std::string("ScreensCanvas/") + c.screen + "/Root";
        if (c.won) {
            // A win opens with the level's coins; this one earned none, and the stage's own button goes on.
            ASSERT_TRUE(Find(root + "/Stages/Scores").IsActiveSelf());
            ExpectReadableAndInView(Find(root + "/Stages/Scores"));
            Run("tap Continue");
            Run("wait 0.6");  // the interstitial's step, which goes on right after its request
        } else {
            // A video is loaded by now, so a loss offers a revival first; the player declines it once its button
            // comes.
            ASSERT_TRUE(Find(root + "/Stages/Revive").IsActiveSelf());
            EXPECT_FALSE(Find(root + "/Stages/Continue").IsActiveSelf());
            Run("wait 2");
            Shot(std::string(c.screen) + "_revive");
            ExpectReadableAndInView(Find(std::string("ScreensCanvas/") + c.screen));
            ExpectClearOfTheBanner(Find(root));
            ExpectApart(c.screen,
                        {"Stages/Revive/Card", "Stages/Revive/Proposal/Accept", "Stages/Revive/Proposal/Reject"});
            Run("tap No thanks");
            Run("wait 0.5");
            EXPECT_EQ(Picked({"PlayerRevivalRejected"}).size(), 1u);
        }
        ASSERT_TRUE(Find(root + "/Stages/Continue").IsActiveSelf());
        EXPECT_EQ(Find(root + "/Stages/Continue/Card/Level").GetComponent<engine::Text>()->GetText(), c.level);
        Shot(c.screen);
        ExpectReadableAndInView(Find(std::string("ScreensCanvas/") + c.screen));
        ExpectClearOfTheBanner(Find(root));
        if (c.won)
            ExpectApart(c.screen, {"Stages/Continue/Card", "Stages/Continue/Button", "Stages/Continue/Leaderboard"});
        else
            ExpectApart(c.screen);

        EXPECT_TRUE(Picked(nextSteps).empty());
        // A win may bring an interstitial over the screen; the player closes it once its countdown is over.
        auto card = [this] { return nlohmann::json::parse(_driver->Execute("screen")).dump(); };
        if (card().find("CloseAdvertisement") == std::string::npos)
            Run("wait 2.5");
        if (card().find("CloseAdvertisement") != std::string::npos) {
            Run("tap CloseAdvertisement");
            Run("wait 0.3");
        }
        // From the fourth level on, the first interstitial closed brings the offer to remove advertisements, once.
        if (card().find("DeclineNoAds") != std::string::npos) {
            Run("tap DeclineNoAds");
            Run("wait 0.1");
        }
        Run(std::string("tap ") + c.button);
        // Level 4 is past the first threshold (level 3), counted from the level statistics, so the rate-us prompt
        // comes first, except after an ordinary loss; its "Later" shows after a moment and goes on.
        EXPECT_EQ(Picked({"RateUsScreenShown"}).size(), c.rateUs ? 1u : 0u);
        if (c.rateUs) {
            ASSERT_TRUE(Find("ScreensCanvas/RateUs/Root").IsActiveSelf());
            EXPECT_EQ(Picked(nextSteps), std::vector<std::string>{"ShowRateUs"}) << "nothing loads under the prompt";
            Shot(std::string(c.screen) + "_rate_us");
            ExpectReadableAndInView(Find("ScreensCanvas/RateUs"));
            Run("wait 1.1");
            Run("tap Later");
        }
        EXPECT_EQ(Picked(nextSteps), c.expected);
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].ShouldLoadLevel, c.won);
            EXPECT_EQ(requests[0].ShouldReloadLevel, !c.won);
            EXPECT_FALSE(requests[0].ShouldShowInterstitialAd);
        }
        Run("wait 0.5");
        EXPECT_FALSE(Find(root).IsActiveSelf()) << "the screen closes on its way to the next step";
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

}  // namespace
}  // namespace screens
