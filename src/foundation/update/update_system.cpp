/*
 * Drives registered objects from four endless engine routines, each of which waits for its moment
 * and then runs a pass. A pass first applies the registrations buffered since the last one, then
 * calls the live objects one by one, catching what each throws so that neither the routine nor the
 * remaining objects are lost. All sets and routine ids sit in one shared state, reached by
 * registration, passes, queries and the destructor of every updatable. Init must have started the
 * routines before registered objects are called by themselves, while registering earlier is fine
 * because the entries wait in the buffers.
 */
#include "foundation/update/update_system.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "foundation/update/update_system_ext.h"

namespace foundation {
namespace {

// Room reserved up front so that registrations during play reuse memory.
constexpr size_t kReservedObjects = 512;

struct DispatcherState {
    UpdateSet<IUpdatable> updatables{UpdateKind::Update};
    UpdateSet<ISecondUpdatable> secondUpdatables{UpdateKind::SecondUpdate};
    UpdateSet<IFixedUpdatable> fixedUpdatables{UpdateKind::FixedUpdate};
    UpdateSet<ILateUpdatable> lateUpdatables{UpdateKind::LateUpdate};
    UpdateSet<ITickUpdatable> tickables{UpdateKind::Tick};
    // StartOnce checks these ids before starting a routine, and Reset empties them so that a later
    // Init can start again.
    engine::RoutineId frameRoutine, physicsRoutine, lateRoutine, tickRoutine;

