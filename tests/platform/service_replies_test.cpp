/*
 * Exercises the queue that delivers replies on the game thread at frames, and the workers that
 * compute off that thread and hand their completions back to it. Both belong to the process-wide
 * services which the fixture registers before a test and resets after it. The tests advance time
 * by running frames themselves, so they can look at the state between a post and its delivery.
 */
#include "platform/service_replies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/log_capture.h"
#include "platform/service_fixture.h"
#include "platform/service_workers.h"

namespace platform {
namespace {

using ServiceRepliesTest = testing::ServiceTest;

TEST_F(ServiceRepliesTest, RepliesWaitForALaterFrameAndTheirDelay) {
    std::vector<std::string> order;
    RunFrames(1);
    ServiceReplies::Post(nullptr, 0.1, [&] { order.push_back("slow"); });
    ServiceReplies::Post(nullptr, 0, [&] {
        order.push_back("first");
        // Posted while replies are delivered: waits for the next frame.
        ServiceReplies::Post(nullptr, 0, [&] { order.push_back("posted inside"); });
    });
    ServiceReplies::Post(nullptr, 0, [&] { order.push_back("second"); });
    // Even a reply without delay is not run inside Post.
    EXPECT_TRUE(order.empty());

    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "posted inside"}));
    RunFrames(3);  // 0.083 s since posting
    EXPECT_EQ(order.size(), 3u);
    // Seven frames of 1/60 s make about 0.117 s, past the 0.1 s delay; the five before made only
    // 0.083 s.
    RunFrames(2);
    EXPECT_EQ(order.back(), "slow");
    EXPECT_EQ(ServiceReplies::PendingCount(), 0u);
}

TEST_F(ServiceRepliesTest, RepliesOfADestroyedOwnerNeverRunButADeactivatedOneStillHears) {
    engine::SceneObject& gone = TestScene().CreateObject("gone");
    engine::SceneObject& asleep = TestScene().CreateObject("asleep");
    int goneCalls = 0, asleepCalls = 0, cancelledCalls = 0;
    ServiceReplies::Post(&gone, 0, [&] { ++goneCalls; });
    ServiceReplies::Post(&asleep, 0, [&] { ++asleepCalls; });
    ReplyId cancelled = ServiceReplies::Post(nullptr, 0, [&] { ++cancelledCalls; });
    ServiceReplies::Cancel(cancelled);
    gone.Destroy();
    // Carries out the destruction before the first frame, so the owner is already gone when its
    // reply falls due.
    engine::Frame::ProcessDestroys();
    asleep.SetActive(false);
    RunFrames(3);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(asleepCalls, 1);
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(ServiceRepliesTest, AFailingReplyIsLoggedAndTheOthersRun) {
    foundation::testing::LogCapture log;
    int calls = 0;
    // Posted ahead of the counting reply, so an exception that escaped delivery would keep the
    // count at 0.
    ServiceReplies::Post(nullptr, 0, [] { throw std::runtime_error("store unreachable"); });
    ServiceReplies::Post(nullptr, 0, [&] { ++calls; });
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("store unreachable"), 1);
}

TEST_F(ServiceRepliesTest, WorkRunsOffTheGameThreadAndCompletesOnItAtAFrame) {
    const std::thread::id game = std::this_thread::get_id();
    std::atomic<bool> workOnOtherThread = false;
    std::thread::id completedOn;
    int orphanCalls = 0;
    auto orphanOwner = std::make_unique<engine::Object>();
    // The outer function runs on a worker; the Completion it returns is what runs on the game
    // thread. Both capture locals by reference, so the work has to finish before the test returns.
    ServiceWorkers::Run(nullptr, "answer", [&](std::stop_token) {
        workOnOtherThread = std::this_thread::get_id() != game;
        return ServiceWorkers::Completion([&] { completedOn = std::this_thread::get_id(); });
    });
    ServiceWorkers::Run(orphanOwner.get(), "orphan",
                        [&](std::stop_token) { return ServiceWorkers::Completion([&] { ++orphanCalls; }); });
    // The owner goes before any frame has run, so its completion is dropped however far the work
    // has come.
    orphanOwner.reset();
    auto start = std::chrono::steady_clock::now();
    // Sleeps instead of running frames: the count reaches zero when the work ends, not when its
    // completion is delivered, which lets the check below see the gap.
    while (ServiceWorkers::RunningCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ServiceWorkers::RunningCount(), 0u);
    EXPECT_TRUE(workOnOtherThread);
    // A default-constructed id stands for no thread, so equality means the completion has not run.
    EXPECT_EQ(completedOn, std::thread::id());  // not before a frame

    RunFrames(1);
    EXPECT_EQ(completedOn, game);
    EXPECT_EQ(orphanCalls, 0);
}

TEST_F(ServiceRepliesTest, ShutDownStopsBlockedWorkPromptlyAndDropsWhatIsLeft) {
    std::atomic<bool> started = false;
    int completions = 0;
    ServiceWorkers::Run(nullptr, "blocked", [&](std::stop_token stop) {
        started = true;
        // The work ends only when a stop is requested, so a shutdown that merely waited for it
        // would hang.
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ServiceWorkers::Completion([&] { ++completions; });
    });
    ServiceReplies::Post(nullptr, 0, [&] { ++completions; });
    // Shutdown must meet work that is really running, not work still waiting to start.
    while (!started)
        std::this_thread::yield();

    auto start = std::chrono::steady_clock::now();
    engine::Process::ResetAll();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ServiceWorkers::RunningCount(), 0u);
    EXPECT_EQ(ServiceReplies::PendingCount(), 0u);
    // The reset took the services away; they are registered again so that the frames below would
    // deliver any leftover reply or completion.
    RegisterServices();
    RunFrames(2);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace platform
