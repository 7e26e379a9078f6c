// The two world effects that grow on an enemy held by an element beam: the black hole that swallows it and throws it
// out high in front of the player, and the vines that wrap its spine and hips.
#pragma once

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "foundation/update/updatable.h"
#include "foundation/util/detectors.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace world {
class Enemy;
}

namespace gameplay {

/// A hole on the ground under an enemy that grows with the enemy's black-hole power. At full power a second hole
/// opens high in front of the camera; the enemy is pulled into the ground hole, thrown out of the high one
/// sideways, and dies shortly after, while both holes close.
class BlackHole final : public world::PooledWorldObject,
                        public world::IEnemyBlackHole,
                        public foundation::IFixedUpdatable {
public:
    static constexpr float kDefaultOutputYOffset = 5;            // metres above the camera
    static constexpr float kDefaultOutputForwardOffset = 20;     // metres ahead of the camera
    static constexpr float kDefaultOutputXRange = 3;             // metres either side
    static constexpr float kDefaultRayDistance = 5;              // metres below the enemy
    static constexpr float kDefaultPullSpeed = 4;                // metres per second
    static constexpr float kDefaultRotationSpeed = 10;           // of the up axis's tip, per second
    static constexpr float kDefaultOutputExpandDuration = 0.5f;  // seconds
    static constexpr float kDefaultThrowDelay = 0.5f;            // seconds inside the hole
    static constexpr float kDefaultThrowDistance = 0.15f;        // metres from the pivot
    static constexpr float kDefaultThrowForce = 30000;
    static constexpr float kDefaultKillDelay = 1.3f;         // seconds from the throw to death
    static constexpr float kDefaultCollapseDelay = 0.3f;     // seconds from the throw to the closing
    static constexpr float kDefaultCollapseDuration = 0.5f;  // seconds

    void Describe(engine::Fields& fields) override;

    // IEnemyBlackHole
    void SetTarget(world::Enemy& enemy) override;
    void SetSize(float size) override;
    void Activate() override;
    /// Closes the holes at once.
    void Collapse() override { Collapse(0); }
    void Decommission() override;
    engine::SceneObject& GameObject() override { return Owner(); }

    void Commission() override;
    /// Lets go of the enemy and closes both holes after `delay` seconds.
    void Collapse(float delay);
    /// Lets go of the enemy without closing.
    void DropTarget();
    void OnSystemFixedUpdate(float deltaTime) override;

    bool IsActivated() const { return _isActivated; }
    bool HasTarget() const { return _hasTarget; }
    /// Whether the closing is under way.
    bool IsCollapsing() const { return _collapse.IsActive(); }
    engine::SceneObject& InputHole() const { return *_inputHole; }
    engine::SceneObject& OutputHole() const { return *_outputHole; }

protected:
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    void PlaceInputHole();
    engine::Routine Throw();

    engine::Ref<engine::SceneObject> _inputHole;
    engine::Ref<engine::SceneObject> _outputHole;
    float _outputYOffset = kDefaultOutputYOffset;
    float _outputForwardOffset = kDefaultOutputForwardOffset;
    float _outputXRange = kDefaultOutputXRange;
    foundation::DetectorLayers _groundLayers;
    float _rayDistance = kDefaultRayDistance;
    engine::Ref<engine::SceneObject> _pullPivot;
    float _pullSpeed = kDefaultPullSpeed;
    float _rotationSpeed = kDefaultRotationSpeed;
    float _outputExpandDuration = kDefaultOutputExpandDuration;
    float _throwDelay = kDefaultThrowDelay;
    float _throwDistance = kDefaultThrowDistance;
    float _throwForce = kDefaultThrowForce;
    float _killDelay = kDefaultKillDelay;
    float _collapseDelay = kDefaultCollapseDelay;
    float _collapseDuration = kDefaultCollapseDuration;

    bool _isActivated = false;
    bool _hasTarget = false;
    engine::Ref<world::Enemy> _enemy;
    engine::Sequence _collapse;
    engine::TweenHandle _expand;
};

/// Two vine objects that follow an enemy's middle spine and hips, growing and twisting with its vines power.
class Vines final : public world::PooledWorldObject, public world::IEnemyVines {
public:
    static constexpr float kDefaultEndRotationY = 300;  // degrees of twist at full power

    void Describe(engine::Fields& fields) override;

    // IEnemyVines
    void SetTarget(world::Enemy& enemy) override;
    void SetSize(float size) override;
    void Decommission() override;
    engine::SceneObject& GameObject() override { return Owner(); }

    void Commission() override;
    engine::Vec3 LocalScale() const;
    void SetLocalScale(const engine::Vec3& scale);
    float RotationY() const { return _rotationY; }
    bool HasTarget() const { return static_cast<bool>(_target); }
    engine::SceneObject& UpperObject() const { return *_upperObject; }
    engine::SceneObject& LowerObject() const { return *_lowerObject; }

protected:
    void OnUpdate() override;

private:
    void Follow(engine::SceneObject& object, const engine::Vec3& bonePosition, const engine::Vec3& boneUp,
                const engine::Vec3& offset) const;

    engine::Ref<engine::SceneObject> _upperObject;
    engine::Vec3 _upperOffset{0};
    engine::Ref<engine::SceneObject> _lowerObject;
    engine::Vec3 _lowerOffset{0};
    float _startRotationY = 0;
    float _endRotationY = kDefaultEndRotationY;
    engine::Vec3 _startScale{0};
    engine::Vec3 _endScale{1};
    engine::Ref<world::Enemy> _target;
    float _rotationY = 0;
    engine::Vec3 _originalScale{1};
};

}  // namespace gameplay
