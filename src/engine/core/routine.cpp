/*
 * Runs coroutines from a shared list of entries, each holding the outermost coroutine, the
 * innermost one now suspended, and what it waits for. Starting a routine resumes it at once; a
 * Wait then records its kind and time in the entry, and a later pass resumes the innermost
 * coroutine when the wait is over. Entries are only marked finished while any pass, resume or
 * teardown is active, and are erased when the depth counter is back at zero. The engine loop must
 * call the four Run functions, as nothing here advances by itself.
 */
#include "engine/core/routine.h"

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

struct RoutineEntry {
    uint64_t id = 0;
    ObjectHandle owner;
    // Tells a process routine, which has no owner to outlive, from one whose owner has died.
    bool hasOwner = false;
    RoutineList list = RoutineList::Frame;
    Routine::Handle root;
    // The coroutine to resume: the root itself, or the innermost routine it is awaiting.
    Routine::Handle leaf;
    WaitKind kind = WaitKind::Frame;
    double wakeAt = 0;
    uint64_t suspendedFrame = 0;
    uint64_t suspendedPhysicsPass = 0;
    std::function<bool()> condition;
    // True while the coroutine is on the call stack, when its frame must not be destroyed.
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

namespace {

struct Scheduler {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    uint64_t nextId = 0;
    int passDepth = 0;
    uint64_t physicsPasses = 0;
};

Scheduler& State() {
    static Scheduler scheduler;
    return scheduler;
}

void Finish(RoutineEntry& entry) {
    entry.finished = true;
    // Destroying the frame and the condition runs their destructors, which may start or stop routines: the list
    // keeps this entry (and the others) in place until they are done.
    Scheduler& state = State();
    ++state.passDepth;
    if (entry.root) {
        // Cleared before the destruction, so that a destructor which stops this same routine
        // cannot destroy the frame twice.
        Routine::Handle root = std::exchange(entry.root, {});
        root.destroy();
    }
    entry.leaf = {};
    entry.condition = nullptr;
    --state.passDepth;
}

void Compact() {
    Scheduler& state = State();
    if (state.passDepth == 0)
        std::erase_if(state.entries, [](const auto& entry) { return entry->finished; });
}

// Runs the routine up to its next wait or its end. An exception that escapes the root is logged
// here and does not reach the engine loop, so the other routines carry on.
void Resume(RoutineEntry& entry) {
    entry.running = true;
    ++State().passDepth;
    entry.leaf.resume();
    --State().passDepth;
    entry.running = false;
    // A stop requested from inside takes effect here, once the coroutine is suspended and its
    // frame can be destroyed.
    if (entry.cancelled) {
        Finish(entry);
    } else if (entry.root.done()) {
        if (auto error = entry.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& exception) {
                Log::Error("Routine:: Unhandled exception: {}", exception.what());
            } catch (...) {
                Log::Error("Routine:: Unhandled exception");
            }
        }
        Finish(entry);
    }
}

bool OwnerGone(const RoutineEntry& entry) {
    return entry.hasOwner && !Object::IsAlive(entry.owner);
}

/// The passes of a frame that resume routines: the three lists, and the end of the frame.
enum class Pass { Frame, Physics, Late, EndOfFrame };

/// Which pass looks at a waiting routine.
Pass PassOf(const RoutineEntry& entry) {
    // These two waits choose their own pass whatever list the routine is on; other waits use the
    // list it was started on.
    if (entry.kind == WaitKind::EndOfFrame)
        return Pass::EndOfFrame;
    if (entry.kind == WaitKind::PhysicsStep)
        return Pass::Physics;
    switch (entry.list) {
        case RoutineList::Physics:
            return Pass::Physics;
        case RoutineList::Late:
            return Pass::Late;
        default:
            return Pass::Frame;
    }
}

bool Ready(RoutineEntry& entry, Pass pass) {
    // A wait ends no earlier than the next pass of its kind: the next physics step, or the next frame.
    if (pass == Pass::Physics) {
        // RunPass raises the counter first. A wait begun during pass 5 is refused while the
        // counter is 5 and accepted in pass 6; one begun between passes 5 and 6 is also accepted
        // in pass 6.
        if (entry.suspendedPhysicsPass >= State().physicsPasses)
            return false;
    } else if (pass != Pass::EndOfFrame && entry.suspendedFrame >= Time::FrameCount()) {
        return false;
    }
    switch (entry.kind) {
        case WaitKind::Seconds:
            return Time::GameTime() >= entry.wakeAt;
        case WaitKind::RealSeconds:
            return Time::UnscaledTime() >= entry.wakeAt;
        case WaitKind::Until:
            return entry.condition && entry.condition();
        default:
            return true;
    }
}

void RunPass(Pass pass) {
    Scheduler& state = State();
    if (pass == Pass::Physics)
        ++state.physicsPasses;
    ++state.passDepth;
    // Fixed up front, so routines started during the pass are not visited by it. The indexes stay
    // valid because nothing is erased while the depth is above zero.
    const size_t count = state.entries.size();
    for (size_t i = 0; i < count; ++i) {
        // The reference survives growth of the list, since the vector holds pointers to the
        // entries.
        RoutineEntry& entry = *state.entries[i];
        // A running entry is met when a routine itself causes a pass to run; resuming it again
        // would be undefined.
        if (entry.finished || entry.running || PassOf(entry) != pass)
            continue;
        // Checked before the condition, which may use the owner that has gone.
        if (OwnerGone(entry)) {
            Finish(entry);
            continue;
        }
        if (Ready(entry, pass)) {
            Resume(entry);
        }
    }
    --state.passDepth;
    Compact();
}

RoutineEntry* FindEntry(uint64_t id) {
    for (auto& entry : State().entries) {
        if (entry->id == id && !entry->finished)
            return entry.get();
    }
    return nullptr;
}

// Destroys a suspended routine now, but only flags a running one, which Resume finishes after it
// suspends.
void Cancel(RoutineEntry& entry) {
    if (entry.running) {
        entry.cancelled = true;
    } else {
        Finish(entry);
    }
}

RoutineId StartEntry(Routine routine, const Object* owner, RoutineList list) {
    // Takes the frame over from the Routine object; from here Finish destroys it.
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    Scheduler& state = State();
    auto entry = std::make_unique<RoutineEntry>();
    // Counts from 1, leaving 0 to mean no routine.
    entry->id = ++state.nextId;
    entry->owner = owner ? owner->Handle() : ObjectHandle{};
    entry->hasOwner = owner != nullptr;
    entry->list = list;
    entry->root = handle;
    entry->leaf = handle;
    handle.promise().entry = entry.get();
    RoutineEntry& ref = *entry;
    state.entries.push_back(std::move(entry));
    // Read before the routine runs, as the entry may be gone by the return.
    const uint64_t id = ref.id;
    Resume(ref);
    Compact();  // may free the entry when the routine ended at once
    return {id};
}

}  // namespace

