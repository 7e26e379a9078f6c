// A node of a scene's tree: a pose relative to its parent, children, components and an activity flag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

/// Whether a translation or rotation is in the object's own axes or the world's.
enum class Space { Self, World };

/// A node of the scene tree. It owns its components and children; everything else holds a Ref.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    // Tree ---------------------------------------------------------------------------------------------------
    SceneObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(size_t index) const { return *_children.at(index); }
    const std::vector<SceneObject*>& Children() const { return _children; }
    /// Moves the object under `parent` (nullptr: a root of its scene) as the last child. With `keepWorldPose` the
    /// world position, rotation and (approximately) scale stay; otherwise the local pose stays.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    /// Finds a descendant by a relative path of names separated by '/', or nullptr.
    SceneObject* Find(std::string_view path) const;
    /// The path from the scene root, names joined by '/'.
    std::string Path() const;
    bool IsChildOf(const SceneObject& ancestor) const;
    Scene* GetScene() const { return _scene; }
    /// Creates an empty child object.
    SceneObject& CreateChild(std::string name);

    // Activity -----------------------------------------------------------------------------------------------
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates the object; creates, enables and disables run at once through the subtree.
    void SetActive(bool active);
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    /// Destroys the object, its children and components at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    // Components ---------------------------------------------------------------------------------------------
    /// Adds a component; when the object is active it is created (and enabled) at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    /// Attaches a component made elsewhere (content loading); the object takes ownership.
    Component& Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// The first component of type T (a class or an interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& component : _components) {
            if (component->IsDestroying())
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& component : _components) {
            if (component->IsDestroying())
                continue;
            if (auto* match = dynamic_cast<T*>(component.get()))
                out.push_back(match);
        }
    }
    /// Searches this object, then its parents; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (!includeInactive && !object->_activeInHierarchy)
                continue;
            if (T* match = object->GetComponent<T>())
                return match;
        }
        return nullptr;
    }
    /// Searches this object, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* match = GetComponent<T>())
            return match;
        for (SceneObject* child : _children) {
            if (T* match = child->GetComponentInChildren<T>(includeInactive))
                return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        GetComponents(out);
        for (SceneObject* child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (includeInactive || object->_activeInHierarchy)
                object->GetComponents(out);
        }
    }

    // Pose ---------------------------------------------------------------------------------------------------
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalScale(const Vec3& scale);
    void SetLocalPose(const Vec3& position, const Quat& rotation);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward)); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& point) const { return Vec3(LocalToWorld() * Vec4(point, 1)); }
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 TransformVector(const Vec3& vector) const { return Vec3(LocalToWorld() * Vec4(vector, 0)); }
    Vec3 InverseTransformPoint(const Vec3& point) const { return Vec3(WorldToLocal() * Vec4(point, 1)); }
    Vec3 InverseTransformDirection(const Vec3& direction) const { return glm::inverse(Rotation()) * direction; }
    Vec3 InverseTransformVector(const Vec3& vector) const { return Vec3(WorldToLocal() * Vec4(vector, 0)); }

    void Translate(const Vec3& offset, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = math::kUp);

    /// Rises whenever the world pose of this object changes (its own writes or an ancestor's): the number of the
    /// latest pose write on the path from its root, counted for the whole process.
    uint64_t PoseVersion() const;

    // Engine use ---------------------------------------------------------------------------------------------
    /// Puts a root object into a scene (scene loading and DontDestroyOnLoad).
    void SetScene(Scene* scene);
    size_t SiblingCount() const;

private:
    friend class Frame;
    friend class Scene;

    void UpdateActiveInHierarchy(bool parentActive);
    void MarkPoseDirty();
    void MarkSubtreeDirty();
    void DetachFromParent();
    void DestroyNow();

    std::string _tag;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<SceneObject*> _children;  // owned
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    mutable Mat4 _localToWorld{1};
    mutable bool _poseDirty = true;
    uint64_t _poseVersion = 1;

    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // becomes true when placed into a scene or under an active parent
    bool _destroying = false;
};

}  // namespace engine
