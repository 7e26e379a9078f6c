// The update dispatcher: registration buffers, changes made during a pass, failures, the clock and ticks.
#include "foundation/update/update_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine_fixture.h"
#include "foundation/log_capture.h"
#include "foundation/update/startup_hooks.h"
#include "foundation/update/update_system_ext.h"

namespace foundation {
namespace {

/// A plain object of every pass kind that counts its calls and can run a hook inside them.
struct Probe : IUpdatable, ISecondUpdatable, IFixedUpdatable, ILateUpdatable {
    // Raised before the hook runs, so a call whose hook throws is still counted.
    int updates = 0, seconds = 0, fixeds = 0, lates = 0;
    // Written by the main and the fixed pass only; to read one pass's step, register the probe for
    // just that one of the two.
    float lastDelta = 0;
    std::function<void()> onUpdate, onSecond, onFixed, onLate;
    // Optional list that several probes can share to record their relative order; only the main
    // and second passes write to it, as in "a:update".
    std::vector<std::string>* order = nullptr;
    std::string name;

    void OnSystemUpdate(float deltaTime) override {
        ++updates;
        lastDelta = deltaTime;
        Note("update");
        if (onUpdate)
            onUpdate();
    }
    void OnSystemSecondUpdate(float) override {
        ++seconds;
        Note("second");
        if (onSecond)
            onSecond();
    }
    void OnSystemFixedUpdate(float deltaTime) override {
        ++fixeds;
        lastDelta = deltaTime;
        if (onFixed)
            onFixed();
    }
    void OnSystemLateUpdate(float) override {
        ++lates;
        if (onLate)
            onLate();
    }
    void Note(const char* pass) {
        if (order)
            order->push_back(name + ":" + pass);
    }
};

/// Ticks at its own rate.
struct Ticker : ITickUpdatable {
    // The tick timer is stored in the object itself and reached through the two accessors below.
    float timeBefore = 0;
    float rate = 1;
    // Frame numbers rather than times, so intervals can be compared as exact whole frames.
    std::vector<uint64_t> tickFrames;
    bool fail = false;

    float TimeBeforeTickUpdate() const override { return timeBefore; }
    void SetTimeBeforeTickUpdate(float seconds) override { timeBefore = seconds; }
    float UpdateTickRate() const override { return rate; }
    void OnSystemTickUpdate(float) override {
        if (fail)
            throw std::runtime_error("tick failed");
        tickFrames.push_back(engine::Time::FrameCount());
    }
};

class UpdateSystemTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops whatever an earlier test left registered before the dispatcher and the tick system
        // are started.
        UpdateSystem::Reset();
        UpdateSystem::Init();
        TickUpdateSystem::Init();
    }
    void TearDown() override {
        UpdateSystem::Reset();
        EngineTest::TearDown();
    }
    static constexpr float kFrame = 0.016f;
};

