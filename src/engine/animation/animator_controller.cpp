/*
 * Lists each animator structure's members to a Fields visitor under the names used in content, and
 * looks up clip swaps for override controllers. The calls nest: a controller visits its layers, a
 * layer its states and transitions, and those their blends and conditions. Required marks what an
 * entry cannot do without, while Optional members have a default in their declaration.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

namespace engine {

void AnimatorParameter::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Required("type", type);
    fields.Optional("defaultFloat", defaultFloat);
    fields.Optional("defaultInt", defaultInt);
    fields.Optional("defaultBool", defaultBool);
}

void TransitionCondition::Describe(Fields& fields) {
    fields.Required("parameter", parameter);
    fields.Optional("mode", mode);
    fields.Optional("threshold", threshold);
}

void BlendMotion::Describe(Fields& fields) {
    fields.Required("clip", clip);
    fields.Required("threshold", threshold);
}

void AnimatorState::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Optional("clip", clip);
    fields.Optional("blendParameter", blendParameter);
    fields.Optional("blend", blend);
    fields.Optional("speed", speed);
    fields.Optional("speedParameter", speedParameter);
    // Blend entries may arrive in any order, so they are put in threshold order once the whole
    // list has been visited. Thresholds 1, 0, 0.5 become 0, 0.5, 1, and entries with equal
    // thresholds keep their listed order.
    if (fields.IsWriting()) {
        std::stable_sort(blend.begin(), blend.end(),
                         [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
    }
}

void AnimatorTransition::Describe(Fields& fields) {
    fields.Optional("from", from);
    fields.Required("to", to);
    fields.Optional("duration", duration);
    fields.Optional("fixedDuration", fixedDuration);
    fields.Optional("hasExitTime", hasExitTime);
    fields.Optional("exitTime", exitTime);
    fields.Optional("offset", offset);
    fields.Optional("canTransitionToSelf", canTransitionToSelf);
    fields.Optional("conditions", conditions);
}

void AnimatorLayer::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Optional("weight", weight);
    fields.Optional("defaultState", defaultState);
    fields.Required("states", states);
    fields.Optional("transitions", transitions);
}

void AnimatorController::Describe(Fields& fields) {
    fields.Optional("parameters", parameters);
    fields.Required("layers", layers);
}

void ClipOverride::Describe(Fields& fields) {
    fields.Required("clip", clip);
    fields.Required("replacement", replacement);
}

void AnimatorOverrideController::Describe(Fields& fields) {
    fields.Required("controller", controller);
    fields.Optional("overrides", overrides);
}

// The first entry that names the clip decides, so a later duplicate is never looked at. If that
// entry's replacement is unavailable, the original clip is returned rather than null.
const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* clip) const {
    for (const ClipOverride& swap : overrides) {
        if (swap.clip == clip) {
            const AnimationClip* replacement = swap.replacement.TryGet();
            return replacement ? replacement : clip;
        }
    }
    return clip;
}

}  // namespace engine
