// The ordinary enemy behaviours: the chaser that runs at the player, the passive dummy, the shooting rope spider,
// and the guard that brings a stray ragdoll back.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_controller.h"
#include "world/enemies/enemy_links.h"

namespace engine {
class RagdollPuppet;
}

namespace world {

class EnemyGun;
class EnemyMovement;

/// Runs to where the player stood at activation and attacks on arrival; the attack kills the player.
class ChaserController final : public EnemyController, public foundation::IUpdatable {
public:
    static constexpr const char* kMovingAnimParameter = "IsMoving";
    static constexpr const char* kAttackAnimParameter = "Attack";
    static constexpr const char* kResetAnimParam = "Reset";
    static constexpr float kTiltDelay = 1.2f;
    static constexpr int kTiltLayer = 1;

    void Describe(engine::Fields& fields) override;
    void Activate() override;
    void Deactivate() override;
    void Revive() override;
    void OnImmobilizationStatusChanged(bool status) override;
    void OnSpeedModifierChanged(float value) override;
    void OnDeath() override;
    void OnSystemUpdate(float deltaTime) override;
    void Chase(const engine::Vec3& destination);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine Tilt();

    engine::Ref<EnemyMovement> _movement;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<IPlayerPosition> _playerController;
    engine::RoutineId _tilt;
};

/// A passive target: kinematic until activated. What else wakes with it (a gunner's turret) is bound in its
/// content to Activated and Deactivated, so that it stays quiet while the level waits in the lobby.
class DummyController final : public EnemyController {
public:
    void Describe(engine::Fields& fields) override;
    void Activate() override;
    void Deactivate() override;
    void Revive() override {}
    void OnImmobilizationStatusChanged(bool) override {}
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override {}

    engine::Event<> Activated, Deactivated;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::RagdollPuppet> _puppet;
};

/// Waits hidden above, descends on a rope when activated, turns toward the player and shoots on a timer.
class SpiderController final : public EnemyController, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Activate() override;
    void Deactivate() override;
    void Revive() override {}
    void OnImmobilizationStatusChanged(bool status) override;
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override;
    void OnSystemUpdate(float deltaTime) override;
    void StartShooting();
    void StopShooting();
    bool IsShown() const { return _isShown; }
    bool IsActivated() const { return _isActivated; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Show();
    void DropRope();
    engine::Routine DropRopeLater(float delay);

    float _movementY = -3;
    float _movementDuration = 1;
    engine::Ref<engine::SceneObject> _rotationRoot;
    float _rotationSpeed = 100;
    engine::Ref<engine::Animator> _animator;
    std::string _animParameter = "Attack";
    engine::Ref<foundation::ShootAnimationEvents> _shootAnimationEvents;
    float _startDelay = 1;
    float _interval = 2;
    engine::Ref<engine::SceneObject> _bodyAnchors;
    engine::Ref<IRopeLine> _ropeLine;
    engine::Ref<engine::SceneObject> _ropeBallast, _ropeBallastAnchor;
    float _ropeBreakDelay = 0.1f;
    engine::Ref<EnemyGun> _gun;
    bool _isShown = false;
    bool _isActivated = false;
    float _shootTimer = 0;
    engine::Ref<IPlayerPosition> _playerController;
};

/// Puts a ragdoll that drifted too far from the player back under its enemy's root.
class TeleportToStartPosIfTooFar final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<Enemy> _target;
    float _maxDistance = 100;
    float _startTeleportDelay = 1;
    float _teleportInterval = 3;
    float _maxSqrDistance = 0;
    float _teleportTimer = 0;
    engine::Ref<IPlayerPosition> _playerController;
};

}  // namespace world
