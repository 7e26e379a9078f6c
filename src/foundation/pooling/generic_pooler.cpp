/*
 * Hands out pooled elements and takes them back, with one pool per template. Taking finds the pool
 * by the template's handle, reuses an available element or makes a copy, then commissions it;
 * giving back finds the pool by the key stored in the element. The pools are owned by _pools, and
 * both lookup maps only point into it. The automatic pooler adds a routine on physics steps that
 * decommissions in-use elements reporting themselves available, which then come back through
 * PoolingExt.
 */
#include "foundation/pooling/generic_pooler.h"

#include <exception>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/pooling/pooling_ext.h"

namespace foundation {

// Generic pooler ----------------------------------------------------------------------------------------------------

void GenericPooler::AfterAwake() {
    PoolingExt::UseForExtensions(*this);
}

IGenericPoolElement& GenericPooler::Take(const engine::Object& prefab, const engine::Vec3* position) {
    GenericPool& pool = TakeFromPool(prefab);
    IGenericPoolElement& element = ObtainElement(pool);
    // Position and commissioned flag are set before Commission, so the element's own start code
    // already sees both.
    if (position)
        element.GameObject().SetPosition(*position);
    element.SetCommissioned(true);
    element.Commission();
    return element;
}

GenericPool& GenericPooler::TakeFromPool(const engine::Object& prefab) {
    if (GenericPool* pool = FindPool(prefab))
        return *pool;
    return InstantiatePool(prefab);
}

// Does not look for an existing pool; TakeFromPool does that first. A second pool for the same
// template would take over its handle entry, while the first stayed reachable by key only.
GenericPool& GenericPooler::InstantiatePool(const engine::Object& prefab) {
    engine::SceneObject& container = Owner().CreateChild("Pool " + prefab.Name());
    // Each pool is allocated on its own, so its address holds when _pools grows; the raw pointers
    // in both maps depend on that.
    _pools.push_back(std::make_unique<GenericPool>(prefab, container));
    GenericPool& pool = *_pools.back();
    _poolerLibrary[prefab.Handle()] = &pool;
    _hashReference[pool.Key()] = &pool;
    return pool;
}

GenericPool* GenericPooler::FindPool(const engine::Object& prefab) const {
    auto found = _poolerLibrary.find(prefab.Handle());
    return found == _poolerLibrary.end() ? nullptr : found->second;
}

// Either way the element comes back already in the pool's in-use set: PoolFirst moves it there,
// and CreateCopy adds it there.
IGenericPoolElement& GenericPooler::ObtainElement(GenericPool& pool) {
    if (IGenericPoolElement* element = pool.PoolFirst())
        return *element;
    return CreateCopy(pool);
}

engine::SceneObject& GenericPooler::Copy(GenericPool& pool) {
    engine::SceneObject* container = pool.Parent();
    // Both references can go empty while the pool lives on, so they are checked at each copy.
    const engine::Object* prefab = pool.Prefab().TryGet();
    if (!container || !prefab)
        throw engine::MissingReference("The pool's container or template is gone");
    return PoolingExt::Instantiator().Instantiate(*prefab, *container);
}

IGenericPoolElement& GenericPooler::CreateCopy(GenericPool& pool) {
    engine::SceneObject& copy = Copy(pool);
    auto* element = copy.GetComponent<IGenericPoolElement>();
    if (!element)
        throw engine::MissingReference("The copy of " + pool.Prefab()->Name() + " has no pool element");
    // Joins the pool before the hook runs, so OnCopyCreated sees an element that already has its
    // key.
    pool.AddToPool(*element);
    OnCopyCreated(*element);
    return *element;
}

void GenericPooler::OnCopyCreated(IGenericPoolElement&) {}

void GenericPooler::SustainPool(const engine::Object& prefab, int count, const engine::Vec3& position, bool autoPool) {
    GenericPool* pool = FindPool(prefab);
    if (!pool) {
        // Even a count of 0 creates the pool here, since InitializeObjects fetches it before its
        // loop.
        InitializeObjects(prefab, count, position, autoPool);
        return;
    }
    // In-use elements do not count towards the target. For a count of 10, 4 available leads to 6
    // new copies, and 12 available to 2 destroyed. A negative count trims to 0.
    const int available = static_cast<int>(pool->AvailableElementsCount());
    if (available > count) {
        pool->TrimTo(static_cast<size_t>(count < 0 ? 0 : count));
    } else if (available < count) {
        InitializeObjects(prefab, count - available, position, autoPool);
    }
}

void GenericPooler::InitializeObjects(const engine::Object& prefab, int count, const engine::Vec3& position,
                                      bool isAuto) {
    GenericPool& pool = TakeFromPool(prefab);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = Copy(pool);
        copy.SetActive(false);
        copy.SetPosition(position);
        auto* element = copy.GetComponent<IGenericPoolElement>();
        if (!element)
            throw engine::MissingReference("The copy of " + prefab.Name() + " has no pool element");
        element->SetCommissioned(false);
        // The flag and the key must be set before the return below: PoolingExt picks the pooler by
        // the flag, and that pooler finds the pool by the key. These copies skip AddToPool and
        // OnCopyCreated and go straight to the available set.
        element->SetUsesAutoPool(isAuto);
        element->SetPoolRef(pool.Key());
        PoolingExt::ReturnToPool(*element);
    }
}

