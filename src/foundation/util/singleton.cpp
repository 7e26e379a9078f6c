/*
 * Searches the loaded scenes depth first, a parent before its children, and hands each object that
 * passes the activity test to a callback; a true from the callback passes up through the recursion
 * and ends the whole search.
 */
#include "foundation/util/singleton.h"

namespace foundation::detail {
namespace {

bool Walk(engine::SceneObject& object, bool (*visit)(engine::SceneObject&, void*), void* context) {
    // An inactive or dying object cuts off its whole subtree, so a child reached here has only
    // active ancestors and needs no check up the hierarchy.
    if (!object.IsActiveSelf() || object.IsDestroying())
        return false;
    if (visit(object, context))
        return true;
    for (engine::SceneObject* child : object.Children()) {
        if (Walk(*child, visit, context))
            return true;
    }
    return false;
}

bool WalkScene(engine::Scene& scene, bool (*visit)(engine::SceneObject&, void*), void* context) {
    if (!scene.IsLoaded())
        return false;
    for (engine::SceneObject* root : scene.Roots()) {
        if (Walk(*root, visit, context))
            return true;
    }
    return false;
}

}  // namespace

bool VisitActiveObjects(bool (*visit)(engine::SceneObject& object, void* context), void* context) {
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        if (WalkScene(*scene, visit, context))
            return true;
    }
    return WalkScene(engine::Scenes::Persistent(), visit, context);
}

}  // namespace foundation::detail
