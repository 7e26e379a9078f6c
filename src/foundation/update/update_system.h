// The update dispatcher: objects that register are called once a frame, after each physics step and in the late
// phase, instead of through the engine's own per-component callbacks.
#pragma once

#include <cstddef>

#include "foundation/update/updatable.h"
#include "foundation/update/update_set.h"

namespace foundation {

/// The four passes and the game's own clock. Registration takes effect at the next pass of its kind.
class UpdateSystem {
public:
    /// Multiplier of every delta the passes hand out.
    static inline float TimeScale = 1;
    /// Seconds of scaled frame time summed by the per-frame pass; fades and timed animations read it.
    static inline float TimeTotal = 0;

    /// Starts the per-frame, physics and late routines on the engine's process-wide lists (once).
    static void Init();

    static void StartUpdate(IUpdatable& object);
    static void StopUpdate(IUpdatable& object);
    static void StartSecondUpdate(ISecondUpdatable& object);
    static void StopSecondUpdate(ISecondUpdatable& object);
    static void StartFixedUpdate(IFixedUpdatable& object);
    static void StopFixedUpdate(IFixedUpdatable& object);
    static void StartLateUpdate(ILateUpdatable& object);
    static void StopLateUpdate(ILateUpdatable& object);

    /// One pass over a set of main-pass or second-pass objects.
    static void DoUpdateLogic(UpdateSet<IUpdatable>& set, float deltaTime);
    static void DoSecondUpdateLogic(UpdateSet<ISecondUpdatable>& set, float deltaTime);

    /// The bodies of the three routines: what one frame, one physics step and one late phase do.
    static void RunFramePass();
    static void RunPhysicsPass();
    static void RunLatePass();

    /// Whether the object is in the live set of that pass (registrations still in a buffer do not count).
    static bool IsLive(const IAnyUpdatable& object, UpdateKind kind);
    /// Objects in the live set of a pass.
    static size_t LiveCount(UpdateKind kind);

    /// Stops the routines, forgets every registration, and sets the clock back to zero with scale 1.
    static void Reset();

private:
    friend class IAnyUpdatable;
    static void Forget(IAnyUpdatable& object);
};

/// Calls registered objects at their own interval (`UpdateTickRate`), each interval jittered by up to 0.02 s.
class TickUpdateSystem {
public:
    static constexpr float DistributionMinRange = -0.02f;
    static constexpr float DistributionMaxRange = 0.02f;

    /// Starts the tick routine on the engine's per-frame list (once).
    static void Init();
    static void StartTickUpdate(ITickUpdatable& object);
    static void StopTickUpdate(ITickUpdatable& object);
    /// One tick pass with the engine's unscaled-by-the-dispatcher frame time.
    static void RunTickPass();
    static bool IsLive(const ITickUpdatable& object);
};

}  // namespace foundation
