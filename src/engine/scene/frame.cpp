/*
 * Drives one frame: input, scene changes, fixed physics steps, starts, updates, routines, tweens,
 * animation, late work, drawing, audio and finally destruction. Enabled components sit in one list
 * per callback and carry their own place in it as a stored slot, so removal needs no search. The
 * loop's state lives in a single static LoopState shared by the functions here. Starts and
 * destroys are queued by handle and resolved when they run, and a depth counter puts off
 * destruction while component code may be on the call stack.
 */
#include "engine/scene/frame.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Gives the frame's component lists access to each component's place in them.
struct FrameListAccess {
    static int32_t& Slot(Component& component, int list) { return component._listSlot[list]; }
};

namespace {

// Frames longer than this run physics as if they were this long, so a stall does not snowball.
constexpr float kMaxPhysicsCatchUp = 1.0f / 3.0f;
constexpr int kUpdateList = 0, kPhysicsList = 1, kLateList = 2;

struct System {
    int id;
    FramePhase phase;
    std::string name;
    std::function<void()> step;
};

/// Components that take one callback, in the order they were enabled. Removal leaves a hole that the next
/// compaction closes, so a list can change while it is walked.
struct CallbackListOfComponents {
    std::vector<Component*> items;
    int holes = 0;
};

struct LoopState {
    std::vector<System> systems;
    int nextSystemId = 1;
    CallbackListOfComponents lists[3];
    std::vector<ObjectHandle> startQueue;
    std::vector<ObjectHandle> startBatch;
    std::vector<ObjectHandle> destroyQueue;
    std::vector<ObjectHandle> destroyBatch;
    float physicsAccumulator = 0;
    uint64_t physicsSteps = 0;
    // Raised around walks, starts, broadcasts and the per-frame routine runs; while it is above 0,
    // ProcessDestroys returns without doing anything.
    int callbackDepth = 0;
    int walkDepth[3] = {0, 0, 0};
    bool drawing = true;
    bool paused = false;
};

LoopState& State() {
    static LoopState state;
    return state;
}

// Systems of a phase run in the order they were added, and one that throws a std::exception is
// logged without stopping the rest. A step must not add or remove systems, because the loop walks
// the vector itself.
void RunSystems(FramePhase phase) {
    for (auto& system : State().systems) {
        if (system.phase != phase)
            continue;
        try {
            system.step();
        } catch (const std::exception& error) {
            Log::Error("Frame:: {} failed: {}", system.name, error.what());
        }
    }
}

void Compact(int list) {
    LoopState& state = State();
    CallbackListOfComponents& components = state.lists[list];
    // Closing holes during a walk would shift entries under its index: if B in A, B, C removes
    // itself during its call at index 1, C would move to 1 while the walk goes on at 2 and misses
    // it.
    if (components.holes == 0 || state.walkDepth[list] > 0)
        return;
    size_t write = 0;
    for (Component* component : components.items) {
        if (!component)
            continue;
        FrameListAccess::Slot(*component, list) = static_cast<int32_t>(write);
        components.items[write++] = component;
    }
    components.items.resize(write);
    components.holes = 0;
}

template <class Call, class Wants>
void WalkList(int list, Call call, Wants wants) {
    LoopState& state = State();
    CallbackListOfComponents& components = state.lists[list];
    ++state.walkDepth[list];
    ++state.callbackDepth;
    // Fixed at the start, so components added during the walk wait for the next one. Entries are
    // read by index because such an addition can reallocate the vector.
    const size_t count = components.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components.items[i];
        if (!component)
            continue;
        // The default OnUpdate, OnPhysicsStep and OnLateUpdate clear their callback bit, so a
        // component without an override is called once and dropped at the next visit.
        if (!wants(*component)) {
            // It does not take this callback after all: stop visiting it.
            components.items[i] = nullptr;
            FrameListAccess::Slot(*component, list) = -1;
            ++components.holes;
            continue;
        }
        call(*component);
    }
    --state.callbackDepth;
    --state.walkDepth[list];
    Compact(list);
}

