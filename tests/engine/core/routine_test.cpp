#include <vector>

#include "engine/engine_fixture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

/// Counts the steps of its routines.
class Stepper : public Component {
public:
    int steps = 0;
    bool finished = false;
    RoutineId self;

    Routine CountEveryFrame() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine StopsItselfAfterTwo() {
        while (true) {
            if (++steps == 2)
                StopRoutine(self);
            co_await NextFrame();
        }
    }
    Routine DeactivatesItsObject() {
        ++steps;
        Owner().SetActive(false);
        co_await NextFrame();
        ++steps;  // never reached
    }
    Routine StopsFromInsideANestedRoutine() {
        co_await NextFrame();  // by now the starter knows the id
        ++steps;
        StopRoutine(self);
        co_await NextFrame();
        ++steps;  // never reached
    }
    Routine AwaitsAStopper() {
        co_await StopsFromInsideANestedRoutine();
        finished = true;  // never reached
    }
    Routine DestroysItsObject() {
        ++steps;
        Owner().Destroy();
        co_await NextFrame();
        ++steps;  // never reached: the object is gone by the next frame
    }
    Routine Inner() {
        co_await Seconds(0.5);
        ++steps;
    }
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        finished = true;
    }
};

using RoutineTest = EngineTest;

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndEndsWithDeactivation) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.StartRoutine(stepper.CountEveryFrame());
    EXPECT_EQ(stepper.steps, 1);
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 4);
    stepper.Owner().SetActive(false);
    stepper.Owner().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 4);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    SceneObject& object = TestScene().CreateObject("s");
    auto& stepper = object.AddComponent<Stepper>();
    object.SetActive(false);
    EXPECT_FALSE(stepper.StartRoutine(stepper.CountEveryFrame()).IsValid());
    EXPECT_EQ(stepper.steps, 0);
}

TEST_F(RoutineTest, StoppingFromInsideItselfEndsIt) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.self = stepper.StartRoutine(stepper.StopsItselfAfterTwo());
    RunFrames(5);
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_FALSE(Routines::IsRunning(stepper.self));

    stepper.steps = 0;
    stepper.self = stepper.StartRoutine(stepper.AwaitsAStopper());
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_FALSE(stepper.finished);
    EXPECT_FALSE(Routines::IsRunning(stepper.self));

    stepper.steps = 0;
    stepper.StartRoutine(stepper.DeactivatesItsObject());
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectFromInsideEndsIt) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    Ref<Stepper> ref(stepper);
    stepper.StartRoutine(stepper.DestroysItsObject());
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    RunFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, AwaitsNestedRoutinesAndGameTime) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.StartRoutine(stepper.Outer());
    RunFrames(29);  // 0.483 s
    EXPECT_EQ(stepper.steps, 0);
    RunFrames(2);
    EXPECT_EQ(stepper.steps, 1);
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(stepper.steps, 1);
    Time::SetTimeScale(1);
    RunFrames(31);
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_TRUE(stepper.finished);
}

TEST_F(RoutineTest, ADestroyedOwnerEndsItsRoutines) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.StartRoutine(stepper.CountEveryFrame());
    stepper.Owner().Destroy();
    RunFrames(2);
    EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

int gPhysicsPasses = 0;

Routine CountPhysicsSteps() {
    while (true) {
        ++gPhysicsPasses;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, AProcessRoutineOnThePhysicsListRunsAfterEveryStep) {
    gPhysicsPasses = 0;
    Routines::StartProcess(CountPhysicsSteps(), RoutineList::Physics);
    RunFrames(1, 0.1f);  // five physics steps in one frame
    EXPECT_EQ(gPhysicsPasses, 1 + 5);
}

}  // namespace
}  // namespace engine::testing
