// The coin flight in the real game scene: icons leave in batches from the start point, fly to the coin counter and
// go back to their pool; the burst completes once, when the last ones land; a cleanup takes every icon out of the
// air; an empty burst, or one that cannot launch, still completes after its waits. Icons land on the counter of
// their type, or on the effect itself for any other, following it if it moves.
#include "screens/flight_coin_fx.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/log_capture.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::testing::SetField;

class FlightCoinFxTest : public testing::ScreensLayoutTest {
protected:
    FlightCoinFX& Burst(float coins,
                        const engine::Ref<engine::Template>& prefab = engine::Content::LoadTemplate("ui/flight_coin")) {
        engine::SceneObject& canvas = Find("ScreensCanvas");
        engine::SceneObject& holder = canvas.CreateChild("TestReward");
        holder.SetActive(false);
        auto& rect = holder.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0, -300});
        rect.SetSizeDelta({100, 100});
        FlightCoinFX& fx = holder.AddComponent<FlightCoinFX>();
        SetField(fx, "coinPrefab", prefab);
        SetField(fx, "coinStart", engine::Ref<engine::SceneObject>(&holder));
        SetField(fx, "coinsToSpawn", coins);
        SetField(fx, "randomOffset", engine::Vec2(60, 60));
        fx.Complete.Subscribe(nullptr, [this] {
            ++completions;
            completedAt = engine::Time::GameTime();
        });
        holder.SetActive(true);
        return fx;
    }
    /// The icons in the air: active children of the flight layer.
    static std::vector<engine::SceneObject*> InTheAir() {
        std::vector<engine::SceneObject*> flying;
        for (engine::SceneObject* child : Find("ScreensCanvas/FlyingCoins").Children()) {
            if (child->IsActiveSelf())
                flying.push_back(child);
        }
        return flying;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Step() { Run("wait 0.0167"); }

    int completions = 0;
    double completedAt = 0;
};

TEST_F(FlightCoinFxTest, IconsFlyInBatchesToTheCounterAndTheBurstCompletesOnceWhenTheyLand) {
    FlightCoinFX& fx = Burst(20);
    const double start = engine::Time::GameTime();
    fx.DoAnimation();
    Frames(2);
    EXPECT_EQ(fx.SpawnedCoins(), 5) << "the first batch leaves at once";
    ASSERT_EQ(InTheAir().size(), 5u);
    const engine::Rect first = RectOf(*InTheAir().front());
    EXPECT_NEAR(first.Center().y, RectOf(fx.Owner()).Center().y, 61);

    Frames(12);  // 0.23 s: all four batches are out, the first icons well on their way
    EXPECT_EQ(fx.SpawnedCoins(), 20);
    size_t rising = 0;
    for (engine::SceneObject* icon : InTheAir())
        rising += RectOf(*icon).Center().y > first.Center().y + 60 ? 1 : 0;
    EXPECT_GT(rising, 0u) << "icons head up to the counter";
    Shot("coin_flight");
    EXPECT_EQ(completions, 0);

    Run("wait 1");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(InTheAir().empty()) << "every icon landed and went back to its pool";
    // Four batches about 0.1 s apart, then the last batch's wait and the icons' 0.3 s flight.
    EXPECT_NEAR(completedAt - start, 0.3 + 0.4 + 0.1, 0.12);

    fx.DoAnimation();  // the pool is warm: the second burst makes no new icons
    const size_t pooled = Find("ScreensCanvas/FlyingCoins").ChildCount();
    Run("wait 1");
    EXPECT_EQ(completions, 2);
    EXPECT_LE(Find("ScreensCanvas/FlyingCoins").ChildCount(), pooled);
}

TEST_F(FlightCoinFxTest, ACleanupTakesEveryIconOutOfTheAirAndAnEmptyBurstStillCompletes) {
    FlightCoinFX& fx = Burst(20);
    fx.DoAnimation();
    Frames(3);
    ASSERT_FALSE(InTheAir().empty());
    foundation::Hub::Cleanup.Publish();
    EXPECT_TRUE(InTheAir().empty());
    Run("wait 1");
    EXPECT_EQ(completions, 1) << "the burst goes on launching the rest and completes";

    FlightCoinFX& empty = Burst(0);
    const double start = engine::Time::GameTime();
    empty.DoAnimation();
    Run("wait 1");
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(completedAt - start, 0.3, 0.05);
    EXPECT_EQ(empty.SpawnedCoins(), 0);
}

TEST_F(FlightCoinFxTest, IconsLandOnTheCounterOfTheirTypeAndFollowADestinationThatMoves) {
    const std::string topBar = "ScreensCanvas/Lobby/Root/TopBar/";
    struct Case {
        const char* name;
        FlightCoinType type;
        std::string destination;  ///< the counter icon, or empty for the effect's own object
        bool moves;               ///< the destination moves while the icons fly
    };
    const Case cases[] = {
        {"coins", FlightCoinType::Coins, topBar + "Coins/Icon", false},
        {"Zuvadar", FlightCoinType::Zuvadar, topBar + "Zuvadar/Icon", false},
        {"keys", FlightCoinType::Keys, topBar + "Keys/Icon", false},
        {"an unknown type", static_cast<FlightCoinType>(7), "", false},
        {"a destination that moves", static_cast<FlightCoinType>(7), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightCoinFX& fx = Burst(8);
        engine::SceneObject& start = Find("ScreensCanvas").CreateChild("TestStart");
        start.AddComponent<engine::RectTransform>().SetAnchoredPosition({-250, 500});
        SetField(fx, "coinStart", engine::Ref<engine::SceneObject>(&start));
        SetField(fx, "coinType", c.type);
        SetField(fx, "randomOffset", engine::Vec2(0, 0));
        engine::SceneObject& destination = c.destination.empty() ? fx.Owner() : Find(c.destination);
        const int before = completions;
        fx.DoAnimation();
        std::set<engine::SceneObject*> flown;
        for (int frame = 0; frame < 90 && completions == before; ++frame) {
            if (frame == 8 && c.moves)
                fx.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 200});
            Step();
            for (engine::SceneObject* icon : InTheAir())
                flown.insert(icon);
        }
        ASSERT_EQ(completions, before + 1);
        Frames(10);  // the last icons land a moment after the burst completes
        ASSERT_TRUE(InTheAir().empty());
        EXPECT_EQ(flown.size(), 8u);
        const engine::Vec2 target = RectOf(destination).Center();
        for (const engine::SceneObject* icon : flown) {
            EXPECT_NEAR(RectOf(*icon).Center().x, target.x, 2);
            EXPECT_NEAR(RectOf(*icon).Center().y, target.y, 2);
        }
    }
}

TEST_F(FlightCoinFxTest, ABurstWithoutAnIconTemplateLogsItOnceAndStillCompletesAfterItsWaits) {
    foundation::testing::LogCapture log;
    FlightCoinFX& fx = Burst(20, {});
    const double start = engine::Time::GameTime();
    fx.DoAnimation();
    Run("wait 1");
    EXPECT_EQ(completions, 1) << "the owner waiting for the burst would wait for ever";
    EXPECT_NEAR(completedAt - start, 0.3, 0.05);
    EXPECT_TRUE(InTheAir().empty());
    EXPECT_EQ(log.Count("FlightCoinFX:: (TestReward) cannot launch its icons: no icon template"), 1);
}

}  // namespace
}  // namespace screens
