// The base of every behaviour attached to a scene object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Fields;
struct Contact;
struct TriggerContact;

/// A behaviour or datum on a scene object. The engine calls the On* callbacks; only components that override a
/// callback are visited for it. An exception that leaves a callback is logged and the frame goes on.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    SceneObject* OwnerPointer() const { return _owner; }
    /// The owner object's name.
    const std::string& ObjectName() const;

    bool IsEnabled() const { return _enabled; }
    /// Enables or disables the component; enable and disable fire at once when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return _created; }

    /// Declares the component's content fields and bindable operations, once, for loading, copying and checking.
    virtual void Describe(Fields& fields);

    /// Starts a routine owned by this component; does nothing (and returns an invalid id) when inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Destroys this component at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    /// A prefix for log lines: "Type:: (object) ".
    std::string LogPrefix() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { _callbacks &= ~kUpdate; }
    virtual void OnPhysicsStep() { _callbacks &= ~kPhysicsStep; }
    virtual void OnLateUpdate() { _callbacks &= ~kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnTriggerEnter(const TriggerContact&) {}
    virtual void OnTriggerExit(const TriggerContact&) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

private:
    friend class SceneObject;
    friend class Frame;
    friend class ComponentCalls;
    friend struct FrameListAccess;

    static constexpr uint32_t kUpdate = 1, kPhysicsStep = 2, kLateUpdate = 4;

    SceneObject* _owner = nullptr;
    uint32_t _callbacks = kUpdate | kPhysicsStep | kLateUpdate;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroying = false;
    int32_t _listSlot[3] = {-1, -1, -1};  // place in the frame's update, physics and late lists
};

/// The callbacks the engine makes into components; used by the frame loop and by engine modules (physics contacts).
class ComponentCalls {
public:
    static void Create(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void Start(Component& component);
    static void Update(Component& component);
    static void PhysicsStep(Component& component);
    static void LateUpdate(Component& component);
    static void Destroy(Component& component);
    static void ContactEnter(Component& component, const Contact& contact);
    static void ContactStay(Component& component, const Contact& contact);
    static void ContactExit(Component& component, const Contact& contact);
    static void TriggerEnter(Component& component, const TriggerContact& contact);
    static void TriggerExit(Component& component, const TriggerContact& contact);
    static void Focus(Component& component, bool focused);
    static void Pause(Component& component, bool paused);
    static bool WantsUpdate(const Component& component) { return component._callbacks & Component::kUpdate; }
    static bool WantsPhysicsStep(const Component& component) { return component._callbacks & Component::kPhysicsStep; }
    static bool WantsLateUpdate(const Component& component) { return component._callbacks & Component::kLateUpdate; }
};

}  // namespace engine
