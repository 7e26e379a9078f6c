// The launch sequence: the out-of-turn step beside the sequence, steps that wait for their last launcher, and
// steps without launchers.
#include "foundation/config/launching_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"

namespace foundation {
namespace {

/// Records when it was started; reports at once when asked to, else when the test says so.
class TestLauncher final : public Launcher {
public:
    void Describe(engine::Fields&) override {}
    // The name is recorded first because a report made at once can start the next step inside this
    // call, and its launchers would otherwise be listed earlier. The callback is stored before
    // Report(), which needs it.
    void Run(std::function<void(Launcher&)> completeCallback) override {
        started->push_back(Owner().Name());
        _callback = std::move(completeCallback);
        if (reportAtOnce)
            Report();
    }
    // Does nothing before Run() has supplied a callback. The callback is kept after use, so a test
    // can report twice.
    void Report() {
        if (_callback)
            _callback(*this);
    }

    // Points to the fixture's list and must be set before Run(); Make() does so.
    std::vector<std::string>* started = nullptr;
    bool reportAtOnce = false;

private:
    std::function<void(Launcher&)> _callback;
};

class LaunchingTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // The scene goes first, while the engine it lives in is still up.
        TearDownScene();
        EngineTest::TearDown();
    }
    TestLauncher& Make(const std::string& name, bool reportAtOnce = false) {
        TestLauncher& launcher = TestScene().CreateObject(name).AddComponent<TestLauncher>();
        launcher.started = &started;
        launcher.reportAtOnce = reportAtOnce;
        return launcher;
    }
    // Fills the step's launcher list directly, in the order given. An empty list makes a step
    // without launchers.
    static LaunchingStep Step(std::vector<TestLauncher*> launchers) {
        LaunchingStep step;
        for (TestLauncher* launcher : launchers)
            step._launchers.emplace_back(launcher);
        return step;
    }
    // Creates a new manager at every call, so a test calls it once and keeps the reference.
    LaunchingManager& Manager() { return TestScene().CreateObject("Launch").AddComponent<LaunchingManager>(); }

    std::vector<std::string> started;
};

TEST_F(LaunchingTest, TheSequenceMovesOnWhateverTheOutOfTurnStepDoes) {
    TestLauncher& outOfTurn = Make("O");
    TestLauncher& a = Make("A");
    TestLauncher& b = Make("B");
    LaunchingManager& manager = Manager();
    // The accessors return references, and the steps have to be in place before Launch() is
    // called.
    manager.OutOfTurnStep() = Step({&outOfTurn});
    manager.StepsSequence() = {Step({&a}), Step({&b})};
    manager.Launch();
    EXPECT_EQ(started, (std::vector<std::string>{"O", "A"}));  // O and A start together
    a.Report();
    EXPECT_EQ(started, (std::vector<std::string>{"O", "A", "B"}));  // O has not reported
    // A late report from the out-of-turn launcher must not start or complete anything in the
    // sequence.
    outOfTurn.Report();
    b.Report();
    EXPECT_TRUE(manager.StepsSequence().back().IsCompleted());
}

TEST_F(LaunchingTest, AStepWaitsForItsLastLauncherEvenWhenTheFirstReportsAtOnce) {
    // Reports from inside its own Run(), before Slow has started. A step that compared reports
    // with the launchers started so far would finish here, at one of one, and let Next start too
    // early.
    TestLauncher& quick = Make("Quick", true);
    TestLauncher& slow = Make("Slow");
    TestLauncher& next = Make("Next");
    LaunchingManager& manager = Manager();
    manager.StepsSequence() = {Step({&quick, &slow}), Step({&next})};
    manager.Launch();
    EXPECT_EQ(started, (std::vector<std::string>{"Quick", "Slow"}));
    EXPECT_FALSE(manager.StepsSequence().front().IsCompleted());
    slow.Report();
    // The callback reaches the step a second time, yet Next must appear in the list only once.
    slow.Report();  // a repeated report changes nothing
    EXPECT_TRUE(manager.StepsSequence().front().IsCompleted());
    EXPECT_EQ(started, (std::vector<std::string>{"Quick", "Slow", "Next"}));
}

TEST_F(LaunchingTest, AStepWithoutLaunchersCompletesAndTheNextStartsAtOnce) {
    TestLauncher& last = Make("Last");
    LaunchingManager& manager = Manager();
    // Two empty steps in a row show that completion passes straight through them to the first step
    // with a launcher.
    manager.StepsSequence() = {Step({}), Step({}), Step({&last})};
    manager.Launch();  // the empty out-of-turn step completes too, without holding anything
    EXPECT_EQ(started, (std::vector<std::string>{"Last"}));

    int calls = 0;
    LaunchingStep empty;
    // The callback runs before Run() returns and receives the step itself, not a copy, as the
    // address comparison checks.
    empty.Run([&](LaunchingStep& step) {
        ++calls;
        EXPECT_EQ(&step, &empty);
    });
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace foundation
