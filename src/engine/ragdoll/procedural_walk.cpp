/*
 * Poses the puppet's target tree from one cyclic phase and carries its root forward each update;
 * the physical bones are not touched here, they follow through the puppet's muscles.
 */
#include "engine/ragdoll/procedural_walk.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ProceduralWalk::Describe(Fields& fields) {
    fields.Optional("speed", speed);
    fields.Optional("stepRate", stepRate);
    fields.Optional("hipSwing", hipSwing);
    fields.Optional("kneeBend", kneeBend);
    fields.Optional("armSwing", armSwing);
}

void ProceduralWalk::OnUpdate() {
    auto* puppet = Owner().GetComponent<RagdollPuppet>();
    SceneObject* root = puppet ? puppet->TargetRoot() : nullptr;
    if (!root)
        return;
    float dt = Time::DeltaTime();
    // Each unit of stepRate is half a cycle per second: at 1.6 the legs return to the same pose
    // after 2 / 1.6 = 1.25 s. The wrap keeps the phase small, so the sine stays precise.
    _phase = std::fmod(_phase + dt * stepRate * std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>);
    root->Translate(math::kForward * speed * dt, Space::Self);
    struct Swing {
        const char* path;
        float degrees;
    };
    float s = std::sin(_phase);
    // About +x a positive angle carries a hanging limb's end backwards.
    const Swing swings[] = {
        {"Pelvis/UpperLegL", -hipSwing * s},
        {"Pelvis/UpperLegR", hipSwing * s},
        {"Pelvis/UpperLegL/LowerLegL", kneeBend * std::max(0.0f, -std::cos(_phase))},
        {"Pelvis/UpperLegR/LowerLegR", kneeBend * std::max(0.0f, std::cos(_phase))},
        {"Pelvis/Chest/UpperArmL", armSwing * s},
        {"Pelvis/Chest/UpperArmR", -armSwing * s},
    };
    for (const Swing& swing : swings) {
        // A bone the tree lacks is skipped; for the others the swing replaces the whole local
        // rotation.
        if (SceneObject* bone = root->Find(swing.path))
            bone->SetLocalRotation(math::AngleAxis(swing.degrees, math::kRight));
    }
}

}  // namespace engine
