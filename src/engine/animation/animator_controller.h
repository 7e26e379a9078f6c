// Animator controllers: parameters, layers of states (clips or 1D blends) and the transitions between them.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/fields.h"
#include "engine/core/object.h"

namespace engine {

/// The kind of an animator parameter.
enum class ParameterType { Float, Int, Bool, Trigger };

/// A named value that transitions test and blends read.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;

    void Describe(Fields& fields);
};

/// How a condition compares its parameter.
enum class ConditionMode {
    If,        ///< bool or trigger is set
    IfNot,     ///< bool is clear
    Greater,   ///< int or float above the threshold
    Less,      ///< int or float below the threshold
    Equals,    ///< int equal to the threshold
    NotEqual,  ///< int not equal to the threshold
};

/// One test of a transition; all of a transition's conditions must hold.
struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    void Describe(Fields& fields);
};

/// One clip of a 1D blend, placed at a parameter value.
struct BlendMotion {
    Ref<AnimationClip> clip;
    float threshold = 0;

    void Describe(Fields& fields);
};

/// A state of a layer: one clip, or clips blended by a float parameter (`blendParameter` with `blend`).
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    std::string blendParameter;
    std::vector<BlendMotion> blend;  ///< sorted by threshold
    float speed = 1;
    std::string speedParameter;  ///< a float parameter that multiplies the speed, when set

    void Describe(Fields& fields);
};

/// A move from one state to another, cross-faded over `duration`.
struct AnimatorTransition {
    std::string from;  ///< "" or "*": from any state
    std::string to;
    float duration = 0.25f;            ///< seconds, or a fraction of the source state's length when not fixed
    bool fixedDuration = true;         ///< whether `duration` is in seconds
    bool hasExitTime = false;          ///< whether it waits until the source reaches `exitTime`
    float exitTime = 1;                ///< in normalized time of the source state
    float offset = 0;                  ///< normalized time at which the destination starts
    bool canTransitionToSelf = false;  ///< for any-state transitions: may restart the current state
    std::vector<TransitionCondition> conditions;

    bool IsFromAnyState() const { return from.empty() || from == "*"; }
    void Describe(Fields& fields);
};

/// A state machine whose pose overrides the layers below it by its weight.
struct AnimatorLayer {
    std::string name;
    float weight = 1;          ///< the first layer always counts fully
    std::string defaultState;  ///< "": the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    void Describe(Fields& fields);
};

class AnimatorController;

/// What an animator plays: a controller, or a controller with some of its clips swapped.
class RuntimeAnimatorController : public Asset {
public:
    /// The controller whose states and parameters are used; nullptr when it is missing.
    virtual const AnimatorController* Base() const = 0;
    /// The clip played in place of `clip`.
    virtual const AnimationClip* Resolve(const AnimationClip* clip) const = 0;
};

/// Parameters and layers, from content.
class AnimatorController final : public RuntimeAnimatorController {
public:
    void Describe(Fields& fields) override;
    const AnimatorController* Base() const override { return this; }
    const AnimationClip* Resolve(const AnimationClip* clip) const override { return clip; }

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

/// One clip swap of an override controller.
struct ClipOverride {
    Ref<AnimationClip> clip;
    Ref<AnimationClip> replacement;

    void Describe(Fields& fields);
};

/// A controller's states and parameters with some clips replaced; swapping between controllers of the same base keeps
/// the animator's states and times.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    void Describe(Fields& fields) override;
    const AnimatorController* Base() const override { return controller.TryGet(); }
    const AnimationClip* Resolve(const AnimationClip* clip) const override;

    Ref<AnimatorController> controller;
    std::vector<ClipOverride> overrides;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::ParameterType, {0, "Float"}, {1, "Int"}, {2, "Bool"}, {3, "Trigger"});
SCRAPSTORM_ENUM_NAMES(engine::ConditionMode, {0, "If"}, {1, "IfNot"}, {2, "Greater"}, {3, "Less"}, {4, "Equals"},
                      {5, "NotEqual"});
