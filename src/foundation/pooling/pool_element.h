// The interface of every pooled object: what being taken from and given back to a pool means for it.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace foundation {

class GenericPool;

/// A pooled object. Its pool keeps it in one of two sets (in use, available); the element remembers which and
/// where, so that moving between them costs constant time. An element leaves its pool when destroyed.
class IGenericPoolElement {
public:
    virtual ~IGenericPoolElement();

    /// Key of the pool the element belongs to (0: none).
    int PoolRef() const { return _poolRef; }
    void SetPoolRef(int key) { _poolRef = key; }
    /// Whether the automatic pooler may reclaim the element now (for example a sound that has finished).
    virtual bool IsAvailable() const = 0;
    /// True while the element is out of the pool.
    bool IsCommissioned() const { return _commissioned; }
    void SetCommissioned(bool commissioned) { _commissioned = commissioned; }
    /// True for elements of the automatic pooler; decides which pooler takes the element back.
    bool UsesAutoPool() const { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) { _usesAutoPool = usesAutoPool; }
    /// The element's own start of use: activate, register for updates, start effects.
    virtual void Commission() = 0;
    /// The element's own end of use: clean up, deactivate, then give itself back with PoolingExt::ReturnToPool.
    virtual void Decommission() = 0;
    /// The scene object the element lives on.
    virtual engine::SceneObject& GameObject() = 0;

private:
    friend class GenericPool;
    enum class PoolSet : uint8_t { None, InUse, Available };

    int _poolRef = 0;
    bool _commissioned = false;
    bool _usesAutoPool = false;
    PoolSet _set = PoolSet::None;
    int32_t _slot = -1;
};

/// A pooled element that can outlive its owner for a while (a sound that finishes after its emitter is gone).
class IDelayedDespawnElement : public IGenericPoolElement {
public:
    virtual void Detach() = 0;
    virtual void DelayedDecommission() = 0;
};

/// The usual base of a pooled component: its object is the element's object, and destroying it leaves the pool.
class PooledComponent : public engine::Component, public IGenericPoolElement {
public:
    engine::SceneObject& GameObject() override { return Owner(); }

protected:
    void OnDestroy() override;
};

}  // namespace foundation