TEST_F(UpdateSystemTest, OnlyTheLastStartOrStopBeforeAPassCounts) {
    enum Op { Start, Stop };
    struct Case {
        const char* name;
        bool liveBefore;
        std::vector<Op> ops;
        int expectedCalls;
    };
    const Case cases[] = {
        {"started twice", false, {Start, Start}, 1},  {"start then stop", false, {Start, Stop}, 0},
        {"stop then start", false, {Stop, Start}, 1}, {"live, stop then start", true, {Stop, Start}, 1},
        {"live, stopped", true, {Stop}, 0},           {"live, started again", true, {Start}, 1},
        {"never started", false, {Stop}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        // Starts are buffered, so a frame has to run before the probe counts as live and the
        // operations below meet a live object.
        if (c.liveBefore) {
            UpdateSystem::StartUpdate(probe);
            RunFrames(1, kFrame);
        }
        // Forgets the call made by the preparing frame; only the frame after the operations is
        // judged.
        probe.updates = 0;
        for (Op op : c.ops)
            op == Start ? UpdateSystem::StartUpdate(probe) : UpdateSystem::StopUpdate(probe);
        RunFrames(1, kFrame);
        EXPECT_EQ(probe.updates, c.expectedCalls);
    }
}

TEST_F(UpdateSystemTest, ChangesMadeDuringAPassWaitForTheNextOne) {
    Probe first, second, late;
    UpdateSystem::StartUpdate(first);
    UpdateSystem::StartUpdate(second);
    // Makes both probes live and gives each its first call, which is why the counts below reach 2
    // and 3.
    RunFrames(1, kFrame);

    // `first` runs before `second` (insertion order); it stops `second` before its turn and starts `late`.
    first.onUpdate = [&] {
        UpdateSystem::StopUpdate(second);
        UpdateSystem::StartUpdate(late);
        first.onUpdate = nullptr;
    };
    RunFrames(1, kFrame);
    EXPECT_EQ(second.updates, 2) << "stopped during the pass before its turn, still called in it";
    EXPECT_EQ(late.updates, 0) << "started during a pass, first called in the next one";

    // The buffered stop and start take effect at this pass: second stays at 2 while late gets its
    // first call.
    RunFrames(1, kFrame);
    EXPECT_EQ(second.updates, 2);
    EXPECT_EQ(late.updates, 1);
    EXPECT_EQ(first.updates, 3);
}

TEST_F(UpdateSystemTest, AnObjectThatStopsItselfIsNotCalledAgain) {
    Probe probe;
    probe.onFixed = [&] { UpdateSystem::StopFixedUpdate(probe); };
    UpdateSystem::StartFixedUpdate(probe);
    // Each frame is exactly one physics step long, so there are ten chances for a call and only
    // the first may be used.
    RunFrames(10, engine::Time::kFixedDeltaTime);
    EXPECT_EQ(probe.fixeds, 1);
}

TEST_F(UpdateSystemTest, AThrowingObjectIsLoggedOnceAndLeavesOnlyThatPass) {
    struct Case {
        const char* name;
        // Each row picks one pass: arm puts the hook into that pass's slot, start registers the
        // probe for it and calls reads its counter. The main and second passes share one log
        // prefix.
        std::function<void(Probe&, std::function<void()>)> arm;
        std::function<void(Probe&)> start;
        std::function<int(const Probe&)> calls;
        const char* prefix;
    };
    const Case cases[] = {
        {"main", [](Probe& p, auto hook) { p.onUpdate = hook; }, [](Probe& p) { UpdateSystem::StartUpdate(p); },
         [](const Probe& p) { return p.updates; }, "[Update] Unhandled ex:: boom"},
        {"second", [](Probe& p, auto hook) { p.onSecond = hook; }, [](Probe& p) { UpdateSystem::StartSecondUpdate(p); },
         [](const Probe& p) { return p.seconds; }, "[Update] Unhandled ex:: boom"},
        {"physics", [](Probe& p, auto hook) { p.onFixed = hook; }, [](Probe& p) { UpdateSystem::StartFixedUpdate(p); },
         [](const Probe& p) { return p.fixeds; }, "[FixedUpdate] Unhandled ex:: boom"},
        {"late", [](Probe& p, auto hook) { p.onLate = hook; }, [](Probe& p) { UpdateSystem::StartLateUpdate(p); },
         [](const Probe& p) { return p.lates; }, "[LateUpdate] Unhandled ex:: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LogCapture log;
        Probe thrower, after;
        c.arm(thrower, [] { throw std::runtime_error("boom"); });
        c.start(thrower);
        // Registered behind the thrower in the same pass, so it is called only if the pass goes on
        // after the exception.
        c.start(after);
        // A second registration in another pass shows that a failure removes the object from the
        // failing pass alone. In the late row this is the failing pass itself, so the check on
        // lates is skipped there.
        UpdateSystem::StartLateUpdate(thrower);
        // Frames of one fixed step let the physics row expect three calls in three frames like the
        // others.
        RunFrames(3, engine::Time::kFixedDeltaTime);
        EXPECT_EQ(c.calls(thrower), 1);
        EXPECT_EQ(c.calls(after), 3) << "the others of that pass are still called";
        EXPECT_EQ(log.Count(c.prefix), 1);
        // Both sides would be character pointers without the std::string, and comparing those
        // compares addresses rather than text.
        if (c.name != std::string("late")) {
            EXPECT_EQ(thrower.lates, 3) << "its other registrations stay";
        }
        // Clears the registrations still held for this row's probes, so the next row starts with
        // an empty dispatcher.
        UpdateSystem::Reset();
        UpdateSystem::Init();
    }
}

TEST_F(UpdateSystemTest, AThrowingTickableIsLoggedAndDropped) {
    testing::LogCapture log;
    Ticker ticker;
    ticker.fail = true;
    TickUpdateSystem::StartTickUpdate(ticker);
    // Three frames last only 0.048 s, so the first tick has to come without waiting a full
    // interval; the later frames show that the failed ticker is not called again.
    RunFrames(3, kFrame);
    EXPECT_EQ(log.Count("[Update] Unhandled ex:: tick failed"), 1);
    EXPECT_FALSE(TickUpdateSystem::IsLive(ticker));
}

TEST_F(UpdateSystemTest, TheClockSumsScaledFrameTimesOnly) {
    // Unequal lengths, so a clock that counted frames or physics steps could not match the sum by
    // chance.
    const float deltas[] = {0.016f, 0.033f, 0.05f, 0.004f, 0.1f};
    Probe probe;
    Ticker ticker;
    UpdateSystem::StartFixedUpdate(probe);
    TickUpdateSystem::StartTickUpdate(ticker);
    float sum = 0;
    for (float delta : deltas) {
        RunFrames(1, delta);
        sum += delta;
    }
    // The five frames add up to 0.203 s. Physics passes and ticks run within them but must add
    // nothing.
    EXPECT_FLOAT_EQ(UpdateSystem::TimeTotal, sum);
    EXPECT_GT(probe.fixeds, 0) << "physics steps ran without changing the clock";
    EXPECT_FLOAT_EQ(probe.lastDelta, engine::Time::kFixedDeltaTime);
}

TEST_F(UpdateSystemTest, TheSecondPassRunsAfterEveryMainPassObject) {
    std::vector<std::string> order;
    Probe a, b;
    a.name = "a";
    b.name = "b";
    a.order = b.order = &order;
    // The second pass is registered first for a and last for b, so the expected order can come
    // only from the passes themselves; within each pass insertion order holds.
    UpdateSystem::StartSecondUpdate(a);
    UpdateSystem::StartUpdate(a);
    UpdateSystem::StartUpdate(b);
    UpdateSystem::StartSecondUpdate(b);
    RunFrames(1, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"a:update", "b:update", "a:second", "b:second"}));
}

