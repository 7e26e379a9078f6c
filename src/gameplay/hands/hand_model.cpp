/*
 * Prepares a hand's model once, when it is created: it mirrors the child objects if asked, then
 * gives the listed parts the default material of the hand the model hangs under. The hand is found
 * through the model's parents, so the model must already be attached to it.
 */
#include "gameplay/hands/hand_model.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/hands/hand_previews.h"

namespace gameplay {

void HandModel::Describe(engine::Fields& fields) {
    fields.Required("handsList", _handsList);
    fields.Optional("parts", _parts);
    fields.Optional("mirrored", _mirrored);
}

void HandModel::OnCreate() {
    // Before the animator below takes its rest pose, so that it animates the mirrored one.
    if (_mirrored) {
        for (const auto& child : Owner().Children())
            Mirror(*child);
    }
    Dress();
}

void HandModel::Dress() {
    std::string id;
    // The first kind found gives the id: an aiming hand, then a tapping one, then a preview.
    if (const auto* aiming = Owner().GetComponentInParent<AimHand>(true))
        id = aiming->Id();
    else if (const auto* tapping = Owner().GetComponentInParent<TapHand>(true))
        id = tapping->Id();
    else if (const auto* preview = Owner().GetComponentInParent<PreviewHand>(true))
        id = preview->Id();
    const engine::Ref<foundation::HandConfig> config = _handsList->GetConfigById(id);
    // Without a config or a default material, the parts keep the materials they have.
    if (!config || !config->DefaultMaterial())
        return;
    for (const engine::Ref<engine::MeshRenderer>& part : _parts) {
        if (engine::MeshRenderer* renderer = part.TryGet())
            renderer->SetMaterialAsset(config->DefaultMaterial());
    }
}

// Reflects left and right through transforms alone: position (0.1, 0.2, 0) with angles (10, 20,
// 30) becomes (-0.1, 0.2, 0) with (10, -20, -30). A second pass would undo the first.
void HandModel::Mirror(engine::SceneObject& object) {
    const engine::Vec3 position = object.LocalPosition();
    object.SetLocalPosition({-position.x, position.y, position.z});
    const engine::Vec3 euler = object.LocalEulerAngles();
    object.SetLocalEulerAngles({euler.x, -euler.y, -euler.z});
    for (const auto& child : object.Children())
        Mirror(*child);
}

}  // namespace gameplay
