// The shared shape of pooled world objects, and the lease through which a holder keeps one.
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "foundation/pooling/pool_element.h"

namespace world {

/// A pooled component that lives in the level's world: commissioning registers it with the dynamic-object registry
/// and decommissioning unregisters it before it goes back to its pool; destroying it leaves both.
class PooledWorldObject : public foundation::PooledComponent {
public:
    bool IsAvailable() const override { return false; }
    /// Rises with every commissioning, so that a holder can tell its use of the object from a later one.
    uint32_t CommissionSerial() const { return _commissionSerial; }

protected:
    /// The first step of Commission: registers and counts the use. False when a running cleanup has already given
    /// the object back; Commission must then stop.
    bool BeginCommission();
    /// The first step of Decommission: false when the object is not commissioned (nothing to do), else unregisters.
    bool BeginDecommission();
    /// The last step of Decommission: gives the object back to its pool.
    void FinishDecommission();
    void OnDestroy() override;

private:
    uint32_t _commissionSerial = 0;
};

/// A holder's claim on one use of a pooled world object. Once the object has gone back to its pool (a cleanup, its
/// own lifetime) the lease is empty, even when the pool has since handed the object to someone else.
template <class T>
class PoolLease {
public:
    PoolLease() = default;
    explicit PoolLease(T& object) { Hold(object); }

    void Hold(T& object) {
        _object = engine::Ref<T>(&object);
        _serial = object.CommissionSerial();
    }
    /// The object while this use of it lasts, else nullptr.
    T* Get() const {
        T* object = _object.TryGet();
        if (!object || !object->IsCommissioned() || object->CommissionSerial() != _serial)
            return nullptr;
        return object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    /// Decommissions the object if this use of it still lasts, and forgets it either way.
    void Return() {
        if (T* object = Get())
            object->Decommission();
        Forget();
    }
    void Forget() {
        _object.Reset();
        _serial = 0;
    }

private:
    engine::Ref<T> _object;
    uint32_t _serial = 0;
};

/// A holder's claim on a pooled object that it knows only by an interface (black holes, vines). When the object is
/// a pooled world object the claim ends with this use of it, as a PoolLease's does; otherwise with the object.
template <class I>
class InterfaceLease {
public:
    void Hold(I& object) {
        _object = engine::Ref<I>(&object);
        auto* pooled = dynamic_cast<PooledWorldObject*>(&object);
        _isPooled = pooled != nullptr;
        if (pooled)
            _use.Hold(*pooled);
    }
    /// The object while this use of it lasts, else nullptr.
    I* Get() const {
        I* object = _object.TryGet();
        if (!object || (_isPooled && !_use))
            return nullptr;
        return object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Forget() {
        _object.Reset();
        _use.Forget();
        _isPooled = false;
    }

private:
    engine::Ref<I> _object;
    PoolLease<PooledWorldObject> _use;
    bool _isPooled = false;
};

}  // namespace world
