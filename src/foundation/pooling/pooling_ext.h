// The facade game code takes pooled objects from and gives them back through.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/pooling/generic_pooler.h"
#include "foundation/pooling/pool_element.h"
#include "foundation/pooling/template_instantiator.h"

namespace foundation {

class PoolingPreWarmer;

/// Reaches the registered poolers. With no pooler registered, taking and returning throw MissingReference.
class PoolingExt {
public:
    /// Whether the per-frame pre-warmer may create copies (nothing sets it in the game).
    static inline bool ShouldPreloadOverTime = false;

    /// Takes a commissioned element of the template's pool from the generic pooler.
    template <class T>
    static T& Pool(const engine::Object& prefab) {
        return RequireGeneric().InstantiateFromPool<T>(prefab);
    }
    /// The same, placed at `position` before it is commissioned.
    template <class T>
    static T& Pool(const engine::Object& prefab, const engine::Vec3& position) {
        return RequireGeneric().InstantiateFromPool<T>(prefab, position);
    }
    /// Takes a commissioned element from the automatic pooler.
    template <class T>
    static T& AutoPool(const engine::Object& prefab) {
        return RequireAuto().InstantiateFromPool<T>(prefab);
    }

    /// Gives an element back to the pooler that owns it (the automatic one when it uses the auto pool).
    static void ReturnToPool(IGenericPoolElement& element);
    /// The same, doing nothing when that pooler is missing.
    static void TryReturnToPool(IGenericPoolElement& element);
    /// Drops a destroyed element from its pool, if its pooler is still there.
    static void RemoveFromPool(IGenericPoolElement& element);
    static void SustainPool(const engine::Object& prefab, int count, const engine::Vec3& position);
    static void SustainAutoPool(const engine::Object& prefab, int count, const engine::Vec3& position);
    /// Hands a pre-warm entry to the registered pre-warmer.
    static void AddEntryGeneric(const engine::Object& prefab, int count);
    static void AddEntryAuto(const engine::Object& prefab, int count);
    /// Decommissions every in-use element of both poolers.
    static void ForceDecommissionAll();

    static void UseForExtensions(GenericPooler& pooler);
    static void UseForExtensions(AutoPooler& pooler);
    static void UseForExtensions(PoolingPreWarmer& preWarmer);
    static GenericPooler* GetGenericPooler();
    static AutoPooler* GetAutoPooler();
    static PoolingPreWarmer* GetPoolPreWarmer();

    /// Installs another copier of templates (a factory in tests); nullptr goes back to content templates.
    static void SetInstantiator(TemplateInstantiator* instantiator);
    /// The installed copier, else the one of content templates.
    static TemplateInstantiator& Instantiator();

    /// Forgets the registered poolers and sets the flags back (a fresh game in the same process).
    static void Reset();

private:
    static GenericPooler& RequireGeneric();
    static AutoPooler& RequireAuto();
    static GenericPooler* PoolerOf(const IGenericPoolElement& element);
};

}  // namespace foundation
