// What the player's rig wears now, read from the scene as the play tests check it after a purchase or a merge.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "gameplay/hands/hand_skin_changer.h"
#include "gameplay/hands/player_hands_controller.h"

namespace play::testing {

/// The id of the hand the player's rig wears on a side, or nothing when the rig has none there.
inline std::string WornHand(bool left) {
    std::vector<gameplay::PlayerHandsController*> rigs;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots())
            root->GetComponentsInChildren(rigs, true);
    }
    if (rigs.empty())
        return "";
    const gameplay::HandController* controller =
        left ? rigs.front()->LeftHandController() : rigs.front()->RightHandController();
    return controller ? controller->HandId() : "";
}

/// The materials of the gloves the player's hands wear now.
inline std::vector<const engine::MaterialAsset*> WornGloves() {
    std::vector<const engine::MaterialAsset*> worn;
    engine::SceneObject* player = engine::Scenes::Active()->Find("Player");
    if (!player)
        return worn;
    std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
        if (!object.IsActiveInHierarchy())
            return;
        if (object.GetComponent<gameplay::HandSkinChanger>()) {
            if (engine::SceneObject* glove = object.Find("Glove"))
                worn.push_back(glove->GetComponent<engine::MeshRenderer>()->GetMaterialAsset().TryGet());
        }
        for (engine::SceneObject* child : object.Children())
            visit(*child);
    };
    visit(*player);
    return worn;
}

}  // namespace play::testing
