/*
 * Plays an animator controller on a scene object: each step advances the states of every layer,
 * blends their clips into one pose, writes it to the objects and then calls the clip events.
 * Animators::StepAll drives Advance for the enabled animators in the animation phase. Ready ties
 * the run-time layers and parameters to the current controller and is called before they are used,
 * so a changed controller takes effect lazily. Clips are bound once to tracks, and a pose is an
 * array of values and weights indexed by track. Track indices therefore stay fixed until Rebind
 * clears them together with the clip bindings.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// A single step longer than this many passes of a looping clip fires its events for this many passes only.
constexpr int kMaxEventPasses = 16;

// Handles are stored instead of pointers, so an entry can be looked up again and found missing if
// its animator is gone.
std::vector<ObjectHandle>& EnabledAnimators() {
    static std::vector<ObjectHandle> animators;
    return animators;
}

// Packs the generation above the index, so an index reused with a new generation gets a different
// key. Generation 2 with index 5 gives 2 * 2^32 + 5.
uint64_t HandleKey(ObjectHandle handle) {
    return (uint64_t(handle.generation) << 32) | handle.index;
}

// The Quat constructor takes w first, while the tracks keep x, y, z, w so that a curve's component
// number indexes the vector directly.
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// Blended quaternions can nearly cancel out; a length too small to divide by yields the identity
// rotation.
Vec4 NormalizedQuat(const Vec4& v) {
    float length = glm::length(v);
    return length > math::kEpsilon ? v / length : Vec4(0, 0, 0, 1);
}

/// Finds one named operation among the fields a component declares.
class OperationFinder final : public Fields {
public:
    // The finder keeps only a view of the name, so the string passed in must outlive it.
    explicit OperationFinder(std::string_view name) : _name(name) {}
    bool IsWriting() const override { return false; }
    std::optional<Operation> found;

protected:
    // Plain fields are ignored, so running a component's Describe with this finder looks up
    // operations without changing its data.
    void Visit(std::string_view, void*, const FieldType&, bool) override {}
    void VisitOperation(const Operation& operation) override {
        // The first operation with the name wins, and it is copied so that it outlasts the
        // Describe call.
        if (!found && operation.name == _name)
            found = operation;
    }

private:
    std::string_view _name;
};

// Calls the operation with the event value that matches its single parameter. False means the
// signature does not fit, with several parameters or another type, and the caller then treats the
// event as not handled by this component.
bool InvokeWithEvent(const Operation& operation, const ClipEvent& event) {
    if (operation.parameters.empty()) {
        operation.invoke({});
        return true;
    }
    if (operation.parameters.size() != 1)
        return false;
    const void* argument = nullptr;
    switch (operation.parameters[0]->kind) {
        case FieldKind::Float:
            argument = &event.number;
            break;
        case FieldKind::Int32:
            argument = &event.integer;
            break;
        case FieldKind::String:
            argument = &event.text;
            break;
        default:
            return false;
    }
    // The argument points into the event itself, so the event must stay alive for the whole call.
    const void* arguments[] = {argument};
    operation.invoke(arguments);
    return true;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& fields) {
    fields.Optional("controller", _controller);
    fields.Optional("speed", _speed);
    fields.Optional("unscaledTime", _unscaledTime);
    fields.Optional("keepStateOnDisable", _keepStateOnDisable);
}

// FNV-1a over the bytes of the name. The cast to an unsigned byte matters for characters above
// 127: where char is signed they would be sign-extended and change the upper bits of the hash.
uint32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

void Animator::OnEnable() {
    EnabledAnimators().push_back(Handle());
}

void Animator::OnDisable() {
    std::erase(EnabledAnimators(), Handle());
    // A pooled model comes back in its default states with default parameters.
    if (!_keepStateOnDisable)
        _baseHandle = {};
}

// Controller ---------------------------------------------------------------------------------------------------

void Animator::SetController(Ref<RuntimeAnimatorController> controller) {
    _controller = controller;
    Ready();
}

// Returns the base controller, or null when none is set, after bringing the run-time state in line
// with it. Setup runs only when the base differs from the last one, so swapping between
// controllers that share a base keeps the playing states and parameters. The casts let const
// queries do this lazily.
const AnimatorController* Animator::Ready() const {
    RuntimeAnimatorController* controller = _controller.TryGet();
    const AnimatorController* base = controller ? controller->Base() : nullptr;
    if (base && base->Handle() != _baseHandle)
        const_cast<Animator*>(this)->Setup(*base);
    // Layers added to the controller after it was set start in their default states.
    if (base && _layers.size() < base->layers.size()) {
        auto& layers = const_cast<std::vector<LayerRun>&>(_layers);
        for (size_t i = layers.size(); i < base->layers.size(); ++i)
            layers.push_back(LayerRun{.weight = base->layers[i].weight});
    }
    return base;
}

// Rebuilds parameters and layers from the declarations and discards what was playing. The tracks
// are left alone, so their captured rest values survive a change of controller.
void Animator::Setup(const AnimatorController& base) {
    _baseHandle = base.Handle();
    _parameters.clear();
    for (const AnimatorParameter& declared : base.parameters) {
        Parameter parameter{StringToHash(declared.name), declared.type};
        parameter.floatValue = declared.defaultFloat;
        parameter.intValue = declared.defaultInt;
        // A trigger starts unset whatever default is declared, or it could fire a transition on
        // the first check.
        parameter.boolValue = declared.type == ParameterType::Trigger ? false : declared.defaultBool;
        _parameters.push_back(parameter);
    }
    _layers.assign(base.layers.size(), LayerRun{});
    // The bottom layer has full weight whatever the controller says; the layers above blend over
    // it by their own weights.
    for (size_t i = 0; i < base.layers.size(); ++i)
        _layers[i].weight = i == 0 ? 1 : base.layers[i].weight;
}

// Tracks, their index and the clip bindings must go together, because bindings hold track numbers.
// The next sampling binds again, finds objects by path anew and captures their values at that
// moment as the rest pose.
void Animator::Rebind() {
    _tracks.clear();
    _trackIndex.clear();
    _clips.clear();
    ResetPose(_finalPose);
}

// Parameters ---------------------------------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(std::string_view name) {
    Ready();
    // Parameters are matched by hash, so setters and conditions need not compare strings for each
    // declared parameter.
    uint32_t hash = StringToHash(name);
    for (Parameter& parameter : _parameters) {
        if (parameter.hash == hash)
            return &parameter;
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    return const_cast<Animator*>(this)->FindParameter(name);
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Triggers share the boolean slot, which is how SetTrigger and ResetTrigger can go through
    // here. A trigger stays set until a transition consumes it or it is reset.
    if (Parameter* parameter = FindParameter(name))
        parameter->boolValue = value;
    else
        Log::Warning("{}has no parameter '{}'", LogPrefix(), name);
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    if (Parameter* parameter = FindParameter(name))
        parameter->intValue = value;
    else
        Log::Warning("{}has no parameter '{}'", LogPrefix(), name);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = FindParameter(name))
        parameter->floatValue = value;
    else
        Log::Warning("{}has no parameter '{}'", LogPrefix(), name);
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter && parameter->boolValue;
}

int32_t Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter ? parameter->intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    return parameter ? parameter->floatValue : 0;
}

// States -------------------------------------------------------------------------------------------------------

const AnimatorState* Animator::State(int layer, int state) const {
    // Negative state numbers are valid input: a layer that has not started yet has one, and
    // callers treat the null result as nothing playing.
    const AnimatorController* base = Ready();
    if (!base || layer < 0 || layer >= static_cast<int>(base->layers.size()))
        return nullptr;
    const auto& states = base->layers[layer].states;
    return state >= 0 && state < static_cast<int>(states.size()) ? &states[state] : nullptr;
}

int Animator::FindState(int layer, std::string_view name) const {
    const AnimatorController* base = Ready();
    if (!base || layer < 0 || layer >= static_cast<int>(base->layers.size()))
        return -1;
    const auto& states = base->layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return FindState(layer, state) >= 0;
}

int Animator::LayerCount() const {
    Ready();
    return static_cast<int>(_layers.size());
}

int Animator::LayerIndex(std::string_view name) const {
    const AnimatorController* base = Ready();
    for (size_t i = 0; base && i < base->layers.size(); ++i) {
        if (base->layers[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    Ready();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Ready();
    // Layer 0 is excluded so that the bottom layer keeps its full weight. Other weights are
    // clamped, so 1.5 becomes 1.
    if (layer > 0 && layer < static_cast<int>(_layers.size()))
        _layers[layer].weight = math::Clamp01(weight);
}

// Lists the clips a state plays and the share of each: one clip for a plain state, at most two
// neighbours for a blend. Clips pass through the controller's Resolve, so a controller can
// substitute its own. A missing clip is left out, and the weights then add up to less than 1.
Animator::Motions Animator::BlendWeights(const AnimatorState& state) const {
    Motions out;
    const RuntimeAnimatorController* controller = _controller.TryGet();
    auto resolve = [controller](const Ref<AnimationClip>& reference) -> const AnimationClip* {
        const AnimationClip* clip = reference.TryGet();
        return clip && controller ? controller->Resolve(clip) : clip;
    };
    if (state.blend.empty()) {
        if (const AnimationClip* clip = resolve(state.clip))
            out.Add(clip, 1.0f);
        return out;
    }
    const Parameter* parameter = FindParameter(state.blendParameter);
    float x = parameter ? parameter->floatValue : 0;
    const auto& motions = state.blend;
    size_t upper = 0;
    // Finds the first motion whose threshold lies above the value, which requires thresholds in
    // ascending order. With thresholds 0, 2 and 6 and a value of 3, upper is 2 and the blend runs
    // between the second and third motion.
    while (upper < motions.size() && motions[upper].threshold <= x)
        ++upper;
    // Outside the range of thresholds the nearest end plays alone; nothing is extrapolated.
    if (upper == 0 || upper == motions.size()) {
        const BlendMotion& end = upper == 0 ? motions.front() : motions.back();
        if (const AnimationClip* clip = resolve(end.clip))
            out.Add(clip, 1.0f);
        return out;
    }
    const BlendMotion& a = motions[upper - 1];
    const BlendMotion& b = motions[upper];
    float span = b.threshold - a.threshold;
    // In the example above this is (3 - 2) / 4 = 0.25, giving weights 0.75 and 0.25. Thresholds
    // too close to divide by select the upper motion.
    float t = span > math::kEpsilon ? (x - a.threshold) / span : 1;
    if (const AnimationClip* clip = resolve(a.clip))
        out.Add(clip, 1 - t);
    if (const AnimationClip* clip = resolve(b.clip))
        out.Add(clip, t);
    return out;
}

float Animator::StateLength(int layer, const Run& run) const {
    const AnimatorState* state = State(layer, run.state);
    if (!state)
        return 0;
    float length = 0;
    for (auto& [clip, weight] : BlendWeights(*state))
        length += clip->Length() * weight;
    return length;
}

// The state's own speed times its speed parameter, if there is one; an unknown parameter leaves
// the speed as it is. The animator's overall speed is applied separately in Advance.
float Animator::StateSpeed(const AnimatorState& state) const {
    float speed = state.speed;
    if (!state.speedParameter.empty()) {
        if (const Parameter* parameter = FindParameter(state.speedParameter))
            speed *= parameter->floatValue;
    }
    return speed;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    Ready();
    if (layer < 0 || layer >= static_cast<int>(_layers.size()))
        return {};
    return Info(layer, _layers[layer].current);
}

AnimatorStateInfo Animator::Info(int layer, const Run& run) const {
    AnimatorStateInfo info;
    const AnimatorState* state = State(layer, run.state);
    if (!state)
        return info;
    info.name = state->name;
    info.nameHash = StringToHash(state->name);
    info.normalizedTime = run.normalizedTime;
    info.length = StateLength(layer, run);
    info.speed = StateSpeed(*state);
    info.loop = BlendWeights(*state).Loops();
    return info;
}

AnimatorStateInfo Animator::NextStateInfo(int layer) const {
    if (!IsInTransition(layer))
        return {};
    return Info(layer, _layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    Ready();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[layer].inTransition;
}

// Playback -----------------------------------------------------------------------------------------------------

void Animator::Enter(int layer, int state, float normalizedTime, float fadeDuration) {
    // Starts a state at once or through a fade. A layer with nothing playing has nothing to fade
    // from, so it switches immediately even when a duration is given.
    LayerRun& run = _layers[layer];
    Run entered{state, normalizedTime, true};
    if (fadeDuration <= 0 || run.current.state < 0) {
        run.current = entered;
        run.inTransition = false;
        return;
    }
    // A new fade during a running one starts from the incoming state; the outgoing one is dropped.
    // A layer thus mixes at most two states.
    if (run.inTransition)
        run.current = run.next;
    run.next = entered;
    run.inTransition = true;
    run.transitionTime = 0;
    run.transitionDuration = fadeDuration;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // A fade of zero length makes Enter switch immediately.
    CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    Ready();
    // A negative layer searches all layers from the bottom and uses the first that has the state;
    // otherwise only the given layer is searched.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? static_cast<int>(_layers.size()) - 1 : layer;
    for (int i = first; i <= last && i < static_cast<int>(_layers.size()); ++i) {
        int index = FindState(i, state);
        if (index >= 0) {
            Enter(i, index, normalizedTime, duration);
            return;
        }
    }
    Log::Warning("{}has no state '{}'", LogPrefix(), state);
}

// Queues the clip's events passed between two normalized times, where 1 is one pass. The start is
// excluded because the previous step already covered it, except on a state's first step, when an
// event exactly at the start must still fire. Playing backwards queues nothing.
void Animator::CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive) {
    float length = clip.Length();
    if (clip.events.empty() || length <= 0 || to < from)
        return;
    auto due = [&](float x) { return (x > from || (inclusive && x == from)) && x <= to; };
    if (!clip.IsLooping()) {
        for (const ClipEvent& event : clip.events) {
            // Clamping brings an event placed after the end to the end: at 2.5 seconds in a clip
            // of 2 it fires when normalized time reaches 1.
            if (due(std::clamp(event.time / length, 0.0f, 1.0f)))
                _pending.push_back(event);
        }
        return;
    }
    int firstPass = static_cast<int>(std::floor(from));
    int lastPass = std::min(static_cast<int>(std::floor(to)), firstPass + kMaxEventPasses - 1);
    // Each pass shifts the events by a whole number. Going from 0.9 to 1.2 checks passes 0 and 1,
    // so an event a tenth into the clip is tested at 0.1 and 1.1, and only the second is due.
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const ClipEvent& event : clip.events) {
            if (due(static_cast<float>(pass) + event.time / length))
                _pending.push_back(event);
        }
    }
}

void Animator::Step(int layer, Run& run, float deltaTime, float eventWeight, float& previous) {
    previous = run.normalizedTime;
    const AnimatorState* state = State(layer, run.state);
    if (!state)
        return;
    float length = StateLength(layer, run);
    // Time advances as a fraction of the state: 0.5 seconds at speed 2 in a state of length 4 adds
    // 0.25. A state without length stands still, which also avoids dividing by zero.
    if (length > 0)
        run.normalizedTime += deltaTime * StateSpeed(*state) / length;
    if (eventWeight > 0) {
        Motions motions = BlendWeights(*state);
        // Only the clip with the largest weight fires events, so two similar clips in a blend do
        // not both trigger the same footstep or hit.
        auto dominant = std::max_element(motions.begin(), motions.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
        if (dominant != motions.end())
            CollectEvents(*dominant->first, previous, run.normalizedTime, run.entered);
    }
    // Cleared even when no events were collected, because the inclusive start applies to the first
    // step alone.
    run.entered = false;
}

// All conditions must hold, so an empty list holds trivially; a condition on an unknown parameter
// fails the transition. This only reads the parameters, and triggers are cleared separately once
// the transition is really taken.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const TransitionCondition& condition : transition.conditions) {
        const Parameter* parameter = FindParameter(condition.parameter);
        if (!parameter)
            return false;
        // Integer parameters are compared as floats, so one threshold field serves both number
        // types.
        float number =
            parameter->type == ParameterType::Int ? static_cast<float>(parameter->intValue) : parameter->floatValue;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = parameter->boolValue;
                break;
            case ConditionMode::IfNot:
                holds = !parameter->boolValue;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const TransitionCondition& condition : transition.conditions) {
        Parameter* parameter = FindParameter(condition.parameter);
        if (parameter && parameter->type == ParameterType::Trigger)
            parameter->boolValue = false;
    }
}

// Takes at most one transition per call. Those from any state are tried before those of the
// current state, and within each group the order in the controller decides.
void Animator::CheckTransitions(int layer, float previous) {
    const AnimatorController* base = Ready();
    LayerRun& run = _layers[layer];
    const AnimatorState* current = State(layer, run.current.state);
    if (!base || !current)
        return;
    float now = run.current.normalizedTime;
    bool looping = BlendWeights(*current).Loops();
    auto exitReached = [&](float exitTime) {
        // An exit time below 1 in a looping state comes round on every pass. With exit time 0.75,
        // moving from 1.7 to 1.8 takes the floor from 0 to 1, so it is reached in this step. From
        // 1 upwards the exit time counts total passes, and 2.5 means two and a half.
        if (looping && exitTime < 1)
            return std::floor(now - exitTime) > std::floor(previous - exitTime);
        return now >= exitTime;
    };
    const auto& transitions = base->layers[layer].transitions;
    for (int anyPass = 1; anyPass >= 0; --anyPass) {
        for (const AnimatorTransition& transition : transitions) {
            if (transition.IsFromAnyState() != (anyPass == 1))
                continue;
            if (anyPass == 0 && transition.from != current->name)
                continue;
            int destination = FindState(layer, transition.to);
            if (destination < 0)
                continue;
            // Without this, a condition that stays true would restart the same state at each
            // check.
            if (anyPass == 1 && destination == run.current.state && !transition.canTransitionToSelf)
                continue;
            // A transition with neither an exit time nor a condition has nothing to trigger it and
            // is skipped; otherwise it would fire at once.
            if (!transition.hasExitTime && transition.conditions.empty())
                continue;
            if (transition.hasExitTime && !exitReached(transition.exitTime))
                continue;
            if (!ConditionsHold(transition))
                continue;
            // Triggers are cleared only for the transition that is taken, so a rejected candidate
            // leaves them set for others.
            ConsumeTriggers(transition);
            float duration =
                transition.fixedDuration ? transition.duration : transition.duration * StateLength(layer, run.current);
            // The duration is worked out before this call because Enter may replace the current
            // state. A relative duration of 0.25 in a state of 2 seconds gives a fade of 0.5
            // seconds.
            Enter(layer, destination, transition.offset, duration);
            return;
        }
    }
}

// One step of the animator. All layers advance first, queuing events as they go, and only then is
// a single pose built and applied. Without a controller nothing happens.
void Animator::Advance(float deltaTime) {
    const AnimatorController* base = Ready();
    if (!base)
        return;
    float scaled = deltaTime * _speed;
    for (int layer = 0; layer < static_cast<int>(_layers.size()); ++layer) {
        LayerRun& run = _layers[layer];
        if (run.current.state < 0) {
            // A layer enters its default state on its first step; if that name is not found it
            // uses its first state, and a layer without states is skipped.
            int initial = FindState(layer, base->layers[layer].defaultState);
            if (initial < 0 && !base->layers[layer].states.empty())
                initial = 0;
            if (initial < 0)
                continue;
            Enter(layer, initial, 0, 0);
        }
        // A layer above the bottom with zero weight still advances and changes state, but fires no
        // events.
        float eventWeight = layer == 0 ? 1 : run.weight;
        float previous = 0;
        if (run.inTransition) {
            // The division needs no check, since Enter starts a transition only with a positive
            // duration.
            float fade = math::Clamp01(run.transitionTime / run.transitionDuration);
            Step(layer, run.current, scaled, eventWeight * (1 - fade), previous);
            Step(layer, run.next, scaled, eventWeight, previous);
            // The absolute value lets a fade finish when the animator plays backwards; at speed 0
            // the fade stands still as the states do.
            run.transitionTime += std::abs(scaled);
            if (run.transitionTime >= run.transitionDuration) {
                run.current = run.next;
                run.inTransition = false;
            }
        } else {
            Step(layer, run.current, scaled, eventWeight, previous);
            // Transitions are looked for only outside a fade, so a running one is not interrupted
            // from here. Triggers set meanwhile remain set and are considered afterwards.
            CheckTransitions(layer, previous);
        }
    }
    BuildFinalPose();
    ApplyPose();
    // Events go last so that their handlers see the new pose, and so that a handler calling Play
    // does not change a layer while the loop above is stepping it.
    DispatchEvents();
}

// Binding ------------------------------------------------------------------------------------------------------

int Animator::TrackFor(SceneObject& object, TrackKind kind, std::string_view property, const FloatBinding* binding) {
    std::string key =
        fmt::format("{}/{}/{}/{}", object.Handle().index, object.Handle().generation, static_cast<int>(kind), property);
    auto found = _trackIndex.find(key);
    if (found != _trackIndex.end())
        return found->second;
    // The value found now becomes the track's rest value. It fills in where clips leave a
    // component or part of the weight open, and it is restored when animation of the track ends.
    Track track{Ref<SceneObject>(object), kind, binding, std::string(property)};
    switch (kind) {
        case TrackKind::Position:
            track.rest = Vec4(object.LocalPosition(), 0);
            break;
        case TrackKind::Rotation:
            track.rest = FromQuat(object.LocalRotation());
            track.restEuler = object.LocalEulerAngles();
            break;
        case TrackKind::Scale:
            track.rest = Vec4(object.LocalScale(), 0);
            break;
        case TrackKind::Active:
            track.rest = Vec4(object.IsActiveSelf() ? 1.0f : 0.0f);
            break;
        case TrackKind::Float: {
            float value = 0;
            if (binding->get)
                binding->get(object, value);
            track.rest = Vec4(value);
            break;
        }
    }
    int index = static_cast<int>(_tracks.size());
    _tracks.push_back(std::move(track));
    _trackIndex.emplace(std::move(key), index);
    return index;
}

const Animator::ClipBinding& Animator::Bind(const AnimationClip& clip) {
    // The entry is made before binding, so a clip is bound once and its warnings appear once. An
    // object that turns up later under a missing path is picked up only after Rebind.
    auto [entry, added] = _clips.try_emplace(HandleKey(clip.Handle()));
    ClipBinding& binding = entry->second;
    if (!added)
        return binding;
    for (const ClipCurve& curve : clip.curves) {
        SceneObject* object = curve.path.empty() ? &Owner() : Owner().Find(curve.path);
        if (!object) {
            Log::Warning("{}clip '{}' animates a missing object '{}'", LogPrefix(), clip.Name(), curve.path);
            continue;
        }
        std::string_view property = curve.property;
        // Splits at the last dot: "position.y" becomes group "position" and component 1.
        // "Light.intensity" has no axis, so it reaches the lookup of registered floats under its
        // full name.
        size_t dot = property.rfind('.');
        std::string_view group = dot == std::string_view::npos ? property : property.substr(0, dot);
        std::string_view axis = dot == std::string_view::npos ? "" : property.substr(dot + 1);
        int component = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : axis == "w" ? 3 : -1;
        TrackKind kind = TrackKind::Float;
        const FloatBinding* floatBinding = nullptr;
        bool euler = false;
        if (group == "position" && component >= 0 && component < 3) {
            kind = TrackKind::Position;
        } else if (group == "rotation" && component >= 0 && component < 3) {
            kind = TrackKind::Rotation;
            euler = true;
        } else if (group == "quaternion" && component >= 0) {
            kind = TrackKind::Rotation;
        } else if (group == "scale" && component >= 0 && component < 3) {
            kind = TrackKind::Scale;
        } else if (property == "active") {
            kind = TrackKind::Active;
            component = 0;
        } else if ((floatBinding = AnimatedProperties::Find(property))) {
            component = 0;
        } else {
            Log::Warning("{}clip '{}' animates an unknown property '{}'", LogPrefix(), clip.Name(), property);
            continue;
        }
        // Pose properties pass an empty name, so the curves for x, y and z meet in one track,
        // while registered floats are kept apart by name.
        int track = TrackFor(*object, kind, kind == TrackKind::Float ? property : "", floatBinding);
        auto existing = std::find_if(binding.tracks.begin(), binding.tracks.end(),
                                     [track](const TrackCurves& curves) { return curves.track == track; });
        if (existing == binding.tracks.end()) {
            binding.tracks.push_back({track});
            existing = binding.tracks.end() - 1;
        }
        existing->euler = existing->euler || euler;
        // The binding points into the clip's own curve list, so that list must not be changed
        // while the binding is in use.
        existing->curves[component] = &curve.curve;
    }
    return binding;
}

// Sampling -----------------------------------------------------------------------------------------------------

void Animator::ResetPose(Pose& pose) const {
    pose.values.assign(_tracks.size(), Vec4(0));
    pose.weights.assign(_tracks.size(), 0);
}

// Adds one clip's values, scaled by its weight, to the pose. The sums are not finished values
// until SamplePose fills up the weights and normalizes the rotations.
void Animator::SampleClip(const AnimationClip& clip, float normalizedTime, float weight, Pose& pose) {
    const ClipBinding& binding = Bind(clip);
    // Bind may just have created tracks, so the pose can be shorter than the track list and must
    // grow before it is indexed.
    if (pose.values.size() < _tracks.size()) {
        pose.values.resize(_tracks.size(), Vec4(0));
        pose.weights.resize(_tracks.size(), 0);
    }
    float length = clip.Length();
    // A looping clip wraps, so 2.25 is read at 0.25; a clamped one holds its last pose, so 1.7 is
    // read at 1.
    float phase = clip.IsLooping() ? math::Repeat(normalizedTime, 1) : math::Clamp01(normalizedTime);
    float time = phase * length;
    for (const TrackCurves& curves : binding.tracks) {
        const Track& track = _tracks[curves.track];
        // Starting from the rest value keeps components without a curve in place: a clip with only
        // position.y leaves x and z at rest.
        Vec4 value = track.rest;
        if (curves.euler) {
            // Euler curves replace single angles of the rest rotation, and the conversion to a
            // quaternion happens only after all three are known.
            Vec3 euler = track.restEuler;
            for (int i = 0; i < 3; ++i) {
                if (curves.curves[i])
                    euler[i] = curves.curves[i]->Evaluate(time);
            }
            value = FromQuat(math::Euler(euler));
        } else {
            for (int i = 0; i < 4; ++i) {
                if (curves.curves[i])
                    value[i] = curves.curves[i]->Evaluate(time);
            }
            if (track.kind == TrackKind::Rotation)
                value = NormalizedQuat(value);
        }
        // A quaternion and its negative are the same rotation. Turning each sample to the rest
        // value's side keeps the weighted sum from cancelling out.
        if (track.kind == TrackKind::Rotation && glm::dot(value, track.rest) < 0)
            value = -value;
        pose.values[curves.track] += value * weight;
        pose.weights[curves.track] += weight;
    }
}

void Animator::SamplePose(int layer, const Run& run, Pose& pose) {
    ResetPose(pose);
    const AnimatorState* state = State(layer, run.state);
    if (!state)
        return;
    for (auto& [clip, weight] : BlendWeights(*state))
        SampleClip(*clip, run.normalizedTime, weight, pose);
    // A track that only some clips of a blend animate takes its rest value for the rest of the weight.
    for (size_t i = 0; i < pose.weights.size(); ++i) {
        if (pose.weights[i] <= 0)
            continue;
        // With a clip value of 8 at weight 0.25 and a rest value of 4, the result is 2 + 3 = 5.
        if (pose.weights[i] < 1)
            pose.values[i] += _tracks[i].rest * (1 - pose.weights[i]);
        if (_tracks[i].kind == TrackKind::Rotation)
            pose.values[i] = NormalizedQuat(pose.values[i]);
        // From here on the weight only marks the track as animated, and the value is complete.
        pose.weights[i] = 1;
    }
}

// Moves from one value towards another by t. Rotations take the nearer of the two equal
// quaternions, so the blend follows the shorter way round, and are normalized again because a
// straight mix shortens them.
Vec4 Animator::Mix(const Track& track, const Vec4& from, const Vec4& to, float t) const {
    if (track.kind != TrackKind::Rotation)
        return from + (to - from) * t;
    Vec4 target = glm::dot(from, to) < 0 ? -to : to;
    return NormalizedQuat(from + (target - from) * t);
}

// Blends the layers from the bottom up into _finalPose. Within a layer, the current and the next
// state are mixed by the fade first, and the result is then laid over what the lower layers gave.
void Animator::BuildFinalPose() {
    ResetPose(_finalPose);
    for (int layer = 0; layer < static_cast<int>(_layers.size()); ++layer) {
        const LayerRun& run = _layers[layer];
        if (run.current.state < 0 || (layer > 0 && run.weight <= 0))
            continue;
        SamplePose(layer, run.current, _layerPose);
        if (run.inTransition) {
            SamplePose(layer, run.next, _scratchPose);
            // Sampling the next state may have bound new clips and added tracks, so the first pose
            // is grown to the same length before the two are compared.
            _layerPose.values.resize(_tracks.size(), Vec4(0));
            _layerPose.weights.resize(_tracks.size(), 0);
            float fade = math::Clamp01(run.transitionTime / run.transitionDuration);
            for (size_t i = 0; i < _tracks.size(); ++i) {
                if (_layerPose.weights[i] <= 0 && _scratchPose.weights[i] <= 0)
                    continue;
                // A track that only one of the two states animates fades from or to its rest value
                // instead of jumping.
                const Vec4& from = _layerPose.weights[i] > 0 ? _layerPose.values[i] : _tracks[i].rest;
                const Vec4& to = _scratchPose.weights[i] > 0 ? _scratchPose.values[i] : _tracks[i].rest;
                _layerPose.values[i] = Mix(_tracks[i], from, to, fade);
                _layerPose.weights[i] = 1;
            }
        }
        _finalPose.values.resize(_tracks.size(), Vec4(0));
        _finalPose.weights.resize(_tracks.size(), 0);
        float weight = layer == 0 ? 1 : run.weight;
        for (size_t i = 0; i < _layerPose.weights.size(); ++i) {
            if (_layerPose.weights[i] <= 0)
                continue;
            // An upper layer replaces what lies below in proportion to its weight: 6 at weight 0.5
            // over 2 gives 4. A track no lower layer animates blends from its rest value.
            const Vec4& below = _finalPose.weights[i] > 0 ? _finalPose.values[i] : _tracks[i].rest;
            _finalPose.values[i] = Mix(_tracks[i], below, _layerPose.values[i], weight);
            _finalPose.weights[i] = 1;
        }
    }
}

// Writes the final pose to the objects. Position, rotation, scale and the active flag are set only
// when they differ, which spares needless updates; registered floats are written on each step.
void Animator::ApplyPose() {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        Track& track = _tracks[i];
        bool animated = i < _finalPose.weights.size() && _finalPose.weights[i] > 0;
        // A track no state animates any more goes back to its rest value once.
        if (!animated && !track.animatedLastStep)
            continue;
        track.animatedLastStep = animated;
        SceneObject* object = track.object.TryGet();
        // An object that no longer exists is passed over, and its track keeps its place because
        // the indices must not shift.
        if (!object)
            continue;
        const Vec4& value = animated ? _finalPose.values[i] : track.rest;
        switch (track.kind) {
            case TrackKind::Position:
                if (object->LocalPosition() != Vec3(value))
                    object->SetLocalPosition(Vec3(value));
                break;
            case TrackKind::Rotation:
                if (FromQuat(object->LocalRotation()) != value)
                    object->SetLocalRotation(ToQuat(value));
                break;
            case TrackKind::Scale:
                if (object->LocalScale() != Vec3(value))
                    object->SetLocalScale(Vec3(value));
                break;
            case TrackKind::Active:
                // The flag is blended as a number, so in a fade from on to off the object is
                // switched off halfway, once the value is no longer above 0.5.
                if (object->IsActiveSelf() != (value.x > 0.5f))
                    object->SetActive(value.x > 0.5f);
                break;
            case TrackKind::Float:
                if (track.binding && track.binding->set)
                    track.binding->set(*object, value.x);
                break;
        }
    }
}

// Calls the queued events on the components of the animator's own object. Each component that
// declares the operation receives the event, not just the first.
void Animator::DispatchEvents() {
    if (_pending.empty())
        return;
    std::vector<ClipEvent> events;
    // Swapping empties the queue before any handler runs, so events queued by a handler cannot
    // disturb this loop and wait for the next dispatch.
    events.swap(_pending);
    for (const ClipEvent& event : events) {
        // A handler may add or destroy components, so the receivers are gathered as references
        // first and each is checked again just before its call.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : Owner().Components())
            receivers.emplace_back(component.get());
        bool handled = false;
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.TryGet();
            if (!component || component->IsDestroying())
                continue;
            OperationFinder finder(event.function);
            component->Describe(finder);
            if (finder.found && InvokeWithEvent(*finder.found, event))
                handled = true;
        }
        if (!handled &&
            std::find(_missingHandlers.begin(), _missingHandlers.end(), event.function) == _missingHandlers.end()) {
            // Remembering the name limits the warning to once per function, as a looping clip
            // would otherwise repeat it on every pass.
            _missingHandlers.push_back(event.function);
            Log::Warning("{}no component takes the clip event '{}'", LogPrefix(), event.function);
        }
    }
}

// The animation phase ------------------------------------------------------------------------------------------

void Animators::Install() {
    Frame::AddSystem(FramePhase::Animation, "animation", [] { StepAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

void Animators::StepAll(float deltaTime, float unscaledDeltaTime) {
    // Works on a copy, because advancing an animator can switch objects on or off and so change
    // the list. Animators enabled during the pass wait for the next one.
    std::vector<ObjectHandle> animators = EnabledAnimators();
    for (ObjectHandle handle : animators) {
        auto* animator = dynamic_cast<Animator*>(Object::Find(handle));
        // An animator stepped earlier in this pass may have disabled or destroyed this one, so it
        // is checked again.
        if (animator && animator->IsActiveAndEnabled())
            animator->Advance(animator->UsesUnscaledTime() ? unscaledDeltaTime : deltaTime);
    }
}

size_t Animators::Count() {
    return EnabledAnimators().size();
}

}  // namespace engine