    DispatcherState() {
        updatables.Reserve(kReservedObjects);
        secondUpdatables.Reserve(kReservedObjects);
        fixedUpdatables.Reserve(kReservedObjects);
        lateUpdatables.Reserve(kReservedObjects);
        tickables.Reserve(kReservedObjects);
    }
};

// Never destroyed: objects that outlive the static destructors at exit still unregister safely.
DispatcherState& State() {
    // Built on first use, so an object that registers during static initialisation already finds
    // its sets.
    static DispatcherState* state = new DispatcherState();
    return *state;
}

// Engine objects report their own type name; for others the C++ name is demangled, falling back to
// the raw name if that fails. The demangled text is allocated with malloc, so it is copied into
// the string before being freed.
std::string TypeNameOf(const engine::Object* engineObject, const std::type_info& type) {
    if (engineObject)
        return std::string(engineObject->TypeName());
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// Rethrowing is the way to get at the exception behind the pointer. Anything not derived from
// std::exception keeps the default message. The text after "Stack: at" is the dynamic type of the
// object, not a call stack.
template <class I>
void LogUnhandled(const char* prefix, const I& object, std::exception_ptr error) {
    std::string message = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        message = exception.what();
    } catch (...) {
    }
    const auto* engineObject = dynamic_cast<const engine::Object*>(&object);
    std::string where = TypeNameOf(engineObject, typeid(object));
    engine::Log::Error("{}Unhandled ex:: {} Stack: at {}", prefix, message, where);
}

// One pass: apply the buffers, then call each live object; a throwing object is logged and leaves this pass kind.
template <class I, class Call>
void RunPass(UpdateSet<I>& set, const char* prefix, Call call) {
    // Applying comes before walking, so an object started during this walk is first called in the
    // next pass of this kind.
    set.Apply();
    set.Walk([&](I& object, size_t index) {
        try {
            call(object);
        } catch (...) {
            LogUnhandled(prefix, object, std::current_exception());
            // Stop only fills the remove buffer: the walk carries on with the next object, and
            // this one drops out when the next pass applies its buffers. Its registrations with
            // other pass kinds stay.
            if (set.LiveAt(index) == &object)
                set.Stop(object);
        }
    });
}

// The second per-frame pass and the tick pass log under this prefix too.
constexpr const char* kUpdatePrefix = "[Update] ";
constexpr const char* kFixedUpdatePrefix = "[FixedUpdate] ";
constexpr const char* kLateUpdatePrefix = "[LateUpdate] ";

// The wait comes first, so no pass runs until the first wait has ended.
engine::Routine FrameRoutine() {
    for (;;) {
        co_await engine::NextFrame();
        UpdateSystem::RunFramePass();
    }
}

engine::Routine PhysicsRoutine() {
    for (;;) {
        co_await engine::PhysicsStep();
        UpdateSystem::RunPhysicsPass();
    }
}

// Waits exactly as the frame routine does; the Late list it is started on in Init is what sets it
// apart.
engine::Routine LateRoutine() {
    for (;;) {
        co_await engine::NextFrame();
        UpdateSystem::RunLatePass();
    }
}

engine::Routine TickRoutine() {
    for (;;) {
        co_await engine::NextFrame();
        TickUpdateSystem::RunTickPass();
    }
}

// Makes a repeated Init harmless: a second routine of the same sort would call each object twice
// per frame. The caller has already created the routine by then, and it is simply dropped if the
// id is running.
void StartOnce(engine::RoutineId& id, engine::Routine routine, engine::RoutineList list) {
    if (engine::Routines::IsRunning(id))
        return;
    id = engine::Routines::StartProcess(std::move(routine), list);
}

}  // namespace

IAnyUpdatable::~IAnyUpdatable() {
    UpdateSystem::Forget(*this);
}

// Runs from the base destructor, when the derived parts are gone and a dynamic_cast could no
// longer find the interfaces. It therefore asks all five sets, which read only the slots in the
// base; an unregistered object costs 15 slot checks, three lists in each of five sets.
void UpdateSystem::Forget(IAnyUpdatable& object) {
    DispatcherState& state = State();
    state.updatables.Forget(object);
    state.secondUpdatables.Forget(object);
    state.fixedUpdatables.Forget(object);
    state.lateUpdatables.Forget(object);
    state.tickables.Forget(object);
}

void UpdateSystem::Init() {
    DispatcherState& state = State();
    StartOnce(state.frameRoutine, FrameRoutine(), engine::RoutineList::Frame);
    StartOnce(state.physicsRoutine, PhysicsRoutine(), engine::RoutineList::Physics);
    StartOnce(state.lateRoutine, LateRoutine(), engine::RoutineList::Late);
}

// Of several calls between two passes the last one wins. Start then Stop on a new object leaves it
// only in the remove buffer, where applying finds no live slot and does nothing. Stop then Start
// on a live object leaves it in the insert buffer, and it keeps its place.
void UpdateSystem::StartUpdate(IUpdatable& object) {
    State().updatables.Start(object);
}
void UpdateSystem::StopUpdate(IUpdatable& object) {
    State().updatables.Stop(object);
}
void UpdateSystem::StartSecondUpdate(ISecondUpdatable& object) {
    State().secondUpdatables.Start(object);
}
void UpdateSystem::StopSecondUpdate(ISecondUpdatable& object) {
    State().secondUpdatables.Stop(object);
}
void UpdateSystem::StartFixedUpdate(IFixedUpdatable& object) {
    State().fixedUpdatables.Start(object);
}
void UpdateSystem::StopFixedUpdate(IFixedUpdatable& object) {
    State().fixedUpdatables.Stop(object);
}
void UpdateSystem::StartLateUpdate(ILateUpdatable& object) {
    State().lateUpdatables.Start(object);
}
void UpdateSystem::StopLateUpdate(ILateUpdatable& object) {
    State().lateUpdatables.Stop(object);
}

// Passes the delta on as given; RunFramePass has already applied TimeScale.
void UpdateSystem::DoUpdateLogic(UpdateSet<IUpdatable>& set, float deltaTime) {
    RunPass(set, kUpdatePrefix, [deltaTime](IUpdatable& object) { object.OnSystemUpdate(deltaTime); });
}

void UpdateSystem::DoSecondUpdateLogic(UpdateSet<ISecondUpdatable>& set, float deltaTime) {
    RunPass(set, kUpdatePrefix, [deltaTime](ISecondUpdatable& object) { object.OnSystemSecondUpdate(deltaTime); });
}

void UpdateSystem::RunFramePass() {
    const float delta = engine::Time::DeltaTime() * TimeScale;
    // Advanced before any object is called, so objects in both passes read the total that includes
    // this frame. The late pass must not add to it, or each frame would count twice.
    TimeTotal += delta;
    DispatcherState& state = State();
    // The second set applies its buffers only after the main walk, so an object that starts its
    // second update from OnSystemUpdate is called in the same frame.
    DoUpdateLogic(state.updatables, delta);
    DoSecondUpdateLogic(state.secondUpdatables, delta);
}

void UpdateSystem::RunPhysicsPass() {
    // With a fixed step of 0.02 and TimeScale 0.5, objects receive 0.01; the number of steps is
    // unaffected.
    const float delta = engine::Time::FixedDeltaTime() * TimeScale;
    RunPass(State().fixedUpdatables, kFixedUpdatePrefix,
            [delta](IFixedUpdatable& object) { object.OnSystemFixedUpdate(delta); });
}

void UpdateSystem::RunLatePass() {
    const float delta = engine::Time::DeltaTime() * TimeScale;
    RunPass(State().lateUpdatables, kLateUpdatePrefix,
            [delta](ILateUpdatable& object) { object.OnSystemLateUpdate(delta); });
}

// The interfaces share a virtual base, from which only dynamic_cast can reach the derived type. An
// object that does not implement the interface of the asked kind gives false.
bool UpdateSystem::IsLive(const IAnyUpdatable& object, UpdateKind kind) {
    DispatcherState& state = State();
    switch (kind) {
        case UpdateKind::Update: {
            auto* typed = dynamic_cast<const IUpdatable*>(&object);
            return typed && state.updatables.IsLive(*typed);
        }
        case UpdateKind::SecondUpdate: {
            auto* typed = dynamic_cast<const ISecondUpdatable*>(&object);
            return typed && state.secondUpdatables.IsLive(*typed);
        }
        case UpdateKind::FixedUpdate: {
            auto* typed = dynamic_cast<const IFixedUpdatable*>(&object);
            return typed && state.fixedUpdatables.IsLive(*typed);
        }
        case UpdateKind::LateUpdate: {
            auto* typed = dynamic_cast<const ILateUpdatable*>(&object);
            return typed && state.lateUpdatables.IsLive(*typed);
        }
        case UpdateKind::Tick: {
            auto* typed = dynamic_cast<const ITickUpdatable*>(&object);
            return typed && state.tickables.IsLive(*typed);
        }
    }
    return false;
}

// During a walk the count still includes the empty places of objects destroyed in it, until the
// walk closes them.
size_t UpdateSystem::LiveCount(UpdateKind kind) {
    DispatcherState& state = State();
    switch (kind) {
        case UpdateKind::Update:
            return state.updatables.LiveCount();
        case UpdateKind::SecondUpdate:
            return state.secondUpdatables.LiveCount();
        case UpdateKind::FixedUpdate:
            return state.fixedUpdatables.LiveCount();
        case UpdateKind::LateUpdate:
            return state.lateUpdatables.LiveCount();
        case UpdateKind::Tick:
            return state.tickables.LiveCount();
    }
    return 0;
}

void UpdateSystem::Reset() {
    DispatcherState& state = State();
    // Includes the tick routine, although TickUpdateSystem::Init starts it.
    for (engine::RoutineId* id : {&state.frameRoutine, &state.physicsRoutine, &state.lateRoutine, &state.tickRoutine}) {
        engine::Routines::Stop(*id);
        *id = {};
    }
    // Clearing sets the slots in surviving objects back to -1, without which their next Start
    // would be ignored as a duplicate.
    state.updatables.Clear();
    state.secondUpdatables.Clear();
    state.fixedUpdatables.Clear();
    state.lateUpdatables.Clear();
    state.tickables.Clear();
    TimeScale = 1;
    TimeTotal = 0;
}

// Ticks -----------------------------------------------------------------------------------------------------------

void TickUpdateSystem::Init() {
    StartOnce(State().tickRoutine, TickRoutine(), engine::RoutineList::Frame);
}

void TickUpdateSystem::StartTickUpdate(ITickUpdatable& object) {
    State().tickables.Start(object);
}

void TickUpdateSystem::StopTickUpdate(ITickUpdatable& object) {
    State().tickables.Stop(object);
}

void TickUpdateSystem::RunTickPass() {
    // TimeScale is left out, so ticks go on at full pace even when it is 0.
    const float dt = engine::Time::DeltaTime();
    RunPass(State().tickables, kUpdatePrefix, [dt](ITickUpdatable& object) {
        // With 0.05 s left and a frame of 0.02 s, 0.03 is stored and nothing is called. With 0.01
        // s left the result is -0.01 and the object ticks; the overshoot is not carried into the
        // next interval.
        const float left = object.TimeBeforeTickUpdate() - dt;
        if (left > 0) {
            object.SetTimeBeforeTickUpdate(left);
            return;
        }
        // The argument is the time of this frame, not the time since the last tick.
        object.OnSystemTickUpdate(dt);
        const float jitter = engine::Random::Range(DistributionMinRange, DistributionMaxRange);
        // Set after the call, so it replaces a remaining time the object stored during its tick,
        // while a changed tick rate counts at once. A rate of 0.5 gives an interval between 0.48
        // and 0.52 s.
        object.SetTimeBeforeTickUpdate(object.UpdateTickRate() + jitter);
    });
}

bool TickUpdateSystem::IsLive(const ITickUpdatable& object) {
    return State().tickables.IsLive(object);
}

// Shorthands ------------------------------------------------------------------------------------------------------

void UpdateSystemExt::ChangeAllUpdates(IAnyUpdatable* object, bool start) {
    if (!object)
        return;
    // The tests are independent, so an object implementing both the main and the late interface
    // joins both passes.
    if (auto* updatable = dynamic_cast<IUpdatable*>(object))
        start ? UpdateSystem::StartUpdate(*updatable) : UpdateSystem::StopUpdate(*updatable);
    if (auto* second = dynamic_cast<ISecondUpdatable*>(object))
        start ? UpdateSystem::StartSecondUpdate(*second) : UpdateSystem::StopSecondUpdate(*second);
    if (auto* fixed = dynamic_cast<IFixedUpdatable*>(object))
        start ? UpdateSystem::StartFixedUpdate(*fixed) : UpdateSystem::StopFixedUpdate(*fixed);
    if (auto* late = dynamic_cast<ILateUpdatable*>(object))
        start ? UpdateSystem::StartLateUpdate(*late) : UpdateSystem::StopLateUpdate(*late);
    if (auto* tick = dynamic_cast<ITickUpdatable*>(object))
        start ? TickUpdateSystem::StartTickUpdate(*tick) : TickUpdateSystem::StopTickUpdate(*tick);
}

// Takes a component because the class need not implement any updatable interface; the casts then
// give null and nothing happens. The static type of the caller's pointer picks this method or
// ChangeAllUpdates, so start and stop an object through the same pointer type, or its second and
// tick registrations may be missed.
void UpdateSystemExt::ChangeComponentUpdates(engine::Component* component, bool start) {
    if (!component)
        return;
    if (auto* updatable = dynamic_cast<IUpdatable*>(component))
        start ? UpdateSystem::StartUpdate(*updatable) : UpdateSystem::StopUpdate(*updatable);
    if (auto* fixed = dynamic_cast<IFixedUpdatable*>(component))
        start ? UpdateSystem::StartFixedUpdate(*fixed) : UpdateSystem::StopFixedUpdate(*fixed);
    if (auto* late = dynamic_cast<ILateUpdatable*>(component))
        start ? UpdateSystem::StartLateUpdate(*late) : UpdateSystem::StopLateUpdate(*late);
}

}  // namespace foundation