void AddToList(Component& component, int list) {
    if (FrameListAccess::Slot(component, list) >= 0)
        return;
    auto& items = State().lists[list].items;
    FrameListAccess::Slot(component, list) = static_cast<int32_t>(items.size());
    items.push_back(&component);
}

void RemoveFromList(Component& component, int list) {
    int32_t slot = FrameListAccess::Slot(component, list);
    if (slot < 0)
        return;
    CallbackListOfComponents& components = State().lists[list];
    components.items[slot] = nullptr;
    FrameListAccess::Slot(component, list) = -1;
    ++components.holes;
    Compact(list);
}

// At most 16 rounds run, so starts that keep queueing others cannot hang the frame; what remains
// waits for the next frame.
void RunStarts() {
    LoopState& state = State();
    // Starts queued by other starts run in the same frame, before any update.
    for (int round = 0; round < 16 && !state.startQueue.empty(); ++round) {
        // Trading the vectors lets a start queued by OnStart go into startQueue without touching
        // the batch being walked.
        state.startBatch.swap(state.startQueue);
        state.startQueue.clear();
        ++state.callbackDepth;
        for (ObjectHandle handle : state.startBatch) {
            if (auto* component = dynamic_cast<Component*>(Object::Find(handle)))
                ComponentCalls::Start(*component);
        }
        --state.callbackDepth;
        state.startBatch.clear();
    }
}

void PhysicsSteps() {
    LoopState& state = State();
    // The frame time is capped before scaling: a 2 s frame adds 1/3 s at time scale 1 and 2/3 s at
    // time scale 2. Whatever is left below one fixed step carries over to the next frame.
    state.physicsAccumulator += std::min(Time::UnscaledDeltaTime(), kMaxPhysicsCatchUp) * Time::TimeScale();
    while (state.physicsAccumulator >= Time::kFixedDeltaTime) {
        state.physicsAccumulator -= Time::kFixedDeltaTime;
        Time::BeginPhysicsStep();
        WalkList(kPhysicsList, ComponentCalls::PhysicsStep, ComponentCalls::WantsPhysicsStep);
        RunSystems(FramePhase::PhysicsSimulate);
        RunSystems(FramePhase::PhysicsContacts);
        Routines::RunPhysicsStep();
        ++state.physicsSteps;
        Time::EndPhysicsStep();
    }
}

}  // namespace

int Frame::AddSystem(FramePhase phase, std::string name, std::function<void()> step) {
    LoopState& state = State();
    state.systems.push_back({state.nextSystemId, phase, std::move(name), std::move(step)});
    // Ids start at 1 and are not reused, even after Reset, so an old id cannot remove a newer
    // system.
    return state.nextSystemId++;
}

void Frame::RemoveSystem(int id) {
    std::erase_if(State().systems, [id](const System& system) { return system.id == id; });
}

void Frame::Run(float unscaledDelta) {
    LoopState& state = State();
    Time::BeginFrame(unscaledDelta);
    RunSystems(FramePhase::Input);
    Scenes::Advance();
    PhysicsSteps();
    RunStarts();
    WalkList(kUpdateList, ComponentCalls::Update, ComponentCalls::WantsUpdate);
    ++state.callbackDepth;
    Routines::RunFrame();
    --state.callbackDepth;
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    WalkList(kLateList, ComponentCalls::LateUpdate, ComponentCalls::WantsLateUpdate);
    ++state.callbackDepth;
    Routines::RunLate();
    --state.callbackDepth;
    RunSystems(FramePhase::Late);
    if (state.drawing)
        RunSystems(FramePhase::Draw);
    RunSystems(FramePhase::Audio);
    ++state.callbackDepth;
    Routines::RunEndOfFrame();
    --state.callbackDepth;
    // Comes after every depth increment above has been undone, since ProcessDestroys does nothing
    // inside a callback.
    ProcessDestroys();
}

void Frame::SetDrawing(bool enabled) {
    State().drawing = enabled;
}

bool Frame::IsDrawing() {
    return State().drawing;
}

