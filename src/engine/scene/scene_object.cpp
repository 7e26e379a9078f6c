/*
 * Implements one node of the scene tree: its place among siblings, its activity, its components
 * and its pose. A parent owns its children through raw pointers, a scene owns its roots, and an
 * object owns its components. Changes of parent or of the active flag end in
 * UpdateActiveInHierarchy, which calls the components and passes the state down. Pose setters just
 * mark the subtree dirty, and LocalToWorld recomputes matrices when they are read. Destroy marks
 * and queues, while DestroyNow calls the components, detaches the object and deletes it.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/routine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) {
    SetName(std::move(name));
}

// Makes no destroy callbacks itself; DestroyNow has to make them first. Children go before this
// object's own components, and each loses its parent pointer so that its destructor cannot reach a
// parent half torn down.
SceneObject::~SceneObject() {
    for (SceneObject* child : _children) {
        child->_parent = nullptr;
        delete child;
    }
    _children.clear();
    // Components go before the object's handle does, newest first.
    while (!_components.empty())
        _components.pop_back();
}

// Tree ---------------------------------------------------------------------------------------------------------

size_t SceneObject::SiblingCount() const {
    if (_parent)
        return _parent->_children.size();
    return _scene ? _scene->_roots.size() : 1;
}

int SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>* siblings = _parent ? &_parent->_children : _scene ? &_scene->_roots : nullptr;
    if (!siblings)
        return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>* siblings = _parent ? &_parent->_children : _scene ? &_scene->_roots : nullptr;
    if (!siblings)
        return;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    if (it == siblings->end())
        return;
    siblings->erase(it);
    // Clamped after the erase, so the index counts places in the list without this object. In A,
    // B, C, moving A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()));
    siblings->insert(siblings->begin() + index, this);
}

static void SetSceneRecursive(SceneObject& object, Scene* scene);

// Afterwards no list owns the object, so the caller must attach or delete it. A root keeps its
// scene pointer, which lets SetParent(nullptr) put it back in the same scene. The erase relies on
// a child always being in its parent's list.
void SceneObject::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else if (_scene) {
        _scene->DetachRoot(this);
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Both checks throw before anything has changed. The walk starts at the parent itself, so it
    // also catches an object given itself as parent.
    for (SceneObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this)
            throw std::logic_error("An object cannot become a child of itself or of its children");
    }
    Scene* targetScene = parent ? parent->_scene : _scene;
    if (!parent && !targetScene)
        throw std::logic_error("A root object needs a scene");
    // Read while the old parents are still in place, since world values are derived from them.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();

    // Attaching appends, so the object becomes the last sibling even if its parent stays the same.
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    } else {
        targetScene->AttachRoot(this);
    }
    if (_scene != targetScene)
        SetSceneRecursive(*this, targetScene);

    // Solves for local values that give the old world pose. Under a parent of scale 2, a world
    // scale of 1 becomes 0.5 locally; a zero parent scale gives 0 instead of a division by zero.
    // Without this branch the local values stand and the object moves with its new parent.
    if (keepWorldPose) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        Quat parentRotation = parent ? parent->Rotation() : Quat(1, 0, 0, 0);
        _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = glm::normalize(glm::inverse(parentRotation) * worldRotation);
        _localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    }
    // Needed even if the local values are unchanged, because the world pose now hangs on another
    // parent. It comes before the activity update, so that callbacks see the final pose.
    MarkPoseDirty();
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : (_scene && _scene->IsLoaded()));
}

static void SetSceneRecursive(SceneObject& object, Scene* scene) {
    object.SetScene(scene);
    for (SceneObject* child : object.Children())
        SetSceneRecursive(*child, scene);
}

// Sets this object alone; callers walk the children, which must share their parent's scene.
void SceneObject::SetScene(Scene* scene) {
    _scene = scene;
}

// An empty path gives the object itself, empty and "." parts are skipped, and ".." above a root
// gives nullptr. From Canvas/Lobby, "../Play" finds Canvas/Play. The first child of a matching
// name is taken without backtracking, so "A/B" fails if just a second A holds B.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            current = current->_parent;
            continue;
        }
        const SceneObject* next = nullptr;
        for (SceneObject* child : current->_children) {
            // Skipping objects that await destruction lets a replacement of the same name be found
            // in the same frame.
            if (child->Name() == name && !child->_destroying) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + Name() : Name();
}

// True at any depth below the ancestor, but false for the object itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = _parent; object; object = object->_parent) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto* child = new SceneObject(std::move(name));
    child->_parent = this;
    _children.push_back(child);
    SetSceneRecursive(*child, _scene);
    child->MarkPoseDirty();
    // The child has no components yet, so this calls nothing; it sets the state that makes Attach
    // create later components at once.
    child->UpdateActiveInHierarchy(_activeInHierarchy);
    return *child;
}

// Activity -----------------------------------------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // A root counts as having an active parent when its scene is loaded. Under an inactive parent
    // just the object's own flag changes, and it takes effect when the parent wakes.
    bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && _scene->IsLoaded());
    UpdateActiveInHierarchy(parentActive);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool active = parentActive && _activeSelf && !_destroying;
    // Stopping here relies on the children already matching this object's state.
    if (active == _activeInHierarchy)
        return;
    // Stored before the callbacks, so a nested SetActive compares with the new state. The loops
    // below stop once such a call has flipped it. They go by index and reread the size because a
    // callback may attach components and reallocate the vector.
    _activeInHierarchy = active;
    if (active) {
        // Creates and enables follow component order; a create may deactivate its own object.
        for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
            Component& component = *_components[i];
            if (component._destroying)
                continue;
            ComponentCalls::Create(component);
            if (_activeInHierarchy && component._enabled)
                ComponentCalls::Enable(component);
        }
    } else {
        for (size_t i = 0; i < _components.size() && !_activeInHierarchy; ++i) {
            Component& component = *_components[i];
            Routines::StopAll(&component);
            ComponentCalls::Disable(component);
        }
    }
    // Children follow the state this object has now (a callback above may have changed it again).
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->UpdateActiveInHierarchy(_activeInHierarchy);
}

// The mark works at once: Find skips the object, and it cannot become active again. Its components
// are not disabled until DestroyNow, and its children are not marked until then. Repeated calls
// queue it once.
void SceneObject::Destroy() {
    if (_destroying)
        return;
    _destroying = true;
    Frame::QueueDestroy(*this);
}

void SceneObject::DestroyNow() {
    _destroying = true;
    // Disables the whole active tree while all of it still exists; destroy callbacks follow,
    // parents before children. Parts that were already inactive get no disable here but do get
    // their destroy.
    UpdateActiveInHierarchy(false);
    struct Walk {
        static void CallDestroy(SceneObject& object) {
            object._destroying = true;
            for (size_t i = 0; i < object._components.size(); ++i) {
                Component& component = *object._components[i];
                Routines::StopAll(&component);
                ComponentCalls::Destroy(component);
            }
            for (size_t i = 0; i < object._children.size(); ++i)
                CallDestroy(*object._children[i]);
        }
    };
    Walk::CallDestroy(*this);
    // Comes after the callbacks, so they can still reach the parent and scene, and before the
    // delete, so that no list keeps a dead pointer. Callers must not use the object after this
    // returns.
    DetachFromParent();
    delete this;
}

// Components ---------------------------------------------------------------------------------------------------

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& result = *component;
    // Set before Create, whose callback may need the object. On an inactive object nothing is
    // called now; UpdateActiveInHierarchy creates the component when the object wakes.
    result._owner = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        ComponentCalls::Create(result);
        // Checked again because Create may have deactivated the object or disabled or destroyed
        // the component.
        if (_activeInHierarchy && result._enabled && !result._destroying)
            ComponentCalls::Enable(result);
    }
    return result;
}

// Pose ---------------------------------------------------------------------------------------------------------

namespace {
// Pose writes are numbered in one sequence, so that an object's version is the largest number on its path from the
// root: a write then touches only the written object, where numbering each descendant walked the whole subtree
// on every write of a bone or a widget.
uint64_t g_poseWrites = 1;
}  // namespace

void SceneObject::MarkPoseDirty() {
    // Takes a new number on each write, even if the object is already dirty and the subtree walk
    // stops at once.
    _poseVersion = ++g_poseWrites;
    MarkSubtreeDirty();
}

void SceneObject::MarkSubtreeDirty() {
    // Descendants of a dirty object are dirty already: computing a child's pose computes its parent's first.
    if (_poseDirty)
        return;
    _poseDirty = true;
    for (SceneObject* child : _children)
        child->MarkSubtreeDirty();
}

// With versions 7 on the root, 4 on the parent and 5 here, the result is 7. A change of parent
// also counts as a write, so the result grows even when the new ancestors have lower numbers.
uint64_t SceneObject::PoseVersion() const {
    uint64_t version = _poseVersion;
    for (const SceneObject* above = _parent; above; above = above->_parent)
        version = std::max(version, above->_poseVersion);
    return version;
}

void SceneObject::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    MarkPoseDirty();
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkPoseDirty();
}

void SceneObject::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkPoseDirty();
}

void SceneObject::SetLocalPose(const Vec3& position, const Quat& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    MarkPoseDirty();
}

// Cleans the parents on the way, which keeps the rule that everything below a dirty object is
// dirty. The reference is to the cached matrix, which a read after a later pose write overwrites.
const Mat4& SceneObject::LocalToWorld() const {
    if (_poseDirty) {
        Mat4 local = math::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _poseDirty = false;
    }
    return _localToWorld;
}

Mat4 SceneObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

// Multiplies the rotations up to the root instead of reading the matrix, where scale is mixed in.
Quat SceneObject::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

// A product per axis that ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports (2, 1, 1), though its y axis is the one stretched.
Vec3 SceneObject::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void SceneObject::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void SceneObject::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    // Writes the fields directly, so that both changes count as one pose write.
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    MarkPoseDirty();
}

void SceneObject::Translate(const Vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void SceneObject::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat delta = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // The delta on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void SceneObject::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat delta = math::AngleAxis(degrees, axis);
    // Turns the offset from the point as well as the object. At (7, 0, 0), half a turn about y
    // around (5, 0, 0) makes the offset (-2, 0, 0) and the position (3, 0, 0).
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) <= math::kEpsilon)
        return;
    SetRotation(math::LookRotation(direction, up));
}

}  // namespace engine
