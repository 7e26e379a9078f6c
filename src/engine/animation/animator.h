// The animator: plays a controller's state machines on the objects below it, cross-fades and blends layers.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// What a layer is playing: a state, its normalized time (whole passes count up) and its clip's length.
struct AnimatorStateInfo {
    uint32_t nameHash = 0;
    std::string_view name;
    float normalizedTime = 0;
    float length = 0;  ///< seconds of one pass
    float speed = 1;
    bool loop = false;
    bool IsValid() const { return !name.empty(); }
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Plays a controller on its object's subtree. Steps once a frame in the animation phase, from the scaled frame time
/// (or the unscaled one), in the order animators were enabled; clip events call operations named in the clip on the
/// components of this object after the pose of the step is written.
class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    void Describe(Fields& fields) override;

    /// A 32-bit hash of a state or parameter name (FNV-1a).
    static uint32_t StringToHash(std::string_view name);

    // Controller ---------------------------------------------------------------------------------------------
    /// Sets what plays. A controller with the same base as the current one keeps every layer's state, time and the
    /// parameters; another base starts over in the default states.
    void SetController(Ref<RuntimeAnimatorController> controller);
    Ref<RuntimeAnimatorController> Controller() const { return _controller; }

    // Parameters ---------------------------------------------------------------------------------------------
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int32_t value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int32_t GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Playback -----------------------------------------------------------------------------------------------
    /// Jumps to a state (layer -1: the first layer that has it) at a normalized time, ending any transition.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Cross-fades to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0);
    float Speed() const { return _speed; }
    /// Whether it steps on unscaled time (menus and pauses) rather than game time.
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    void SetSpeed(float speed) { _speed = speed; }
    int LayerCount() const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    int LayerIndex(std::string_view name) const;
    bool HasState(int layer, std::string_view state) const;

    AnimatorStateInfo CurrentStateInfo(int layer) const;
    /// The state being faded to, or an invalid info when the layer is not in a transition.
    AnimatorStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// Advances by `deltaTime` seconds (times the speed) and writes the pose; the animation phase calls it.
    void Advance(float deltaTime);
    /// Forgets the bound objects and their rest poses (after the animated tree has changed).
    void Rebind();

private:
    struct Run {
        int state = -1;
        float normalizedTime = 0;
        bool entered = false;  // no step has run since it started: events at its start time are due
    };
    struct LayerRun {
        Run current;
        Run next;
        bool inTransition = false;
        float transitionTime = 0;
        float transitionDuration = 0;
        float weight = 1;
    };
    struct Parameter {
        uint32_t hash;
        ParameterType type;
        float floatValue = 0;
        int32_t intValue = 0;
        bool boolValue = false;
    };
    enum class TrackKind : uint8_t { Position, Rotation, Scale, Active, Float };
    struct Track {
        Ref<SceneObject> object;
        TrackKind kind;
        const FloatBinding* binding = nullptr;
        std::string property;
        Vec4 rest{0};
        Vec3 restEuler{0};
        bool animatedLastStep = false;
    };
    struct TrackCurves {
        int track;
        bool euler = false;
        const Curve* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    };
    struct ClipBinding {
        std::vector<TrackCurves> tracks;
    };
    /// Values per track, and how much of each the sampled clips covered (0: not animated).
    struct Pose {
        std::vector<Vec4> values;
        std::vector<float> weights;
    };

    void OnEnable() override;
    void OnDisable() override;

    const AnimatorController* Ready() const;
    void Setup(const AnimatorController& base);
    const AnimatorState* State(int layer, int state) const;
    int FindState(int layer, std::string_view name) const;
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    AnimatorStateInfo Info(int layer, const Run& run) const;
    float StateLength(int layer, const Run& run) const;
    float StateSpeed(const AnimatorState& state) const;
    /// The clips a state plays with their weights: one, or the two neighbours of a 1D blend.
    struct Motions {
        std::pair<const AnimationClip*, float> items[2];
        int count = 0;
        void Add(const AnimationClip* clip, float weight) { items[count++] = {clip, weight}; }
        const std::pair<const AnimationClip*, float>* begin() const { return items; }
        const std::pair<const AnimationClip*, float>* end() const { return items + count; }
        bool Loops() const { return count > 0 && items[0].first->IsLooping(); }
    };
    Motions BlendWeights(const AnimatorState& state) const;
    void Enter(int layer, int state, float normalizedTime, float fadeDuration);
    void Step(int layer, Run& run, float deltaTime, float eventWeight, float& previous);
    void CollectEvents(const AnimationClip& clip, float from, float to, bool inclusive);
    void CheckTransitions(int layer, float previous);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    const ClipBinding& Bind(const AnimationClip& clip);
    int TrackFor(SceneObject& object, TrackKind kind, std::string_view property, const FloatBinding* binding);
    void SamplePose(int layer, const Run& run, Pose& pose);
    void SampleClip(const AnimationClip& clip, float normalizedTime, float weight, Pose& pose);
    void ResetPose(Pose& pose) const;
    Vec4 Mix(const Track& track, const Vec4& from, const Vec4& to, float t) const;
    void BuildFinalPose();
    void ApplyPose();
    void DispatchEvents();

    Ref<RuntimeAnimatorController> _controller;
    ObjectHandle _baseHandle;
    float _speed = 1;
    bool _unscaledTime = false;
    bool _keepStateOnDisable = false;
    std::vector<Parameter> _parameters;
    std::vector<LayerRun> _layers;
    std::vector<Track> _tracks;
    std::unordered_map<std::string, int> _trackIndex;  // "object handle/kind/property" to track
    std::unordered_map<uint64_t, ClipBinding> _clips;  // by clip handle
    Pose _layerPose, _scratchPose, _finalPose;
    std::vector<ClipEvent> _pending;
    std::vector<std::string> _missingHandlers;
};

/// The animation phase: steps every enabled animator once a frame.
class Animators {
public:
    /// Adds the animation step to the frame loop (once per fresh game).
    static void Install();
    static void StepAll(float deltaTime, float unscaledDeltaTime);
    static size_t Count();
};

}  // namespace engine
