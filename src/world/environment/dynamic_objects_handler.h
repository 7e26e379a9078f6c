// The scene registry of every pooled object a level puts into the world, so that a cleanup returns them all.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/pooling/pool_element.h"

namespace world {

/// Holds every commissioned pooled world object of the level; on the hub's `Cleanup` it decommissions them all.
/// One per scene: a second registry destroys its own object when created.
class DynamicObjectsHandler final : public engine::Component {
public:
    ~DynamicObjectsHandler() override;

    /// The scene's registry, or nullptr.
    static DynamicObjectsHandler* Instance();

    /// Adds a commissioned element. While a cleanup runs the element is decommissioned at once instead, and false
    /// is returned: the caller must stop commissioning it (it is already back in its pool).
    bool Track(foundation::IGenericPoolElement& element);
    /// Removes an element that is being decommissioned; ignored while a cleanup walks the set.
    void StopTracking(foundation::IGenericPoolElement& element);
    /// Removes an element that is being destroyed, also during a cleanup (the walk then skips it).
    void Forget(foundation::IGenericPoolElement& element);

    bool Contains(const foundation::IGenericPoolElement& element) const;
    size_t Count() const { return _objects.size(); }
    bool CleanupInProcess() const { return _cleanupInProcess; }
    /// Decommissions every registered element and empties the set (what `Cleanup` runs).
    void Cleanup();

    /// Shorthands on the scene's registry that do nothing without one; `TrackIn` is true without one.
    static bool TrackIn(foundation::IGenericPoolElement& element);
    static void StopTrackingIn(foundation::IGenericPoolElement& element);
    static void ForgetIn(foundation::IGenericPoolElement& element);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Entry {
        foundation::IGenericPoolElement* element;
        engine::ObjectHandle handle;  // the element's object, so that a destroyed one is never called
    };
    ptrdiff_t IndexOf(const foundation::IGenericPoolElement& element) const;

    std::vector<Entry> _objects;
    std::vector<Entry> _walk;
    bool _cleanupInProcess = false;
};

}  // namespace world