// When an awaited routine ends, its caller becomes the leaf again and is resumed directly. A root
// has no caller, so control goes back to Resume, which sees that it is done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    if (promise.continuation) {
        if (promise.entry)
            promise.entry->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

// Links the awaited routine to its caller and makes it the leaf, so that a wait inside it suspends
// the whole chain. Returning the handle starts it without deepening the call stack.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
    _handle.promise().continuation = caller;
    _handle.promise().entry = caller.promise().entry;
    if (caller.promise().entry)
        caller.promise().entry->leaf = _handle;
    return _handle;
}

// Passes an exception from the awaited routine on to its caller, which can catch it like one from
// an ordinary call.
void Routine::await_resume() {
    if (_handle && _handle.promise().error)
        std::rethrow_exception(_handle.promise().error);
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> handle) {
    RoutineEntry* entry = handle.promise().entry;
    if (!entry)
        throw std::logic_error("A routine waits without having been started");
    // The wait is stored in the entry, so a chain of nested routines has one wait at a time.
    entry->leaf = handle;
    entry->kind = kind;
    entry->suspendedFrame = Time::FrameCount();
    entry->suspendedPhysicsPass = State().physicsPasses;
    entry->condition = std::move(condition);
    if (kind == WaitKind::Seconds)
        entry->wakeAt = Time::GameTime() + duration;
    if (kind == WaitKind::RealSeconds)
        entry->wakeAt = Time::UnscaledTime() + duration;
}

RoutineId Routines::Start(Routine routine, const Object* owner, RoutineList list) {
    return StartEntry(std::move(routine), owner, list);
}

RoutineId Routines::StartProcess(Routine routine, RoutineList list) {
    return StartEntry(std::move(routine), nullptr, list);
}

void Routines::Stop(RoutineId id) {
    if (RoutineEntry* entry = FindEntry(id.value)) {
        Cancel(*entry);
        Compact();
    }
}

void Routines::StopAll(const Object* owner) {
    if (!owner)
        return;
    ObjectHandle handle = owner->Handle();
    // By index: an ending routine's frame may start others, which grows the list.
    auto& entries = State().entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        RoutineEntry& entry = *entries[i];
        if (!entry.finished && entry.hasOwner && entry.owner == handle)
            Cancel(entry);
    }
    Compact();
}

// Reports false as soon as the routine is cancelled or its owner dies, even if its entry has yet
// to be finished.
bool Routines::IsRunning(RoutineId id) {
    RoutineEntry* entry = FindEntry(id.value);
    return entry && !entry->cancelled && !OwnerGone(*entry);
}

size_t Routines::Count() {
    size_t count = 0;
    for (auto& entry : State().entries)
        count += entry->finished || entry->cancelled ? 0 : 1;
    return count;
}

void Routines::RunFrame() {
    RunPass(Pass::Frame);
}
void Routines::RunPhysicsStep() {
    RunPass(Pass::Physics);
}
void Routines::RunLate() {
    RunPass(Pass::Late);
}
void Routines::RunEndOfFrame() {
    RunPass(Pass::EndOfFrame);
}

void Routines::Reset() {
    Scheduler& state = State();
    for (size_t i = 0; i < state.entries.size(); ++i) {
        RoutineEntry& entry = *state.entries[i];
        // A running routine is left alone, because its frame is still executing.
        if (!entry.running)
            Finish(entry);
    }
    Compact();
}

}  // namespace engine
