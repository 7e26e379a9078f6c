// Two-state tweeners: the value operations, the canvas fader's contract, zero durations and scaler loops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/presentation/ab_canvas_fader.h"
#include "foundation/presentation/ab_tweeners.h"
#include "foundation/update/update_system.h"

namespace foundation {
namespace {

// Checks the tween arithmetic directly and the two-state tweeners by running them through engine
// frames. The value table needs no engine and is a plain test, while the others share a fixture
// that resets the static update system around each test. Components are added to an inactive
// object, get their fields set by name and are activated before DoA or DoB starts a run.
// Subscriptions count the arrivals, and the Force calls show what a jump does differently from a
// run.
TEST(TweenExtTest, ValueOperations) {
    struct Case {
        TweenType type;
        float start, end, t, expected;
    };
    const Case cases[] = {
        {TweenType::Lerp, 0, 10, 1.5f, 10},    // t above 1 clamps
        {TweenType::Lerp, 0, 10, -1, 0},       // t below 0 clamps
        {TweenType::MoveTowards, 0, 1, 5, 1},  // never overshoots
        {TweenType::MoveTowards, 1, 0, 0.25f, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TweenExt::DoOperation(c.type, c.start, c.end, c.t), c.expected);
    EXPECT_LT(TweenExt::BackEaseInOut(0, 1, 0.25f), 0);
    EXPECT_FLOAT_EQ(TweenExt::BackEaseInOut(0, 1, 1), 1);
    EXPECT_THROW(TweenExt::DoOperation(TweenType::InOutBack, 0.0f, 1.0f, 0.5f), std::logic_error);
    EXPECT_FLOAT_EQ(TweenExt::Progress(3, 0), 1);  // a zero duration is a finished run, not NaN
}

class TweenerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UpdateSystem::Reset();
        UpdateSystem::Init();
    }
    void TearDown() override {
        TearDownScene();
        UpdateSystem::Reset();
        EngineTest::TearDown();
    }
    // Puts a fader and its canvas group on one object and counts the AReached publishes in
    // aReached. Only the duration toward A is set, so a run toward B uses the component's own
    // value.
    ABCanvasFader& MakeFader(float durationToA) {
        engine::SceneObject& object = TestScene().CreateObject("Cover");
        group = &object.AddComponent<engine::CanvasGroup>();
        object.SetActive(false);
        auto& fader = object.AddComponent<ABCanvasFader>();
        testing::SetField(fader, "cg", engine::Ref<engine::CanvasGroup>(group));
        testing::SetField(fader, "durationSpeedToA", durationToA);
        object.SetActive(true);
        fader.AReached.Subscribe(nullptr, [this] { ++aReached; });
        return fader;
    }
    engine::CanvasGroup* group = nullptr;
    int aReached = 0;
};

TEST_F(TweenerTest, FaderStartsFromTheOppositeEndAndPublishesOnlyOnArrival) {
    ABCanvasFader& fader = MakeFader(0.5f);
    // An alpha of 0.4 is neither end, so the 1 expected next can only come from DoA itself.
    group->SetAlpha(0.4f);
    fader.DoA();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);  // jumped to B's alpha first
    // Ten frames are a sixth of a second, short of the 0.5 second run; the 30 that follow make 40
    // in all, past the 30 that the run needs.
    RunFrames(10);
    EXPECT_EQ(aReached, 0);
    EXPECT_GT(group->Alpha(), 0);
    RunFrames(30);
    EXPECT_EQ(aReached, 1);
    EXPECT_NEAR(group->Alpha(), 0, 0.001f);  // arrives within the fader's tolerance
    EXPECT_FALSE(fader.IsRunning());

    fader.DoB();
    // ForceA cuts off the run that DoB has just started. An alpha still at 0 five frames later
    // shows that the old run no longer writes to the group.
    fader.ForceA();
    RunFrames(5);
    EXPECT_EQ(aReached, 1);  // a jump publishes nothing
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(TweenerTest, ZeroDurationFinishesInOneStep) {
    ABCanvasFader& fader = MakeFader(0);
    fader.DoA();
    RunFrames(2);
    EXPECT_EQ(aReached, 1);
    // Dividing by a zero duration gives NaN or infinity in floating point, and neither may reach
    // the alpha.
    EXPECT_FALSE(std::isnan(group->Alpha()));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(TweenerTest, ScalerLoopsPublishCountPlusOneArrivals) {
    struct Case {
        bool infinite;
        int expectedAfterLongRun;  // -1: still running
    };
    for (Case c : {Case{false, 3}, Case{true, -1}}) {
        engine::SceneObject& object = TestScene().CreateObject("Pulse");
        object.SetActive(false);
        auto& scaler = object.AddComponent<ABScaler>();
        testing::SetField(scaler, "loop", true);
        testing::SetField(scaler, "loopCount", int32_t{2});
        testing::SetField(scaler, "infiniteLoop", c.infinite);
        testing::SetField(scaler, "durationToA", 0.1f);
        testing::SetField(scaler, "durationToB", 0.1f);
        object.SetActive(true);
        int arrivals = 0;
        // Both ends feed one counter, so a loopCount of 2 means 2 + 1 = 3 arrivals over A and B
        // together, not three at each end.
        scaler.AReached.Subscribe(nullptr, [&] { ++arrivals; });
        scaler.BReached.Subscribe(nullptr, [&] { ++arrivals; });
        scaler.DoB();
        // Two seconds leave room for about 20 runs of 0.1 seconds: a finite loop has long stopped
        // by then and an endless one is well past 3 arrivals.
        RunFrames(120);
        if (c.expectedAfterLongRun < 0) {
            EXPECT_TRUE(scaler.IsRunning());
            EXPECT_GT(arrivals, 3);
        } else {
            EXPECT_FALSE(scaler.IsRunning());
            EXPECT_EQ(arrivals, c.expectedAfterLongRun);
        }
        // The handlers hold a reference to arrivals, which ends with this pass of the loop, so the
        // scaler is destroyed and given a frame to go first.
        object.Destroy();
        RunFrames(1);
    }
}

TEST_F(TweenerTest, MoverForceJumpsToThePointWithoutItsOffset) {
    engine::SceneObject& pointA = TestScene().CreateObject("A");
    engine::SceneObject& pointB = TestScene().CreateObject("B");
    pointB.SetPosition({10, 0, 0});
    engine::SceneObject& object = TestScene().CreateObject("Mover");
    object.SetActive(false);
    auto& mover = object.AddComponent<ABMover>();
    testing::SetField(mover, "pointA", engine::Ref<engine::SceneObject>(&pointA));
    testing::SetField(mover, "pointB", engine::Ref<engine::SceneObject>(&pointB));
    testing::SetField(mover, "duration", 0.1f);
    mover.PointBOffset = {0, 2, 0};
    object.SetActive(true);
    int completes = 0;
    mover.Complete.Subscribe(nullptr, [&] { ++completes; });

    mover.DoB();
    RunFrames(30);
    EXPECT_NEAR(object.Position().y, 2, 0.02f);  // a run heads for the point plus its offset
    mover.ForceB();
    EXPECT_FLOAT_EQ(object.Position().x, 10);
    EXPECT_FLOAT_EQ(object.Position().y, 0);  // a jump lands on the point itself
    // One publish comes from the run's arrival and one from ForceB. The mover reports a jump as
    // complete, whereas the fader's ForceA leaves AReached silent.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(mover.CurrentState(), ABState::BState);
}

}  // namespace
}  // namespace foundation
