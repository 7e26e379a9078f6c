/*
 * Frees at most one knife per call, searching child by child and not on the holder itself; further
 * knives stay stuck.
 */
#include "world/environment/world_links.h"

#include <vector>

namespace world {

bool ReleaseStuckKnife(engine::SceneObject& holder) {
    for (engine::SceneObject* child : holder.Children()) {
        std::vector<IStuckKnife*> knives;
        child->GetComponentsInChildren(knives);
        if (!knives.empty()) {
            knives.front()->Release();
            return true;
        }
    }
    return false;
}

}  // namespace world
