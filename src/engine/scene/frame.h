// The frame loop: the order in which input, physics, components, routines, tweens, animation, drawing and
// destruction run, and the lists of components that take each callback.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {

/// The points of a frame at which engine modules (physics, tweens, animation, drawing, audio) run.
enum class FramePhase {
    Input,            ///< first: input is read
    PhysicsSimulate,  ///< inside each physics step, after the components' physics callbacks
    PhysicsContacts,  ///< inside each physics step, after the simulation: contacts are delivered
    Tweens,           ///< after the routines
    Animation,        ///< after the tweens
    Late,             ///< after the components' late updates
    Draw,             ///< drawing, which reads the simulation and never changes it
    Audio,            ///< after drawing: sound sources follow the game clock
};

/// Runs frames. One instance of the loop exists per process.
class Frame {
public:
    /// Adds a module's step at a phase; steps of one phase run in the order added. Returns an id for removal.
    static int AddSystem(FramePhase phase, std::string name, std::function<void()> step);
    static void RemoveSystem(int id);

    /// Runs one frame of `unscaledDelta` seconds (physics catches up in steps of Time::kFixedDeltaTime).
    static void Run(float unscaledDelta);
    /// Whether drawing runs in this frame (playtest draws only when asked for a picture).
    static void SetDrawing(bool enabled);
    static bool IsDrawing();

    /// Raises the application's focus or pause callbacks on every active component.
    static void BroadcastFocus(bool focused);
    static void BroadcastPause(bool paused);
    /// Whether the application is paused (the game stands still while unfocused).
    static bool IsPaused();

    /// Destroys now whatever awaits destruction (also run at the end of every frame).
    static void ProcessDestroys();
    /// Forgets every list and system (a fresh game in the same process).
    static void Reset();

    /// Number of physics steps run so far.
    static uint64_t PhysicsStepCount();

    // Component lifecycle bookkeeping, called by SceneObject and Component.
    static void ComponentEnabled(Component& component);
    static void ComponentDisabled(Component& component);
    static void QueueStart(Component& component);
    static void QueueDestroy(Object& object);
    static bool InCallback();
};

}  // namespace engine
