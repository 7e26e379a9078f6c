/*
 * Drives enemies by polling while they are active: a chaser walks to where the player stood and
 * attacks on arrival, a spider is moved into view, turns towards the player and shoots on a timer,
 * and a dummy just wakes its ragdoll. Chaser and spider register with the update system when they
 * start and must be taken off it when they stop, die or are disabled. The spider's timer starts an
 * animation, and an event in that animation fires the gun. A separate guard brings a ragdoll back
 * to its enemy's root when it is too far from the player.
 */
#include "world/enemies/enemy_controllers.h"

#include "engine/core/time.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_gun.h"
#include "world/enemies/enemy_movement.h"

namespace world {

void EnemyController::Describe(engine::Fields& fields) {
    fields.Required("enemy", _enemy);
    fields.Optional("killOutsideFov", _killOutsideFov);
    // Bound by name so that content can call them. The pointers name virtual methods, so the call
    // lands in the derived controller's version.
    fields.Method("Activate", this, &EnemyController::Activate);
    fields.Method("Deactivate", this, &EnemyController::Deactivate);
    fields.Method("Revive", this, &EnemyController::Revive);
}

// Chaser --------------------------------------------------------------------------------------------------------

void ChaserController::Describe(engine::Fields& fields) {
    // Without the base call the enemy handle and the names of the shared methods would not be
    // registered.
    EnemyController::Describe(fields);
    fields.Required("movement", _movement);
    fields.Required("animator", _animator);
}

void ChaserController::OnCreate() {
    _playerController = PlayerLink::Find();
    // Ties the walking animation to actual movement, so stops caused by arrival, immobilisation or
    // deactivation need no animator call of their own.
    _movement->IsMoving.Subscribe(this, [this](bool moving) {
        if (auto* animator = _animator.TryGet())
            animator->SetBool(kMovingAnimParameter, moving);
    });
}

void ChaserController::Activate() {
    // The player may not have existed when this controller was created, so the search is repeated
    // here. If there is still none, the chase does not start.
    if (!_playerController)
        _playerController = PlayerLink::Find();
    if (auto* player = _playerController.TryGet())
        Chase(player->PlayerPosition());
}

// The destination is fixed once, at the player's position on activation; the chaser does not
// follow later moves. It is set before Move so that the walk does not begin towards an old target.
void ChaserController::Chase(const engine::Vec3& destination) {
    _movement->SetDestination(destination);
    _movement->Move();
    foundation::UpdateSystem::StartUpdate(*this);
}

void ChaserController::OnSystemUpdate(float) {
    Enemy& enemy = *_enemy;
    // The attack waits for all three: an enemy that arrives off balance or immobilised attacks on
    // a later update, when it has recovered.
    if (enemy.IsImmobilized() || !enemy.HasBalance() || !_movement->DestReached())
        return;
    // Leaving the update here makes the attack happen once per chase; otherwise it would be
    // triggered again on each update at the destination.
    foundation::UpdateSystem::StopUpdate(*this);
    foundation::Hub::EnemyAttack.Publish();
    _animator->SetTrigger(kAttackAnimParameter);
    _tilt = StartRoutine(Tilt());
}

engine::Routine ChaserController::Tilt() {
    co_await engine::Seconds(kTiltDelay);
    // Checked again because the animator may have gone during the delay.
    if (auto* animator = _animator.TryGet())
        animator->SetLayerWeight(kTiltLayer, 1);
}

void ChaserController::Deactivate() {
    _movement->Stop();
    foundation::UpdateSystem::StopUpdate(*this);
}

void ChaserController::Revive() {
    // Comes first so that a tilt still waiting for its delay cannot set the layer weight back to 1
    // after it is cleared below.
    StopAllRoutines();
    _animator->SetTrigger(kResetAnimParam);
    _animator->SetLayerWeight(kTiltLayer, 0);
    _enemy->TeleportToStartPos();
}

// Pauses and resumes the walk without setting a new destination. The update registration is left
// alone, since OnSystemUpdate itself waits while the enemy is immobilised.
void ChaserController::OnImmobilizationStatusChanged(bool status) {
    if (status)
        _movement->Stop();
    else
        _movement->Move();
}

void ChaserController::OnSpeedModifierChanged(float value) {
    _movement->SetSpeedModifier(value);
}

void ChaserController::OnDeath() {
    Deactivate();
    _movement->DisablePhysics();
}

void ChaserController::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

// Dummy ---------------------------------------------------------------------------------------------------------

void DummyController::Describe(engine::Fields& fields) {
    EnemyController::Describe(fields);
    fields.Required("puppet", _puppet);
    fields.Optional("activated", Activated);
    fields.Optional("deactivated", Deactivated);
}

void DummyController::OnCreate() {
    // Keeps the ragdoll posed and unsimulated until Activate switches it to Active.
    if (_puppet->Mode() != engine::PuppetMode::Kinematic)
        _puppet->SetMode(engine::PuppetMode::Kinematic);
}

void DummyController::Activate() {
    if (_puppet->Mode() != engine::PuppetMode::Active)
        _puppet->SetMode(engine::PuppetMode::Active);
    Activated.Invoke();
}

void DummyController::Deactivate() {
    // Raises the event and leaves the puppet in the mode it has.
    Deactivated.Invoke();
}

// Spider --------------------------------------------------------------------------------------------------------

void SpiderController::Describe(engine::Fields& fields) {
    EnemyController::Describe(fields);
    fields.Optional("movementY", _movementY);
    fields.Optional("movementDuration", _movementDuration);
    fields.Required("rotationRoot", _rotationRoot);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Required("animator", _animator);
    fields.Optional("animParameter", _animParameter);
    fields.Required("shootAnimationEvents", _shootAnimationEvents);
    fields.Optional("startDelay", _startDelay);
    fields.Optional("interval", _interval);
    fields.Required("bodyAnchors", _bodyAnchors);
    fields.Optional("ropeLine", _ropeLine);
    fields.Required("ropeBallast", _ropeBallast);
    fields.Required("ropeBallastAnchor", _ropeBallastAnchor);
    fields.Optional("ropeBreakDelay", _ropeBreakDelay);
    fields.Required("gun", _gun);
    fields.Method("StartShooting", this, &SpiderController::StartShooting);
    fields.Method("StopShooting", this, &SpiderController::StopShooting);
}

void SpiderController::OnCreate() {
    _playerController = PlayerLink::Find();
    _shootAnimationEvents->ShootEvent.Subscribe(this, [this] {
        // The shooting animation may still be playing when the enemy dies, so its event must not
        // fire the gun then.
        if (_enemy->IsAlive())
            _gun->Shoot();
    });
    // A black hole carries the enemy off, so shooting stops and the rope is let go at once,
    // without the delay used for an ordinary death.
    _enemy->PulledByBlackHole.Subscribe(this, [this](const engine::Ref<Enemy>&) {
        Deactivate();
        DropRope();
    });
}

void SpiderController::OnStart() {
    // The loose end of the rope stays hidden until DropRope needs it.
    _ropeBallastAnchor->SetActive(false);
    _ropeBallast->SetActive(false);
    // An activation that came before the start has shown the spider already and is lowering it; hiding it now would
    // hide it for good, since nothing shows it again.
    if (_isShown)
        return;
    _enemy->Owner().SetActive(false);
    _bodyAnchors->SetActive(false);
}

void SpiderController::Activate() {
    if (!_enemy->IsAlive())
        return;
    if (!_isShown)
        Show();
    // Activating again does not move the spider a second time, but it does restart the shooting
    // delay.
    _isActivated = true;
    _shootTimer = _startDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpiderController::Show() {
    // Set before the move starts: OnStart reads it to leave a spider that is already on its way
    // visible.
    _isShown = true;
    engine::SceneObject& root = _enemy->Owner();
    root.SetActive(true);
    // Axis 1 is y, and the target is relative to the current height: from y = 6 with a movement of
    // -4 the spider ends at 2. The anchors are switched on when it has arrived, so they do not
    // hold the body during the move.
    engine::Tweens::MoveAxis(root, 1, root.Position().y + _movementY, _movementDuration).OnComplete(this, [this] {
        if (auto* anchors = _bodyAnchors.TryGet())
            anchors->SetActive(true);
    });
}

void SpiderController::StartShooting() {
    _shootTimer = _startDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpiderController::StopShooting() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void SpiderController::OnSystemUpdate(float deltaTime) {
    // The update that brings the timer to zero still returns, and the shot is triggered on the
    // next one. With an interval of 1 and steps of 0.25 s, four updates count down and the fifth
    // fires.
    if (_shootTimer > 0) {
        _shootTimer -= deltaTime;
        return;
    }
    _animator->SetTrigger(_animParameter);
    _shootTimer = _interval;
}

void SpiderController::OnUpdate() {
    if (!_isActivated || !_enemy->IsAlive() || !_enemy->HasBalance())
        return;
    auto* player = _playerController.TryGet();
    if (!player)
        return;
    engine::Vec3 flat = player->PlayerPosition() - _enemy->Owner().Position();
    // Dropping the height difference keeps the spider upright: it turns towards the player without
    // tilting up or down.
    flat.y = 0;
    const engine::Vec3 direction = engine::math::Normalized(flat);
    engine::SceneObject& root = *_rotationRoot;
    // No turn this frame leaves the rotation as it is; rebuilding it from the forward would wipe any roll.
    const float step = _rotationSpeed * engine::Time::DeltaTime();
    if (step <= 0)
        return;
    // Moves the tip of the forward vector in a straight line towards the target, not by an angle.
    // From (0, 0, 1) towards (1, 0, 0), a step of 0.1 gives about (0.07, 0, 0.93).
    const engine::Vec3 forward = engine::math::MoveTowards(root.Forward(), direction, step);
    // When the player is directly behind, that straight line passes through zero, and a zero
    // vector has no direction to face.
    if (glm::length(forward) > engine::math::kEpsilon)
        root.SetForward(forward);
}

void SpiderController::DropRope() {
    _bodyAnchors->SetActive(false);
    if (auto* rope = _ropeLine.TryGet()) {
        // The ballast is moved to the rope's current end before the rope is tied to it, so the
        // rope does not jump, and it is switched on afterwards so that it starts from there.
        _ropeBallast->SetPosition(rope->EndPoint());
        rope->SetEnd(*_ropeBallast);
    }
    _ropeBallast->SetActive(true);
    _ropeBallastAnchor->SetActive(true);
}

engine::Routine SpiderController::DropRopeLater(float delay) {
    co_await engine::Seconds(delay);
    DropRope();
}

void SpiderController::OnDeath() {
    Deactivate();
    // A spider that is not active in the scene has no rope to let fall.
    if (!_enemy->Owner().IsActiveInHierarchy())
        return;
    // A melted body drops the rope at once, and any other death does so after a delay. A spider
    // that died frozen keeps hanging on its rope.
    if (_enemy->IsMelted()) {
        DropRope();
        // Detached so that the fallen rope's ballast and anchor no longer depend on the enemy's
        // hierarchy.
        _ropeBallastAnchor->SetParent(nullptr, true);
        _ropeBallast->SetParent(nullptr, true);
    } else if (!_enemy->IsFrozen()) {
        StartRoutine(DropRopeLater(_ropeBreakDelay));
    }
}

void SpiderController::OnImmobilizationStatusChanged(bool status) {
    if (status) {
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    // Recovering from immobilisation costs the full start delay again, whatever was left on the
    // timer before.
    _shootTimer = _startDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpiderController::Deactivate() {
    _isActivated = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void SpiderController::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

// Teleport guard ------------------------------------------------------------------------------------------------

void TeleportToStartPosIfTooFar::Describe(engine::Fields& fields) {
    fields.Required("target", _target);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("startTeleportDelay", _startTeleportDelay);
    fields.Optional("teleportInterval", _teleportInterval);
}

void TeleportToStartPosIfTooFar::OnStart() {
    _playerController = PlayerLink::Find();
    // Squared once so that the update can compare squared lengths without a square root: a limit
    // of 20 is stored as 400.
    _maxSqrDistance = _maxDistance * _maxDistance;
    _teleportTimer = _startTeleportDelay;
}

void TeleportToStartPosIfTooFar::OnUpdate() {
    Enemy* target = _target.TryGet();
    if (!target || !target->IsAlive() || !target->IsActive())
        return;
    // Counts down while the player is near too, so an enemy that has been in range for a long time
    // is teleported as soon as it is too far.
    _teleportTimer -= engine::Time::DeltaTime();
    auto* player = _playerController.TryGet();
    if (!player)
        return;
    EnemyBody& body = target->Body();
    // Measured from the spine and not from the enemy's root, since the ragdoll can move away from
    // the root object.
    const engine::Vec3 offset = player->PlayerPosition() - body.MiddleSpine().Position();
    if (glm::dot(offset, offset) <= _maxSqrDistance || _teleportTimer > 0)
        return;
    // Stops the bones first, or the ragdoll would keep its old speed and fly off from the place it
    // is put.
    for (const auto& bone : body.AllBones()) {
        if (auto* live = bone.TryGet(); live && live->Body()) {
            live->Body()->SetVelocity(engine::Vec3(0));
            live->Body()->SetAngularVelocity(engine::Vec3(0));
        }
    }
    body.Teleport(target->Owner().Position(), target->Owner().Rotation());
    _teleportTimer = _teleportInterval;
}

}  // namespace world
