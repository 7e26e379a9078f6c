#include "world/enemies/enemy_links.h"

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

engine::Ref<IPlayerPosition> PlayerLink::Find() {
    return FindActive<IPlayerPosition>();
}
engine::Ref<IDynamicObjectRegistry> RegistryLink::Find() {
    return FindActive<IDynamicObjectRegistry>();
}

}  // namespace world
