// The pooler components: one pool per template, copies made on demand, elements given back by themselves.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/pooling/generic_pool.h"

namespace foundation {

/// Serves every pooled game object. The last one created registers itself with PoolingExt.
class GenericPooler : public engine::Component {
public:
    /// Takes an element of the template's pool (creating the pool and a copy when needed), places it when a
    /// position is given, marks it commissioned and calls its Commission. Throws MissingReference when the copy
    /// has no pool element or is not a T.
    template <class T>
    T& InstantiateFromPool(const engine::Object& prefab) {
        return As<T>(Take(prefab, nullptr));
    }
    template <class T>
    T& InstantiateFromPool(const engine::Object& prefab, const engine::Vec3& position) {
        return As<T>(Take(prefab, &position));
    }
    IGenericPoolElement& Take(const engine::Object& prefab, const engine::Vec3* position);

    /// The template's pool, created when missing.
    GenericPool& TakeFromPool(const engine::Object& prefab);
    GenericPool& InstantiatePool(const engine::Object& prefab);
    /// The template's pool, or nullptr.
    GenericPool* FindPool(const engine::Object& prefab) const;
    /// Brings the pool's available elements to `count`: creates the missing ones or trims the extra ones.
    void SustainPool(const engine::Object& prefab, int count, const engine::Vec3& position, bool autoPool);
    /// Creates `count` inactive copies at `position` and makes them available.
    void InitializeObjects(const engine::Object& prefab, int count, const engine::Vec3& position, bool isAuto);
    /// Takes an element back: under its pool's container, available, not commissioned. Throws MissingReference
    /// when this pooler holds no pool with the element's key.
    void ReturnToPool(IGenericPoolElement& element);
    void RemoveFromPool(IGenericPoolElement& element);
    void ForceDecommissionAll();
    /// Available plus in-use elements of the template's pool (0 without a pool).
    size_t GetTotalObjectCount(const engine::Object& prefab) const;
    /// The pools in the order they were created.
    const std::vector<std::unique_ptr<GenericPool>>& Pools() const { return _pools; }

protected:
    void OnCreate() override { AfterAwake(); }
    /// Registers with PoolingExt as the generic pooler.
    virtual void AfterAwake();
    virtual IGenericPoolElement& ObtainElement(GenericPool& pool);
    virtual IGenericPoolElement& CreateCopy(GenericPool& pool);
    virtual void OnCopyCreated(IGenericPoolElement& element);

private:
    template <class T>
    static T& As(IGenericPoolElement& element) {
        if constexpr (std::is_same_v<T, IGenericPoolElement>) {
            return element;
        } else {
            T* typed = dynamic_cast<T*>(&element);
            if (!typed)
                throw engine::MissingReference("The pooled element is not of the requested type");
            return *typed;
        }
    }
    engine::SceneObject& Copy(GenericPool& pool);

    std::vector<std::unique_ptr<GenericPool>> _pools;
    std::unordered_map<engine::ObjectHandle, GenericPool*> _poolerLibrary;
    std::unordered_map<int, GenericPool*> _hashReference;
};

/// Serves the audio objects and reclaims, every few seconds, in-use elements that report themselves finished.
class AutoPooler final : public GenericPooler {
public:
    void Describe(engine::Fields& fields) override;
    /// Decommissions every in-use element that reports itself available; errors are logged and end the sweep.
    void CheckAndReturn();

    /// Template of the pooled audio objects.
    engine::Ref<engine::Template> AudioObjectPrefab;
    /// Seconds of fixed steps between two sweeps.
    float MoveBackToPoolEachX = 5;

protected:
    void AfterAwake() override;
    void OnCopyCreated(IGenericPoolElement& element) override;
    void OnStart() override;

private:
    engine::Routine Reclaim();

    engine::Ref<engine::SceneObject> _elementParent;
    float _timer = 0;
    std::vector<IGenericPoolElement*> _cache;
};

}  // namespace foundation
