// Service answers on the game's thread, on a later frame, tied to the object that asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace platform {

/// Who a reply belongs to: an object (the reply is dropped once it is destroyed) or the process.
struct ReplyOwner {
    engine::ObjectHandle handle;
    bool tied = false;

    static ReplyOwner Of(const engine::Object* owner) {
        return owner ? ReplyOwner{owner->Handle(), true} : ReplyOwner{};
    }
    bool Alive() const { return !tied || engine::Object::IsAlive(handle); }
};

/// The id of a posted reply, for cancelling it.
struct ReplyId {
    uint64_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const ReplyId&) const = default;
};

/// The main-thread queue through which every service answers. A reply runs at the start of a frame after the one
/// in which it was posted, once its delay (unscaled seconds) has passed, never for a destroyed owner (deactivation
/// does not drop it). Replies due in the same frame run by due time, then in posting order. An exception that
/// leaves a reply is logged and the others still run.
class ServiceReplies {
public:
    /// Queues `reply`; `delaySeconds` of 0 means the next frame.
    static ReplyId Post(const engine::Object* owner, double delaySeconds, std::function<void()> reply);
    /// Queues a reply from any thread (a worker's completion); it runs at the next delivery on the game's thread.
    static void PostFromAnyThread(ReplyOwner owner, std::function<void()> reply);
    /// Drops a reply that has not run yet; harmless for one that ran or never existed.
    static void Cancel(ReplyId id);
    /// Replies waiting, including those queued from other threads.
    static size_t PendingCount();

    /// Frame loop only (an input-phase step added by RegisterServices): runs the replies that are due.
    static void Deliver();
    /// Drops every waiting reply (a fresh game in the same process).
    static void Reset();
};

}  // namespace platform