TEST_F(UpdateSystemTest, TicksComeAboutOnceASecondWithJitter) {
    // A fixed seed makes the jitter, and with it the whole test, repeatable.
    engine::Random::Seed(7);
    Ticker ticker;
    TickUpdateSystem::StartTickUpdate(ticker);
    RunFrames(1000, kFrame);
    // A thousand frames last 16 s; even at the longest interval of 64 frames, 15 intervals take
    // only 960 of them.
    ASSERT_GE(ticker.tickFrames.size(), 15u);
    bool sawDifferentIntervals = false;
    for (size_t i = 1; i < ticker.tickFrames.size(); ++i) {
        // The bounds follow from 0.98 / 0.016 = 61.25, rounded up to 62, and 1.02 / 0.016 = 63.75,
        // rounded up to 64.
        uint64_t frames = ticker.tickFrames[i] - ticker.tickFrames[i - 1];
        // 0.98 s to 1.02 s in 0.016 s frames, rounded up to whole frames.
        EXPECT_GE(frames, 62u);
        EXPECT_LE(frames, 64u);
        sawDifferentIntervals |= frames != ticker.tickFrames[1] - ticker.tickFrames[0];
    }
    EXPECT_TRUE(sawDifferentIntervals) << "the interval is jittered";
}

TEST_F(UpdateSystemTest, DestroyedObjectsAreForgottenEvenInTheMiddleOfAPass) {
    auto doomed = std::make_unique<Probe>();
    Probe killer, bystander;
    UpdateSystem::StartUpdate(killer);
    UpdateSystem::StartUpdate(*doomed);
    UpdateSystem::StartUpdate(bystander);
    // The killer runs first, so doomed is freed before its turn in the very pass that was going to
    // call it. The dispatcher must pass over its entry without touching the object; in the second
    // frame the reset does nothing.
    killer.onUpdate = [&] { doomed.reset(); };
    RunFrames(2, kFrame);
    // One call in each frame: removing the entry before it neither skips the bystander nor calls
    // it twice.
    EXPECT_EQ(bystander.updates, 2);
    EXPECT_EQ(UpdateSystem::LiveCount(UpdateKind::Update), 2u);

    auto waiting = std::make_unique<Probe>();
    UpdateSystem::StartUpdate(*waiting);
    waiting.reset();  // destroyed while still in the insert buffer
    RunFrames(1, kFrame);
    // Still the killer and the bystander: the buffered start went away with its object instead of
    // becoming a live entry.
    EXPECT_EQ(UpdateSystem::LiveCount(UpdateKind::Update), 2u);
}

