// The coin flight in the real game scene: icons leave in batches from the start point, fly to the coin counter and
// go back to their pool; the burst completes once, when the last ones land; a cleanup takes every icon out of the
// air; an empty burst still completes after its waits.
#include "screens/flight_coin_fx.h"

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::testing::SetField;

class FlightCoinFxTest : public testing::ScreensLayoutTest {
protected:
    FlightCoinFX& Burst(float coins) {
        engine::SceneObject& canvas = Find("ScreensCanvas");
        engine::SceneObject& holder = canvas.CreateChild("TestReward");
        holder.SetActive(false);
        auto& rect = holder.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({0, -300});
        rect.SetSizeDelta({100, 100});
        FlightCoinFX& fx = holder.AddComponent<FlightCoinFX>();
        SetField(fx, "coinPrefab", engine::Content::LoadTemplate("ui/flight_coin"));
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

}  // namespace
}  // namespace screens
