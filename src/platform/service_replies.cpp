/*
 * Holds callbacks in a queue and runs those whose frame and time have come, on the thread that
 * calls Deliver. Post writes straight to the queue, while other threads use an inbox under a
 * mutex, which Deliver empties into the queue first. Due replies then move to a separate list, so
 * callbacks can post or cancel while that list is walked. Only the inbox is locked; the rest
 * belongs to the game's thread.
 */
#include "platform/service_replies.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace platform {
namespace {

struct Pending {
    uint64_t id = 0;
    uint64_t postedFrame = 0;
    double due = 0;
    ReplyOwner owner;
    std::function<void()> reply;
    bool cancelled = false;
};

struct Queue {
    std::vector<Pending> pending;
    std::vector<Pending> delivering;
    uint64_t nextId = 0;
    std::mutex inboxMutex;
    std::vector<Pending> inbox;
};

Queue& Replies() {
    static Queue queue;
    return queue;
}

void MarkCancelled(std::vector<Pending>& list, uint64_t id) {
    for (Pending& entry : list) {
        if (entry.id == id)
            entry.cancelled = true;
    }
}

/// Moves the replies queued by other threads into the queue, due at once.
void TakeInbox(Queue& queue) {
    std::vector<Pending> arrived;
    {
        std::lock_guard lock(queue.inboxMutex);
        arrived.swap(queue.inbox);
    }
    // Backdates the reply so it passes Deliver's frame test now: in frame 10 it counts as posted
    // in 9. Frame 0 has no earlier frame, so there it waits for frame 1.
    const uint64_t lastFrame = engine::Time::FrameCount() == 0 ? 0 : engine::Time::FrameCount() - 1;
    for (Pending& entry : arrived) {
        entry.id = ++queue.nextId;
        entry.postedFrame = std::min(entry.postedFrame, lastFrame);
        entry.due = engine::Time::UnscaledTime();
        queue.pending.push_back(std::move(entry));
    }
}

}  // namespace

ReplyId ServiceReplies::Post(const engine::Object* owner, double delaySeconds, std::function<void()> reply) {
    Queue& queue = Replies();
    Pending entry;
    entry.id = ++queue.nextId;
    entry.postedFrame = engine::Time::FrameCount();
    entry.due = engine::Time::UnscaledTime() + std::max(0.0, delaySeconds);
    entry.owner = ReplyOwner::Of(owner);
    entry.reply = std::move(reply);
    queue.pending.push_back(std::move(entry));
    return {queue.nextId};
}

void ServiceReplies::PostFromAnyThread(ReplyOwner owner, std::function<void()> reply) {
    Queue& queue = Replies();
    Pending entry;
    // A placeholder that TakeInbox lowers to the previous frame; the id and due time are filled in
    // there too, so the posting thread reads no engine clock.
    entry.postedFrame = UINT64_MAX;
    entry.owner = owner;
    entry.reply = std::move(reply);
    std::lock_guard lock(queue.inboxMutex);
    queue.inbox.push_back(std::move(entry));
}

void ServiceReplies::Cancel(ReplyId id) {
    Queue& queue = Replies();
    std::erase_if(queue.pending, [&](const Pending& entry) { return entry.id == id.value; });
    // Entries being delivered are only marked, since erasing would shift them under Deliver's
    // index.
    MarkCancelled(queue.delivering, id.value);
}

size_t ServiceReplies::PendingCount() {
    Queue& queue = Replies();
    std::lock_guard lock(queue.inboxMutex);
    return queue.pending.size() + queue.inbox.size();
}

void ServiceReplies::Deliver() {
    Queue& queue = Replies();
    if (!queue.delivering.empty())
        return;  // a reply ran a frame inside itself; the outer delivery goes on with the rest
    TakeInbox(queue);
    const uint64_t frame = engine::Time::FrameCount();
    const double now = engine::Time::UnscaledTime();
    // The strict frame test keeps a zero-delay reply posted in frame 10 from running before frame
    // 11.
    auto due = [&](const Pending& entry) { return entry.postedFrame < frame && entry.due <= now; };
    auto split = std::stable_partition(queue.pending.begin(), queue.pending.end(),
                                       [&](const Pending& entry) { return !due(entry); });
    queue.delivering.assign(std::make_move_iterator(split), std::make_move_iterator(queue.pending.end()));
    queue.pending.erase(split, queue.pending.end());
    std::stable_sort(queue.delivering.begin(), queue.delivering.end(),
                     [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (size_t i = 0; i < queue.delivering.size(); ++i) {
        Pending& entry = queue.delivering[i];
        // Checked right before each run, because an earlier reply in the batch may have cancelled
        // this one or destroyed its owner.
        if (entry.cancelled || !entry.owner.Alive())
            continue;
        // Moved to a local so the running callback survives a call to Reset, which clears this
        // list.
        auto reply = std::move(entry.reply);
        try {
            reply();
        } catch (const std::exception& error) {
            engine::Log::Error("A service reply failed: {}", error.what());
        }
    }
    queue.delivering.clear();
}

// nextId keeps counting, so an id from before the reset cannot cancel a later reply.
void ServiceReplies::Reset() {
    Queue& queue = Replies();
    queue.pending.clear();
    queue.delivering.clear();
    std::lock_guard lock(queue.inboxMutex);
    queue.inbox.clear();
}

}  // namespace platform