/// A scene component that takes the main and the second pass.
class TwoPassComponent final : public engine::Component, public IUpdatable, public ISecondUpdatable {
public:
    void OnSystemUpdate(float) override {}
    void OnSystemSecondUpdate(float) override {}
};

TEST_F(UpdateSystemTest, StartAllUpdatesOfAComponentSkipsTheSecondPassAndTicks) {
    auto& component = TestScene().CreateObject("Two").AddComponent<TwoPassComponent>();
    UpdateSystemExt::StartAllUpdates(&component);
    Probe plain;
    // Probe has several updatable bases, so the cast goes through IUpdatable to name one path to
    // IAnyUpdatable.
    UpdateSystemExt::StartAllUpdates(static_cast<IAnyUpdatable*>(static_cast<IUpdatable*>(&plain)));
    RunFrames(1, kFrame);
    EXPECT_TRUE(UpdateSystem::IsLive(component, UpdateKind::Update));
    // The component implements the second pass yet is not registered for it, while the plain
    // object below is: the two kinds of argument are treated differently.
    EXPECT_FALSE(UpdateSystem::IsLive(component, UpdateKind::SecondUpdate));
    EXPECT_TRUE(UpdateSystem::IsLive(plain, UpdateKind::SecondUpdate));
    EXPECT_TRUE(UpdateSystem::IsLive(plain, UpdateKind::LateUpdate));

    UpdateSystemExt::StopAllUpdates(&component);
    RunFrames(1, kFrame);
    EXPECT_FALSE(UpdateSystem::IsLive(component, UpdateKind::Update));
}

TEST_F(UpdateSystemTest, StartupHooksStartThePassesAndAProcessResetForgetsEverything) {
    // Undoes the fixture's Init, so only the startup hook can start the dispatcher in this test.
    UpdateSystem::Reset();
    RegisterStartupHooks();
    Probe probe;
    UpdateSystem::StartUpdate(probe);
    RunFrames(2, kFrame);
    EXPECT_EQ(probe.updates, 0) << "registrations wait in the buffer until the dispatcher starts";

    engine::Process::RunStartupHooks(engine::StartupStage::AfterFirstScene);
    RunFrames(2, kFrame);
    EXPECT_EQ(probe.updates, 2);

    // The process-wide reset has to reach the dispatcher by itself, dropping registrations and
    // clock alike; the frames after it leave the probe at two calls.
    engine::Process::ResetAll();
    EXPECT_FALSE(UpdateSystem::IsLive(probe, UpdateKind::Update));
    EXPECT_EQ(UpdateSystem::TimeTotal, 0);
    RunFrames(2, kFrame);
    EXPECT_EQ(probe.updates, 2);
}

}  // namespace
}  // namespace foundation
