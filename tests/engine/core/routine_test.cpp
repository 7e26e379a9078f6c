/*
 * Drives coroutine routines through the frame loop and checks when they run, wait and end. A
 * routine started with a component's StartRoutine is tied to that component's object, while
 * Routines::StartProcess starts one with no owner. A routine's body runs to its first wait inside
 * the start call itself, and time moves on only when a test calls RunFrames. The tests read
 * progress from counters that the bodies raise, and use Routines::Count() to see whether the
 * scheduler still holds anything.
 */
#include <functional>
#include <memory>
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
    // Receives what StartRoutine returns, so it is still unset while the body runs to its first
    // wait. A body may use it only after a co_await.
    RoutineId self;

    Routine CountEveryFrame() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine StopsItselfAfterTwo() {
        while (true) {
            // Pass one runs inside StartRoutine, before self is assigned. Pass two comes a frame
            // later, when the id is known, and the wait below is then never resumed.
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
    // self holds the id of this outer routine, the one given to StartRoutine. When the nested body
    // stops that id, the whole chain ends, not just the inner part.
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
    // Waits half a second of game time, which is 30 frames at the fixture's default step of 1/60
    // s.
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
    // One step from the start call plus one for each of the three frames.
    EXPECT_EQ(stepper.steps, 4);
    stepper.Owner().SetActive(false);
    // Activating the object again does not bring the routine back, so the count below stays at 4.
    stepper.Owner().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 4);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    SceneObject& object = TestScene().CreateObject("s");
    auto& stepper = object.AddComponent<Stepper>();
    object.SetActive(false);
    // Calling CountEveryFrame() only creates the coroutine. Its first increment would show in
    // steps if the body had run at all.
    EXPECT_FALSE(stepper.StartRoutine(stepper.CountEveryFrame()).IsValid());
    EXPECT_EQ(stepper.steps, 0);
}

TEST_F(RoutineTest, StoppingFromInsideItselfEndsIt) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.self = stepper.StartRoutine(stepper.StopsItselfAfterTwo());
    // The first of these frames brings steps to 2 and stops the routine; the other four would show
    // any further step.
    RunFrames(5);
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_FALSE(Routines::IsRunning(stepper.self));

    stepper.steps = 0;
    stepper.self = stepper.StartRoutine(stepper.AwaitsAStopper());
    // The nested body passes its first wait in frame one, counts once and stops the chain. A
    // second count or a set finished would mean that something resumed it.
    RunFrames(3);
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_FALSE(stepper.finished);
    EXPECT_FALSE(Routines::IsRunning(stepper.self));

    stepper.steps = 0;
    // The deactivation happens during the first step, while StartRoutine is still on the stack.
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
    // 31 frames make about 0.517 s. The extra frame keeps the check clear of rounding in the sum
    // of 1/60 s steps around 0.5 s.
    RunFrames(2);
    EXPECT_EQ(stepper.steps, 1);
    // At scale 0 frames still run but game time stands still, so the second Inner() makes no
    // progress in 60 frames.
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(stepper.steps, 1);
    Time::SetTimeScale(1);
    // 31 frames cover the second half second even if none of it had passed before the pause.
    RunFrames(31);
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_TRUE(stepper.finished);
}

TEST_F(RoutineTest, ADestroyedOwnerEndsItsRoutines) {
    auto& stepper = TestScene().CreateObject("s").AddComponent<Stepper>();
    stepper.StartRoutine(stepper.CountEveryFrame());
    stepper.Owner().Destroy();
    // Destruction takes effect at the end of a frame, so frames must run before the count can
    // drop.
    RunFrames(2);
    EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A process routine has no component to keep its count in, so the count is global and the test
// sets it to zero first.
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
    // The 1 is the pass made inside StartProcess. Five steps in 0.1 s put a physics step at 0.02
    // s.
    EXPECT_EQ(gPhysicsPasses, 1 + 5);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

int gStartedByEndingFrames = 0;

Routine WaitsForever() {
    while (true)
        co_await NextFrame();
}

/// A routine's local that starts another routine as its frame is destroyed.
struct StartsARoutineWhenDestroyed {
    // Runs while the scheduler is ending another routine, so this start re-enters it and adds to
    // its list in the middle of that work.
    ~StartsARoutineWhenDestroyed() {
        ++gStartedByEndingFrames;
        Routines::StartProcess(WaitsForever());
    }
};

class Holder : public Component {
public:
    Routine HoldsAStarter() {
        // Lives in the coroutine's frame. The loop never ends, so its destructor runs only when
        // the scheduler destroys the suspended frame.
        StartsARoutineWhenDestroyed starter;
        while (true)
            co_await NextFrame();
    }
};

TEST_F(RoutineTest, AFrameThatStartsARoutineAsItIsDestroyedEndsSafely) {
    gStartedByEndingFrames = 0;
    auto& holder = TestScene().CreateObject("h").AddComponent<Holder>();
    const RoutineId first = holder.StartRoutine(holder.HoldsAStarter());
    for (int i = 0; i < 8; ++i)  // enough for the started ones to move the scheduler's list
        holder.StartRoutine(holder.HoldsAStarter());

    Routines::Stop(first);
    EXPECT_EQ(gStartedByEndingFrames, 1);
    // Nine holders less the stopped one leaves 8, plus the one its destructor started.
    EXPECT_EQ(Routines::Count(), 9u);

    holder.Owner().SetActive(false);
    EXPECT_EQ(gStartedByEndingFrames, 9);
    EXPECT_EQ(Routines::Count(), 9u);  // only the started ones, on the process's list
    RunFrames(2);
    EXPECT_EQ(Routines::Count(), 9u);

    holder.Owner().SetActive(true);
    holder.StartRoutine(holder.HoldsAStarter());
    // Ending the tenth holder starts yet another routine during the reset, and that one must go
    // too. WaitsForever has no such local, so the chain stops there.
    Routines::Reset();
    EXPECT_EQ(gStartedByEndingFrames, 10);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, AConditionOwningSharedStateOutlivesARoutineThatEndsByStartingTheNext) {
    // A step that waits on an answer kept in shared state, then hands over to the next step's routine and ends.
    struct Step {
        // Both parameters are taken by value, so the coroutine's frame keeps its own copies after
        // the caller's temporaries are gone.
        static Routine Run(std::shared_ptr<bool> answered, std::function<void()> next) {
            std::function<bool()> condition = [answered] { return *answered; };  // named (docs/architecture.md)
            co_await Until(std::move(condition));
            // Starts the next routine while this one is still running its last step.
            next();
        }
    };
    auto first = std::make_shared<bool>(false);
    auto second = std::make_shared<bool>(false);
    bool secondEnded = false;
    Routines::StartProcess(
        Step::Run(first, [&] { Routines::StartProcess(Step::Run(second, [&] { secondEnded = true; })); }));
    RunFrames(2);
    EXPECT_EQ(Routines::Count(), 1u);
    *first = true;
    first.reset();  // the waiting routine and its condition hold it now
    RunFrames(1);
    // The first step has ended and the second has started, so the count is 1 again, now for a
    // different routine.
    EXPECT_EQ(Routines::Count(), 1u);
    *second = true;
    RunFrames(2);
    EXPECT_TRUE(secondEnded);
    EXPECT_EQ(Routines::Count(), 0u);
}

}  // namespace
}  // namespace engine::testing
