/*
 * Runs the life cycle of a component: flags on the component record which callbacks have happened,
 * and ComponentCalls checks and sets them around the virtual calls. Create, Enable, Start, Disable
 * and Destroy are guarded by these flags, while the per-step, contact, focus and pause calls go
 * straight through. Enabling also enters the component in the frame's lists and queues its start,
 * and disabling takes it out of the lists.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Exceptions stop here, so one failing component does not keep the others from being called. State
// set before the call stays: an OnCreate that throws is not tried again.
template <class Fn>
void Guarded(Component& component, const char* callback, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Error("{}:: ({}) Unhandled exception in {}: {}", component.TypeName(), component.ObjectName(), callback,
                   error.what());
    } catch (...) {
        Log::Error("{}:: ({}) Unhandled exception in {}", component.TypeName(), component.ObjectName(), callback);
    }
}

}  // namespace

Component::Component() = default;

Component::~Component() {
    // The derived part is already gone here, so OnDisable cannot reach it; only the frame's lists,
    // which hold raw pointers, are cleaned.
    if (_enabledCalled)
        Frame::ComponentDisabled(*this);
}

const std::string& Component::ObjectName() const {
    static const std::string kNone = "<detached>";
    return _owner ? _owner->Name() : kNone;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // On an inactive, ownerless or not yet created component only the flag changes, and no
    // callback fires.
    if (!_owner || !_owner->IsActiveInHierarchy() || !_created)
        return;
    if (enabled && !_enabledCalled) {
        ComponentCalls::Enable(*this);
    } else if (!enabled && _enabledCalled) {
        ComponentCalls::Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->IsActiveInHierarchy();
}

void Component::Describe(Fields&) {}

RoutineId Component::StartRoutine(Routine routine) {
    if (!_owner || !_owner->IsActiveInHierarchy() || _destroying)
        return {};
    return Routines::Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    Routines::Stop(id);
}

void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

void Component::Destroy() {
    if (_destroying)
        return;
    // Set at once although removal waits for the queue, so repeated calls queue it once and no new
    // routine or OnStart begins.
    _destroying = true;
    Frame::QueueDestroy(*this);
}

std::string Component::LogPrefix() const {
    return fmt::format("{}:: ({}) ", TypeName(), ObjectName());
}

void ComponentCalls::Create(Component& component) {
    if (component._created)
        return;
    component._created = true;
    Guarded(component, "OnCreate", [&] { component.OnCreate(); });
}

void ComponentCalls::Enable(Component& component) {
    if (component._enabledCalled)
        return;
    // The flag is set before OnEnable so that a SetEnabled(false) inside it finds _enabledCalled
    // true and runs Disable right away.
    component._enabledCalled = true;
    Frame::ComponentEnabled(component);
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        Frame::QueueStart(component);
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void ComponentCalls::Disable(Component& component) {
    if (!component._enabledCalled)
        return;
    component._enabledCalled = false;
    Frame::ComponentDisabled(component);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void ComponentCalls::Start(Component& component) {
    // Cleared before the checks: a component disabled while it waited skips OnStart here, and its
    // next Enable can queue it again.
    component._startQueued = false;
    if (component._started || component._destroying || !component.IsActiveAndEnabled())
        return;
    component._started = true;
    Guarded(component, "OnStart", [&] { component.OnStart(); });
}

void ComponentCalls::Update(Component& component) {
    Guarded(component, "OnUpdate", [&] { component.OnUpdate(); });
}

void ComponentCalls::PhysicsStep(Component& component) {
    Guarded(component, "OnPhysicsStep", [&] { component.OnPhysicsStep(); });
}

void ComponentCalls::LateUpdate(Component& component) {
    Guarded(component, "OnLateUpdate", [&] { component.OnLateUpdate(); });
}

void ComponentCalls::Destroy(Component& component) {
    // A component that never had OnCreate gets no OnDestroy either.
    if (!component._created)
        return;
    Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
}

void ComponentCalls::ContactEnter(Component& component, const Contact& contact) {
    Guarded(component, "OnContactEnter", [&] { component.OnContactEnter(contact); });
}

void ComponentCalls::ContactStay(Component& component, const Contact& contact) {
    Guarded(component, "OnContactStay", [&] { component.OnContactStay(contact); });
}

void ComponentCalls::ContactExit(Component& component, const Contact& contact) {
    Guarded(component, "OnContactExit", [&] { component.OnContactExit(contact); });
}

void ComponentCalls::TriggerEnter(Component& component, const TriggerContact& contact) {
    Guarded(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(contact); });
}

void ComponentCalls::TriggerExit(Component& component, const TriggerContact& contact) {
    Guarded(component, "OnTriggerExit", [&] { component.OnTriggerExit(contact); });
}

void ComponentCalls::Focus(Component& component, bool focused) {
    Guarded(component, "OnFocus", [&] { component.OnFocus(focused); });
}

void ComponentCalls::Pause(Component& component, bool paused) {
    Guarded(component, "OnPause", [&] { component.OnPause(paused); });
}

}  // namespace engine
