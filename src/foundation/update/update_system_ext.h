// The entry points game code uses to join and leave the dispatcher's passes.
#pragma once

#include <type_traits>

#include "engine/scene/component.h"
#include "foundation/update/update_system.h"

namespace foundation {

/// Registration shorthands taking the object itself; a null object does nothing.
class UpdateSystemExt {
public:
    static void StartUpdate(IUpdatable* object) {
        if (object)
            UpdateSystem::StartUpdate(*object);
    }
    static void StopUpdate(IUpdatable* object) {
        if (object)
            UpdateSystem::StopUpdate(*object);
    }
    static void StartSecondUpdate(ISecondUpdatable* object) {
        if (object)
            UpdateSystem::StartSecondUpdate(*object);
    }
    static void StopSecondUpdate(ISecondUpdatable* object) {
        if (object)
            UpdateSystem::StopSecondUpdate(*object);
    }
    static void StartFixedUpdate(IFixedUpdatable* object) {
        if (object)
            UpdateSystem::StartFixedUpdate(*object);
    }
    static void StopFixedUpdate(IFixedUpdatable* object) {
        if (object)
            UpdateSystem::StopFixedUpdate(*object);
    }
    static void StartLateUpdate(ILateUpdatable* object) {
        if (object)
            UpdateSystem::StartLateUpdate(*object);
    }
    static void StopLateUpdate(ILateUpdatable* object) {
        if (object)
            UpdateSystem::StopLateUpdate(*object);
    }
    static void StartTickUpdate(ITickUpdatable* object) {
        if (object)
            TickUpdateSystem::StartTickUpdate(*object);
    }
    static void StopTickUpdate(ITickUpdatable* object) {
        if (object)
            TickUpdateSystem::StopTickUpdate(*object);
    }

    /// Registers every pass the object implements. A scene component registers only the main, physics and late
    /// passes (not the second pass, not ticks).
    template <class T>
    static void StartAllUpdates(T* object) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            ChangeComponentUpdates(object, true);
        } else {
            ChangeAllUpdates(object, true);
        }
    }
    template <class T>
    static void StopAllUpdates(T* object) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            ChangeComponentUpdates(object, false);
        } else {
            ChangeAllUpdates(object, false);
        }
    }

private:
    static void ChangeAllUpdates(IAnyUpdatable* object, bool start);
    static void ChangeComponentUpdates(engine::Component* component, bool start);
};

}  // namespace foundation
