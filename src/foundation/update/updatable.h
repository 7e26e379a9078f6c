// The interfaces of objects that the update dispatcher calls, and the bookkeeping each carries for it.
#pragma once

#include <array>
#include <cstdint>

namespace foundation {

/// The passes of the dispatcher; an object can be registered with each of them on its own.
enum class UpdateKind : uint8_t { Update, SecondUpdate, FixedUpdate, LateUpdate, Tick };
inline constexpr int kUpdateKindCount = 5;

/// The common base of every object the dispatcher can call. It knows its place in each of the dispatcher's lists,
/// so that membership costs constant time without a lookup table, and it leaves every list when destroyed.
class IAnyUpdatable {
public:
    virtual ~IAnyUpdatable();

protected:
    IAnyUpdatable() = default;
    // A copy is a new object: it starts out registered nowhere.
    IAnyUpdatable(const IAnyUpdatable&) {}
    IAnyUpdatable& operator=(const IAnyUpdatable&) { return *this; }

private:
    template <class>
    friend class UpdateSet;

    static constexpr int kListsPerKind = 3;  // live, insert buffer, remove buffer
    using Slots = std::array<int32_t, kListsPerKind>;
    std::array<Slots, kUpdateKindCount> _slots = MakeEmptySlots();

    static constexpr std::array<Slots, kUpdateKindCount> MakeEmptySlots() {
        std::array<Slots, kUpdateKindCount> slots{};
        for (auto& kind : slots)
            kind = {-1, -1, -1};
        return slots;
    }
};

/// Called by the main per-frame pass.
class IUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemUpdate(float deltaTime) = 0;
};

/// Called by the second per-frame pass, after every main-pass object of the same frame.
class ISecondUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemSecondUpdate(float deltaTime) = 0;
};

/// Called after each physics step with the fixed step length.
class IFixedUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemFixedUpdate(float deltaTime) = 0;
};

/// Called in the late phase of each frame.
class ILateUpdatable : public virtual IAnyUpdatable {
public:
    virtual void OnSystemLateUpdate(float deltaTime) = 0;
};

/// Called at its own interval, with a little random jitter so that many tickers spread over frames.
class ITickUpdatable : public virtual IAnyUpdatable {
public:
    virtual float TimeBeforeTickUpdate() const = 0;
    virtual void SetTimeBeforeTickUpdate(float seconds) = 0;
    virtual float UpdateTickRate() const = 0;
    virtual void OnSystemTickUpdate(float dt) = 0;
};

/// A second physics pass that nothing drives; kept so that code written against it compiles.
class ISecondFixedUpdatable {
public:
    virtual ~ISecondFixedUpdatable() = default;
    virtual void OnSystemSecondFixedUpdate(float deltaTime) = 0;
};

}  // namespace foundation
