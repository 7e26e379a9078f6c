/*
 * Keeps the elements of one template in an in-use and an available vector and moves them between
 * the two in constant time. Each element stores which set it is in and its index there, so Insert
 * and Erase must change the vectors and those two fields together. A process-wide map from key to
 * live pool lets a dying element find its pool without any pooler. The vectors hold plain pointers
 * and own nothing, so an element has to leave its pool before its memory goes.
 */
#include "foundation/pooling/generic_pool.h"

#include <unordered_map>

#include "foundation/pooling/pooling_ext.h"

namespace foundation {
namespace {

// Every live pool by key, so that an element can leave its pool whichever pooler holds it.
std::unordered_map<int, GenericPool*>& LivePools() {
    // Never deleted, so pools and elements destroyed during static destruction can still reach the
    // map.
    static auto* pools = new std::unordered_map<int, GenericPool*>();
    return *pools;
}

int NextPoolKey() {
    // Keys start at 1, because 0 in _poolRef means that the element has no pool.
    static int lastKey = 0;
    return ++lastKey;
}

}  // namespace

IGenericPoolElement::~IGenericPoolElement() {
    if (_set == PoolSet::None)
        return;
    auto found = LivePools().find(_poolRef);
    if (found != LivePools().end())
        found->second->RemoveFromPool(*this);
}

void PooledComponent::OnDestroy() {
    PoolingExt::RemoveFromPool(*this);
}

GenericPool::GenericPool(const engine::Object& prefab, engine::SceneObject& parent)
    : _key(NextPoolKey()), _prefab(const_cast<engine::Object*>(&prefab)), _parent(&parent) {
    LivePools()[_key] = this;
}

GenericPool::~GenericPool() {
    LivePools().erase(_key);
    // Elements can outlive the pool. Clearing their set makes their own destructors return early.
    for (auto* set : {&_inUse, &_available}) {
        for (IGenericPoolElement* element : *set) {
            element->_set = PoolSet::None;
            element->_slot = -1;
        }
    }
}

bool GenericPool::IsAvailableElement(const IGenericPoolElement& element) const {
    return Owns(element) && element._set == PoolSet::Available;
}

bool GenericPool::IsInUseElement(const IGenericPoolElement& element) const {
    return Owns(element) && element._set == PoolSet::InUse;
}

void GenericPool::Insert(IGenericPoolElement& element, PoolSet set) {
    // Must come first: Erase needs the old _set and _slot, which the next lines overwrite.
    Erase(element);
    std::vector<IGenericPoolElement*>& elements = SetOf(set);
    element._set = set;
    element._slot = static_cast<int32_t>(elements.size());
    elements.push_back(&element);
}

void GenericPool::Erase(IGenericPoolElement& element) {
    if (element._set == PoolSet::None)
        return;
    std::vector<IGenericPoolElement*>& elements = SetOf(element._set);
    size_t index = static_cast<size_t>(element._slot);
    if (index >= elements.size() || elements[index] != &element)
        return;  // held by another pool
    IGenericPoolElement* last = elements.back();
    elements.pop_back();
    // The last element fills the gap, so nothing else shifts, but order is not kept. Erasing B
    // from [A, B, C, D] gives [A, D, C], with D now at slot 1. When the element was itself last,
    // index equals the new size and nothing moves.
    if (index < elements.size()) {
        elements[index] = last;
        last->_slot = static_cast<int32_t>(index);
    }
    element._set = PoolSet::None;
    element._slot = -1;
}

IGenericPoolElement* GenericPool::PoolFirst() {
    if (_available.empty())
        return nullptr;
    // Repeated calls do not follow insertion order, since Erase moves the last element to the
    // front: [A, B, C] is handed out as A, C, B.
    IGenericPoolElement* element = _available.front();
    Insert(*element, PoolSet::InUse);
    return element;
}

void GenericPool::AddToPool(IGenericPoolElement& element) {
    element._poolRef = _key;
    Insert(element, PoolSet::InUse);
}

void GenericPool::ReturnToPool(IGenericPoolElement& element) {
    if (element._set == PoolSet::Available && Owns(element))
        return;
    element._poolRef = _key;
    Insert(element, PoolSet::Available);
}

void GenericPool::RemoveFromPool(IGenericPoolElement& element) {
    if (Owns(element))
        Erase(element);
}

void GenericPool::ForceDecommissionAll() {
    // Iterates over a copy, because an element that gives itself back during Decommission changes
    // _inUse.
    _elementBuffer.assign(_inUse.begin(), _inUse.end());
    for (IGenericPoolElement* element : _elementBuffer)
        element->Decommission();
    _elementBuffer.clear();
    while (!_inUse.empty())
        Erase(*_inUse.back());
}

void GenericPool::TrimTo(size_t count) {
    if (_available.size() <= count)
        return;
    // With 5 available and a count of 2, slots 2 to 4 are copied out first, as each Erase reorders
    // _available. Erasing before Destroy means the pool no longer points at an object being
    // destroyed.
    _elementBuffer.assign(_available.begin() + static_cast<std::ptrdiff_t>(count), _available.end());
    for (IGenericPoolElement* element : _elementBuffer) {
        Erase(*element);
        element->GameObject().Destroy();
    }
    _elementBuffer.clear();
}

// Only gathers; decommissioning inside this loop could change _inUse while it is being walked.
void GenericPool::CollectAvailableInUse(std::vector<IGenericPoolElement*>& out) const {
    for (IGenericPoolElement* element : _inUse) {
        if (element->IsAvailable())
            out.push_back(element);
    }
}

}  // namespace foundation
