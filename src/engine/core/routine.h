// Routines: C++20 coroutines that wait on game time, frames and physics steps, owned by a component or the process.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/object.h"

namespace engine {

/// The three lists on which process-wide routines are stepped.
enum class RoutineList {
    Frame,    ///< with the per-frame routines, after the components' updates
    Physics,  ///< after each physics step
    Late,     ///< in the late phase, after the components' late updates
};

/// The return type of a routine. A routine takes its parameters by value and is never a capturing lambda.
/// It runs to its first wait as soon as it is started.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Handle continuation;
        std::exception_ptr error;
        struct RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle)
            _handle.destroy();
    }

    /// Awaiting a routine runs it inside the caller and resumes the caller when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
    void await_resume();

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// The id of a started routine, for stopping it.
struct RoutineId {
    uint64_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// What a routine is waiting for.
enum class WaitKind { Seconds, RealSeconds, Frame, EndOfFrame, PhysicsStep, Until };

/// An awaitable wait; build one with Seconds(), NextFrame() and the like.
struct Wait {
    WaitKind kind = WaitKind::Frame;
    double duration = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle);
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time (at least until the next frame).
inline Wait Seconds(double seconds) {
    return {WaitKind::Seconds, seconds, {}};
}
/// Waits this many seconds of unscaled time.
inline Wait RealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
/// Waits for the next frame's routine pass.
inline Wait NextFrame() {
    return {WaitKind::Frame, 0, {}};
}
/// Waits until this frame has been drawn.
inline Wait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
/// Waits for the end of the next physics step.
inline Wait PhysicsStep() {
    return {WaitKind::PhysicsStep, 0, {}};
}
/// Waits, checking once a frame, until the condition holds.
inline Wait Until(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

/// The routine scheduler. Components start routines through Component::StartRoutine.
class Routines {
public:
    /// Starts a routine owned by `owner` (a component); it ends when the owner's object is deactivated or destroyed.
    static RoutineId Start(Routine routine, const Object* owner, RoutineList list = RoutineList::Frame);
    /// Starts a routine owned by the process on one of the three process-wide lists.
    static RoutineId StartProcess(Routine routine, RoutineList list = RoutineList::Frame);
    /// Stops a routine; safe from inside the routine itself (it ends at its next wait) and for ended ones.
    static void Stop(RoutineId id);
    /// Stops every routine of an owner.
    static void StopAll(const Object* owner);
    static bool IsRunning(RoutineId id);
    static size_t Count();

    /// Engine loop only.
    static void RunFrame();
    static void RunPhysicsStep();
    static void RunLate();
    static void RunEndOfFrame();
    static void Reset();
};

}  // namespace engine
