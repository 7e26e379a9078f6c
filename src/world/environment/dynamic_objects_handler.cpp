/*
 * Keeps track of the pooled elements now in the world and sends them back on a hub cleanup. One
 * static reference names the registry that counts: creation sets it, destruction clears it, and
 * the static shorthands go through it. The cleanup flag changes what the other calls do, because
 * the set must not gain or lose ordinary entries while the walk relies on it.
 */
#include "world/environment/dynamic_objects_handler.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"

namespace world {
namespace {

engine::Ref<DynamicObjectsHandler>& CurrentRegistry() {
    static engine::Ref<DynamicObjectsHandler> registry;
    return registry;
}

/// A registry whose scene is being unloaded: the scene that replaces it brings the registry that now counts.
bool IsOutgoing(const DynamicObjectsHandler& registry) {
    const engine::Scene* scene = registry.Owner().GetScene();
    const auto& loaded = engine::Scenes::Loaded();
    return scene && std::find(loaded.begin(), loaded.end(), scene) == loaded.end();
}

// An element that is no engine object gets a null handle; Cleanup then has no liveness test for it
// and goes by membership in the set alone.
engine::ObjectHandle HandleOf(foundation::IGenericPoolElement& element) {
    if (auto* object = dynamic_cast<engine::Object*>(&element))
        return object->Handle();
    return {};
}

}  // namespace

DynamicObjectsHandler::~DynamicObjectsHandler() = default;

DynamicObjectsHandler* DynamicObjectsHandler::Instance() {
    return CurrentRegistry().TryGet();
}

void DynamicObjectsHandler::OnCreate() {
    DynamicObjectsHandler* current = CurrentRegistry().TryGet();
    // During a scene change the old registry can still be alive; it does not block the new one,
    // which takes over the reference.
    if (current && current != this && !IsOutgoing(*current)) {
        Owner().Destroy();
        return;
    }
    CurrentRegistry() = engine::Ref<DynamicObjectsHandler>(this);
    foundation::Hub::Cleanup.Subscribe(this, [this] { Cleanup(); });
}

void DynamicObjectsHandler::OnDestroy() {
    // An outgoing registry may be destroyed after its successor took over, and must not clear the
    // successor's reference.
    if (CurrentRegistry().TryGet() == this)
        CurrentRegistry().Reset();
}

ptrdiff_t DynamicObjectsHandler::IndexOf(const foundation::IGenericPoolElement& element) const {
    auto found = std::find_if(_objects.begin(), _objects.end(), [&](const Entry& e) { return e.element == &element; });
    return found == _objects.end() ? -1 : found - _objects.begin();
}

bool DynamicObjectsHandler::Contains(const foundation::IGenericPoolElement& element) const {
    return IndexOf(element) >= 0;
}

bool DynamicObjectsHandler::Track(foundation::IGenericPoolElement& element) {
    // An entry added now would miss the walk's copy and then be dropped by the final clear,
    // without ever being decommissioned.
    if (_cleanupInProcess) {
        element.Decommission();
        return false;
    }
    if (!Contains(element))
        _objects.push_back({&element, HandleOf(element)});
    return true;
}

void DynamicObjectsHandler::StopTracking(foundation::IGenericPoolElement& element) {
    if (_cleanupInProcess)
        return;
    Forget(element);
}

void DynamicObjectsHandler::Forget(foundation::IGenericPoolElement& element) {
    ptrdiff_t index = IndexOf(element);
    if (index >= 0)
        _objects.erase(_objects.begin() + index);
}

void DynamicObjectsHandler::Cleanup() {
    // A nested call would overwrite `_walk` while the outer loop is going through it.
    if (_cleanupInProcess)
        return;
    _cleanupInProcess = true;
    // The walk goes over a copy: an element destroyed meanwhile is forgotten from the set and skipped here.
    _walk = _objects;
    for (const Entry& entry : _walk) {
        // Membership is tested by address alone, so a forgotten element is skipped before anything
        // is called on it.
        if (!Contains(*entry.element))
            continue;
        if (!entry.handle.IsNull() && !engine::Object::IsAlive(entry.handle))
            continue;
        entry.element->Decommission();
    }
    _walk.clear();
    _objects.clear();
    _cleanupInProcess = false;
}

bool DynamicObjectsHandler::TrackIn(foundation::IGenericPoolElement& element) {
    DynamicObjectsHandler* registry = Instance();
    return registry ? registry->Track(element) : true;
}

void DynamicObjectsHandler::StopTrackingIn(foundation::IGenericPoolElement& element) {
    if (DynamicObjectsHandler* registry = Instance())
        registry->StopTracking(element);
}

void DynamicObjectsHandler::ForgetIn(foundation::IGenericPoolElement& element) {
    if (DynamicObjectsHandler* registry = Instance())
        registry->Forget(element);
}

}  // namespace world