// Collects handles first and calls afterwards, so a callback may destroy components or change the
// hierarchy without disturbing the walk. An inactive object is skipped with its whole subtree.
static void Broadcast(bool value, void (*call)(Component&, bool)) {
    std::vector<ObjectHandle> targets;
    struct Walk {
        static void Collect(SceneObject& object, std::vector<ObjectHandle>& out) {
            if (!object.IsActiveInHierarchy())
                return;
            for (auto& component : object.Components()) {
                if (component->IsEnabled() && !component->IsDestroying())
                    out.push_back(component->Handle());
            }
            for (SceneObject* child : object.Children())
                Collect(*child, out);
        }
    };
    std::vector<Scene*> scenes(Scenes::Loaded());
    scenes.push_back(&Scenes::Persistent());
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->Roots())
            Walk::Collect(*root, targets);
    }
    ++State().callbackDepth;
    for (ObjectHandle handle : targets) {
        if (auto* component = dynamic_cast<Component*>(Object::Find(handle)))
            call(*component, value);
    }
    --State().callbackDepth;
}

void Frame::BroadcastFocus(bool focused) {
    Broadcast(focused, ComponentCalls::Focus);
}

void Frame::BroadcastPause(bool paused) {
    // Stored first, so IsPaused already gives the new value inside OnPause.
    State().paused = paused;
    Broadcast(paused, ComponentCalls::Pause);
}

bool Frame::IsPaused() {
    return State().paused;
}

// Works in rounds, at most 64 per call, because callbacks can queue further objects; the rest
// stays queued for the next call. A handle that no longer finds an object, such as one queued
// twice, is skipped.
void Frame::ProcessDestroys() {
    LoopState& state = State();
    if (state.callbackDepth > 0)
        return;
    // OnDestroy may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && !state.destroyQueue.empty(); ++round) {
        state.destroyBatch.swap(state.destroyQueue);
        state.destroyQueue.clear();
        for (ObjectHandle handle : state.destroyBatch) {
            Object* object = Object::Find(handle);
            if (!object)
                continue;
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
                sceneObject->DestroyNow();
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                SceneObject* owner = component->OwnerPointer();
                // Routines stop first, then OnDisable runs if the component was enabled, then
                // OnDestroy; memory is released only after both.
                Routines::StopAll(component);
                ComponentCalls::Disable(*component);
                ComponentCalls::Destroy(*component);
                if (owner) {
                    auto& components = const_cast<std::vector<std::unique_ptr<Component>>&>(owner->Components());
                    // Erasing the owning pointer deletes the component, so it must not be used
                    // after this.
                    std::erase_if(components, [component](const auto& owned) { return owned.get() == component; });
                } else {
                    delete component;
                }
            }
        }
        state.destroyBatch.clear();
    }
    Scenes::ProcessUnloads();
}

void Frame::Reset() {
    LoopState& state = State();
    for (auto& list : state.lists) {
        for (Component* component : list.items) {
            // Without this a component that outlives the reset would keep its old slot, and
            // AddToList would take it as already listed.
            if (component)
                FrameListAccess::Slot(*component, static_cast<int>(&list - state.lists)) = -1;
        }
        list.items.clear();
        list.holes = 0;
    }
    state.systems.clear();
    state.startQueue.clear();
    state.destroyQueue.clear();
    state.physicsAccumulator = 0;
    state.physicsSteps = 0;
    state.drawing = true;
    state.paused = false;
}

uint64_t Frame::PhysicsStepCount() {
    return State().physicsSteps;
}

// A callback bit cleared earlier stays cleared, so enabling again does not put the component back
// in that list.
void Frame::ComponentEnabled(Component& component) {
    if (ComponentCalls::WantsUpdate(component))
        AddToList(component, kUpdateList);
    if (ComponentCalls::WantsPhysicsStep(component))
        AddToList(component, kPhysicsList);
    if (ComponentCalls::WantsLateUpdate(component))
        AddToList(component, kLateList);
}

void Frame::ComponentDisabled(Component& component) {
    for (int list = 0; list < 3; ++list)
        RemoveFromList(component, list);
}

void Frame::QueueStart(Component& component) {
    State().startQueue.push_back(component.Handle());
}

void Frame::QueueDestroy(Object& object) {
    State().destroyQueue.push_back(object.Handle());
}

bool Frame::InCallback() {
    return State().callbackDepth > 0;
}

}  // namespace engine
