// One pool: the copies of one template, in use or available.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pool_element.h"

namespace foundation {

/// The elements made from one template. Each pool has a key no other pool has had in this process.
class GenericPool {
public:
    GenericPool(const engine::Object& prefab, engine::SceneObject& parent);
    GenericPool(const GenericPool&) = delete;
    GenericPool& operator=(const GenericPool&) = delete;
    virtual ~GenericPool();

    int Key() const { return _key; }
    /// The container object that holds the pool's elements.
    engine::SceneObject* Parent() const { return _parent.TryGet(); }
    const engine::Ref<engine::Object>& Prefab() const { return _prefab; }

    bool HasAvailableElements() const { return !_available.empty(); }
    size_t AvailableElementsCount() const { return _available.size(); }
    bool HasInUseElements() const { return !_inUse.empty(); }
    size_t InUseElementsCount() const { return _inUse.size(); }
    size_t GetTotalObjectCount() const { return _available.size() + _inUse.size(); }
    bool IsAvailableElement(const IGenericPoolElement& element) const;
    bool IsInUseElement(const IGenericPoolElement& element) const;

    /// Moves the first available element to the in-use set and returns it; nullptr when none is available.
    IGenericPoolElement* PoolFirst();
    /// Takes a new copy into the pool, in use.
    void AddToPool(IGenericPoolElement& element);
    /// Moves an element to the available set (once, however often it is returned).
    void ReturnToPool(IGenericPoolElement& element);
    /// Drops an element from both sets.
    void RemoveFromPool(IGenericPoolElement& element);
    /// Decommissions every element in use; those that do not give themselves back are dropped.
    void ForceDecommissionAll();
    /// Keeps the first `count` available elements and destroys the others.
    virtual void TrimTo(size_t count);
    /// Appends the in-use elements that report themselves available (the automatic pooler's sweep).
    void CollectAvailableInUse(std::vector<IGenericPoolElement*>& out) const;

private:
    using PoolSet = IGenericPoolElement::PoolSet;
    std::vector<IGenericPoolElement*>& SetOf(PoolSet set) { return set == PoolSet::InUse ? _inUse : _available; }
    void Insert(IGenericPoolElement& element, PoolSet set);
    void Erase(IGenericPoolElement& element);
    bool Owns(const IGenericPoolElement& element) const { return element._poolRef == _key; }

    int _key;
    engine::Ref<engine::Object> _prefab;
    engine::Ref<engine::SceneObject> _parent;
    std::vector<IGenericPoolElement*> _inUse;
    std::vector<IGenericPoolElement*> _available;
    std::vector<IGenericPoolElement*> _elementBuffer;
};

}  // namespace foundation
