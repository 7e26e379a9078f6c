/*
 * Checks how published values reach subscribers: in what order, over which list, and what happens
 * when handlers change that list while a value is being delivered. Handlers append to a local
 * vector or raise a counter, and the tests compare the result with the exact expected sequence. A
 * subscription may name an owner, whose destruction ends it, or pass nullptr and last until it is
 * disposed. Destroy() works at the end of a frame, so tests with owners run a frame before they
 * expect silence.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/engine_fixture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

using SignalTest = EngineTest;

TEST_F(SignalTest, DeliversInOrderOverTheListAsItWasWhenPublishingBegan) {
    Subject<int> subject;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures it by reference, and filled in only
    // afterwards. By the time of the first publish it holds the second subscription.
    Subscription second;
    subject.Subscribe(nullptr, [&](int v) {
        seen.push_back("first " + std::to_string(v));
        second.Dispose();  // a later one removed now still gets this value, but no later one
        subject.Subscribe(nullptr, [&](int w) { seen.push_back("late " + std::to_string(w)); });
    });
    second = subject.Subscribe(nullptr, [&](int v) { seen.push_back("second " + std::to_string(v)); });
    subject.Publish(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1"}));
    seen.clear();
    subject.Publish(2);
    // The handler disposes second again, without effect, and adds another late subscriber. That
    // one misses the 2, so "late 2" appears once.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST_F(SignalTest, NestedPublishRunsToItsEndFirst) {
    Subject<int> subject;
    std::vector<int> seen;
    subject.Subscribe(nullptr, [&](int v) {
        seen.push_back(v);
        // Publishing 1 records 1, then the nested publish records 2 and 20 before the outer
        // delivery goes on to record 10. The test on v keeps the nesting to one level.
        if (v == 1)
            subject.Publish(2);
    });
    subject.Subscribe(nullptr, [&](int v) { seen.push_back(v * 10); });
    subject.Publish(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST_F(SignalTest, ADestroyedOwnerIsNeverCalledButADeactivatedOneIs) {
    Subject<void> subject;
    SceneObject& owner = TestScene().CreateObject("owner");
    int calls = 0;
    subject.Subscribe(&owner, [&] { ++calls; });
    owner.SetActive(false);
    subject.Publish();
    // Deactivating the owner does not silence its handler; only destruction does.
    EXPECT_EQ(calls, 1);
    owner.Destroy();
    RunFrames(1);
    subject.Publish();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST_F(SignalTest, AnExceptionReachesThePublisherAndTheListRecovers) {
    Subject<int> subject;
    int calls = 0;
    auto failing = subject.Subscribe(nullptr, [&](int) { throw std::runtime_error("handler"); });
    subject.Subscribe(nullptr, [&](int) { ++calls; });
    // The exception leaves Publish before the second handler runs, so the single call counted
    // below comes from the value 2.
    EXPECT_THROW(subject.Publish(1), std::runtime_error);
    failing.Dispose();
    subject.Publish(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SignalTest, ReactivePropertyEmitsOnSubscriptionThenOnChange) {
    ReactiveProperty<int> coins(5);
    std::vector<int> seen;
    coins.Subscribe(nullptr, [&](int v) { seen.push_back(v); });
    // Setting the value it already holds emits nothing. The 5 in the result comes from the
    // subscription itself.
    coins.SetValue(5);
    coins.SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 7}));
}

TEST_F(SignalTest, AHandlerMayUnsubscribeItselfOrEndTheSubjectDuringDelivery) {
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> seen;
    Subscription self;
    self = subject->Subscribe(nullptr, [&](int v) {
        seen.push_back("once " + std::to_string(v));
        self.Dispose();
    });
    subject->Subscribe(nullptr, [&](int v) { seen.push_back("always " + std::to_string(v)); });
    subject->Publish(1);
    subject->Publish(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"once 1", "always 1", "always 2"}));

    // The subject's holder goes away inside a handler; the delivery in progress still ends cleanly.
    Subscription ender = subject->Subscribe(nullptr, [&](int) { subject.reset(); });
    subject->Subscribe(nullptr, [&](int v) { seen.push_back("after " + std::to_string(v)); });
    // The subject is destroyed halfway through its own Publish, yet the handler after the ender
    // still gets the 3.
    subject->Publish(3);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(seen.back(), "after 3");
    ender.Dispose();  // its list is gone: nothing to remove
    // The five entries are "once 1", "always 1", "always 2", "always 3" and "after 3".
    EXPECT_EQ(seen.size(), 5u);
}

/// Asks for something and keeps the answers it gets, as a screen waiting on a service does.
class Asker : public Component {
public:
    std::vector<int> answers;
    void Ask(Event<int>& reply) {
        // The lambda holds a bare this. Passing the component as owner is what keeps a late reply
        // from calling into a destroyed one.
        reply.AddListener(this, [this](int answer) { answers.push_back(answer); });
    }
};

TEST_F(SignalTest, AReplyToADestroyedOwnerIsDropped) {
    Event<int> reply;
    SceneObject& object = TestScene().CreateObject("screen");
    auto& asker = object.AddComponent<Asker>();
    auto& survivor = object.AddComponent<Asker>();
    asker.Ask(reply);
    survivor.Ask(reply);
    reply.Invoke(1);
    asker.Destroy();  // the component alone goes; its object and siblings stay
    RunFrames(1);
    reply.Invoke(2);
    EXPECT_EQ(survivor.answers, (std::vector<int>{1, 2}));
    EXPECT_EQ(reply.ListenerCount(), 1u);

    // An owner that destroys itself from inside a reply still gets the rest of that delivery, and nothing after.
    Subject<int> stream;
    std::vector<int> seen;
    SceneObject& other = TestScene().CreateObject("other");
    stream.Subscribe(&other, [&](int v) {
        seen.push_back(v);
        other.Destroy();
    });
    stream.Subscribe(&other, [&](int v) { seen.push_back(v * 10); });
    // Destroy() is deferred, so the owner is still there for the second handler, which adds 10.
    // The frame that follows removes both.
    stream.Publish(1);
    RunFrames(1);
    stream.Publish(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
}

}  // namespace
}  // namespace engine::testing