void GenericPooler::ReturnToPool(IGenericPoolElement& element) {
    auto found = _hashReference.find(element.PoolRef());
    if (found == _hashReference.end())
        throw engine::MissingReference("No pool with key " + std::to_string(element.PoolRef()));
    GenericPool& pool = *found->second;
    engine::SceneObject& object = element.GameObject();
    engine::SceneObject* container = pool.Parent();
    // Reparents only an element that was moved elsewhere during use. If the container is gone, the
    // element still joins the available set.
    if (container && object.Parent() != container)
        object.SetParent(container, true);
    pool.ReturnToPool(element);
    element.SetCommissioned(false);
}

void GenericPooler::RemoveFromPool(IGenericPoolElement& element) {
    // Unlike ReturnToPool, an unknown key is ignored here.
    auto found = _hashReference.find(element.PoolRef());
    if (found != _hashReference.end())
        found->second->RemoveFromPool(element);
}

void GenericPooler::ForceDecommissionAll() {
    for (auto& pool : _pools)
        pool->ForceDecommissionAll();
}

size_t GenericPooler::GetTotalObjectCount(const engine::Object& prefab) const {
    GenericPool* pool = FindPool(prefab);
    return pool ? pool->GetTotalObjectCount() : 0;
}

// Automatic pooler --------------------------------------------------------------------------------------------------

void AutoPooler::Describe(engine::Fields& fields) {
    fields.Optional("audioObjectPrefab", AudioObjectPrefab);
    fields.Optional("moveBackToPoolEachX", MoveBackToPoolEachX);
    fields.Optional("elementParent", _elementParent);
}

// Replaces the base version without calling it, so this pooler does not also register as the
// generic one.
void AutoPooler::AfterAwake() {
    PoolingExt::UseForExtensions(*this);
}

void AutoPooler::OnCopyCreated(IGenericPoolElement& element) {
    // Set before Commission runs, so an element giving itself back is routed to this pooler.
    // Pre-warmed copies get the flag from InitializeObjects instead.
    element.SetUsesAutoPool(true);
}

void AutoPooler::OnStart() {
    engine::Routines::Start(Reclaim(), this, engine::RoutineList::Physics);
}

// Counts physics steps towards the sweep period. With a period of 5 s and steps of 0.02 s the
// limit is 4.99 s: step 249, at about 4.98 s, still waits, and step 250 sweeps.
engine::Routine AutoPooler::Reclaim() {
    for (;;) {
        co_await engine::PhysicsStep();
        // Ends the routine altogether rather than skipping one step.
        if (!IsActiveAndEnabled())
            co_return;
        const float step = engine::Time::FixedDeltaTime();
        _timer += step;
        // Summed float steps fall just short of a whole period (250 steps of 0.02 s add up to 4.99999 s); half a
        // step of slack keeps the sweep on the step that completes the period.
        if (_timer >= MoveBackToPoolEachX - step * 0.5f) {
            CheckAndReturn();
            _timer = 0;
        }
    }
}

void AutoPooler::CheckAndReturn() {
    try {
        // Gathers from all pools before decommissioning, which may alter the in-use sets. If one
        // element throws, those after it stay in use and can be gathered at the next sweep.
        for (auto& pool : Pools())
            pool->CollectAvailableInUse(_cache);
        for (IGenericPoolElement* element : _cache)
            element->Decommission();
    } catch (const std::exception& error) {
        engine::Log::Error("{} Internal object error thrown: {}", LogPrefix(), error.what());
    }
    // Cleared on every path, so a failed sweep never decommissions stale elements at the next one.
    _cache.clear();
}

}  // namespace foundation
