// The base of the scene managers: the one active component of its type, found in the loaded scenes and cached.
#pragma once

#include <mutex>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace foundation {

namespace detail {
/// Calls `visit` for each object of the loaded scenes (the persistent one last) that is active or about to become
/// so: its own flag and its ancestors' are set, whether or not its create has run yet. Stops when `visit` is true.
bool VisitActiveObjects(bool (*visit)(engine::SceneObject& object, void* context), void* context);
}  // namespace detail

/// The first live component that is a T (a class or an interface) on an object of the loaded scenes that is active
/// or about to become so; an empty ref when there is none.
template <class T>
engine::Ref<T> FindActive() {
    T* found = nullptr;
    detail::VisitActiveObjects(
        [](engine::SceneObject& object, void* context) {
            for (const auto& component : object.Components()) {
                if (component->IsDestroying())
                    continue;
                if (T* match = dynamic_cast<T*>(component.get())) {
                    *static_cast<T**>(context) = match;
                    return true;
                }
            }
            return false;
        },
        &found);
    return engine::Ref<T>(found);
}

/// A scene manager of type T (the subclass itself). `Instance` searches the loaded scenes when nothing is cached or
/// the cached one was destroyed; it never creates one and may return an empty ref.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance)
            _instance = Search();
        return _instance;
    }
    /// The same lookup, with the same result.
    static engine::Ref<T> InstanceNoVerbose() { return Instance(); }
    /// Whether an instance is cached and alive; does not search.
    static bool ObjectExists() { return static_cast<bool>(_instance); }

private:
    static engine::Ref<T> Search() { return FindActive<T>(); }

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace foundation
