#include "world/enemies/enemy_links.h"

#include "engine/physics/physics.h"
#include "foundation/util/singleton.h"

namespace world {

namespace {
template <class T>
engine::Ref<T> FindActive() {
    T* found = nullptr;
    foundation::detail::VisitActiveObjects(
        [](engine::SceneObject& object, void* context) {
            for (const auto& component : object.Components()) {
                if (component->IsDestroying())
                    continue;
                if (T* match = dynamic_cast<T*>(component.get())) {
                    *static_cast<T**>(context) = match;
                    return true;
                }
            }
            return false;
        },
        &found);
    return engine::Ref<T>(found);
}
}  // namespace

void EnemyLayers::Setup() {
    using Layers = engine::Physics::Layers;
    Layers::SetName(kBones, "Enemies");
    Layers::SetName(kCarriers, "EnemyCarriers");
    Layers::SetName(kArmour, "EnemyArmour");
    Layers::SetCollision(kBones, kCarriers, false);
    Layers::SetCollision(kBones, kArmour, false);
    Layers::SetCollision(kCarriers, kArmour, false);
}

engine::Ref<IPlayerPosition> PlayerLink::Find() {
    return FindActive<IPlayerPosition>();
}

}  // namespace world
