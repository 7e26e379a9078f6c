// Finding the game object behind a hit collider, and small component tests.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace foundation {

/// Lookups from what physics reports back to what the game cares about.
class ReferencingUtility {
public:
    /// The component of type T on the hit object itself, else on its nearest parent; nullptr when none has one.
    template <class T>
    static T* GetPhysRef(const engine::SceneObject& hitObject) {
        return hitObject.GetComponentInParent<T>(true);
    }
    /// The same, starting from a collider component's object.
    template <class T>
    static T* GetPhysRef(const engine::Component& collider) {
        return GetPhysRef<T>(collider.Owner());
    }
};

/// Whether a component exists (set and not destroyed) and is active and enabled.
template <class T>
bool IsActive(const engine::Ref<T>& component) {
    T* target = component.TryGet();
    return target && !target->IsDestroying() && target->IsActiveAndEnabled();
}

/// Two values kept together (a list of {amount threshold, picture}, for one).
template <class T1, class T2>
struct Pair {
    T1 First{};
    T2 Second{};

    template <class F>
    void Describe(F& fields) {
        fields.Optional("first", First);
        fields.Optional("second", Second);
    }
};

}  // namespace foundation
