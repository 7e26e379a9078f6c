// What enemy effects leave behind: the crumble fragments of a crumbled enemy and the melt puddle under a melting one.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace world {

class EnemyBone;

/// One rigid fragment of a crumble effect, copying the pose of one bone of the enemy's body.
class EnemyFragment final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The body's bone at this fragment's index, or nullptr when the body has no such bone.
    EnemyBone* FindBone(EnemyBody& body) const;
    /// Takes the bone's position and rotation; false when there is no such bone.
    bool FindAndCopyBone(EnemyBody& body);
    engine::Vec3 Position() const { return Owner().Position(); }
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);
    /// Paints the fragment as the given renderer is painted, so the crumbs keep the robot's own colours.
    void TakeMaterialOf(const engine::MeshRenderer* renderer);
    /// Stops the fragment's body.
    void Still();

    engine::Vec3 StartScale{1};

private:
    int32_t _boneIndex = 0;
    engine::Ref<engine::Rigidbody> _rigidbdy;
    engine::Ref<engine::MeshRenderer> _renderer;
};

/// Replaces a crumbled enemy: its fragments take the bones' poses, fly outward from the body, then shrink away and
/// the effect goes back to its pool.
class EnemyCrumbleFX final : public PooledWorldObject, public foundation::IUpdatable, public ICrumbleFX {
public:
    void Describe(engine::Fields& fields) override;
    void TakeTheForm(EnemyBody& body) override;
    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;
    const std::vector<engine::Ref<EnemyFragment>>& Fragments() const { return _fragments; }

protected:
    void OnDisable() override;

private:
    std::vector<engine::Ref<EnemyFragment>> _fragments;
    float _pushForce = 5;
    float _fadeoutDelay = 0.8f;
    float _fadeoutDuration = 0.5f;
    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
};

/// The puddle under a melting enemy. Once the enemy counts as melted it becomes a physics body and carries the
/// enemy's remains with it.
class MeltPool final : public PooledWorldObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    engine::Vec3 LocalScale() const { return Owner().LocalScale(); }
    void SetLocalScale(const engine::Vec3& scale) { Owner().SetLocalScale(scale); }
    /// Collider enabled and body simulated exactly when `state`.
    void TogglePhysics(bool state);
    /// Makes `target` follow the puddle at its present offset.
    void DragTarget(engine::SceneObject& target);
    bool IsDragging() const { return static_cast<bool>(_target); }
    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Vec3 _scaleAtCommission{1};
    engine::Ref<engine::SceneObject> _target;
    engine::Vec3 _targetOffset{0};
};

}  // namespace world
