/*
 * Runs the boss fight as a ring of stages. Activation wakes the puppet and waits for the first
 * loss of health; then the current stage wakes its minions and is updated until it completes, and
 * the next one begins. Within a stage, enough damage raises the shield and starts a volley, and
 * the shield drops once the volley is spent. The controller's SpawnedBullets ties the two
 * together: the gun's event handler adds each shot, and the stage clears and counts them.
 */
#include "world/enemies/final_boss.h"

#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_gun.h"
#include "world/environment/world_links.h"

namespace world {

// Stage -----------------------------------------------------------------------------------------------------------

void FinalBossStage::Describe(engine::Fields& fields) {
    fields.Optional("minionsRoot", _minionsRoot);
    fields.Optional("damageToProtection", _damageToProtection);
    fields.Optional("shootCount", _shootCount);
}

void FinalBossStage::Setup(FinalBossController& controller, Enemy& self) {
    _controller = controller;
    _self = self;
    // The minions stay hidden until their stage begins.
    if (auto* root = _minionsRoot.TryGet())
        root->SetActive(false);
}

void FinalBossStage::ResetAndActivate() {
    _isCompleted = false;
    _isShooting = false;
    // Damage is counted from the health at the start of this stage, so losses from earlier stages
    // do not carry over.
    _startHealth = _self->CurrentHealth();
    EnableMinions();
}

void FinalBossStage::EnableMinions() {
    engine::SceneObject* root = _minionsRoot.TryGet();
    if (!root)
        return;
    root->SetActive(true);
    std::vector<Enemy*> found;
    root->GetComponentsInChildren(found, true);
    _minions.assign(found.begin(), found.end());
    const engine::Template* fx = _controller->MinionSpawnFX().TryGet();
    for (Enemy* minion : found) {
        // Stages come round again, so a minion may already be dead here; it gets neither the
        // effect nor an activation.
        if (!minion->IsAlive())
            continue;
        if (fx) {
            const engine::Vec3 at = minion->Position();
            auto& effect = foundation::PoolingExt::Pool<foundation::IGenericPoolElement>(*fx, at);
            effect.GameObject().SetPosition(at);
            if (auto* playable = dynamic_cast<IPlayableFX*>(&effect))
                playable->Play();
        }
        minion->Controller().Activate();
    }
}

void FinalBossStage::DisableMinions() {
    if (auto* root = _minionsRoot.TryGet())
        root->SetActive(false);
}

void FinalBossStage::UpdateState(float deltaTime) {
    if (_isCompleted)
        return;
    if (_isShooting) {
        DoShooting(deltaTime);
        return;
    }
    // One heavy hit past the threshold still starts a single shooting: the flag holds it from here on.
    if (_self->CurrentHealth() <= _startHealth - _damageToProtection) {
        _self->Body().RaiseShield();
        StartShooting();
    }
}

void FinalBossStage::StartShooting() {
    if (_isShooting)
        return;
    _isShooting = true;
    _shootTimer = kShootDelay;
    // The count of this volley starts from zero, so shots left from an earlier stage must not
    // remain in the list.
    _controller->SpawnedBullets.clear();
    Shoot();
}

void FinalBossStage::Shoot() {
    // The projectile leaves on the animation's shoot event; the trigger only starts the clip.
    _controller->BossAnimator().SetTrigger(_controller->ShootAnimParam());
    _shootTimer = _controller->ShootInterval();
}

void FinalBossStage::DoShooting(float deltaTime) {
    const std::vector<engine::Ref<IEnemyProjectile>>& bullets = _controller->SpawnedBullets;
    // Projectiles are counted, not triggers: the list grows only when the shoot event fires. If a
    // trigger produced no shot, another follows after the interval until the count is reached.
    if (static_cast<int>(bullets.size()) < _shootCount) {
        _shootTimer -= deltaTime;
        if (_shootTimer <= 0)
            Shoot();
        return;
    }
    for (const engine::Ref<IEnemyProjectile>& bullet : bullets) {
        // An empty reference counts as a finished shot, so a projectile that no longer exists
        // cannot hold the stage open.
        if (const IEnemyProjectile* shot = bullet.TryGet(); shot && shot->IsAlive())
            return;
    }
    _isCompleted = true;
    _self->Body().LowerShield();
}

void FinalBossStage::OnRevive() {
    // The shooting flag is kept, so a stage revived in mid-volley triggers on its next update and
    // fires its full count again.
    _shootTimer = 0;
    _controller->SpawnedBullets.clear();
}

// Controller ------------------------------------------------------------------------------------------------------

void FinalBossController::Describe(engine::Fields& fields) {
    EnemyController::Describe(fields);
    fields.Required("puppet", _puppet);
    fields.Required("gun", _gun);
    fields.Required("animator", _animator);
    fields.Optional("shootAnimParam", _shootAnimParam);
    fields.Required("shootAnimationEvents", _shootAnimationEvents);
    fields.Optional("shootInterval", _shootInterval);
    fields.Optional("minionSpawnFX", _minionSpawnFX);
    fields.Required("stages", _stages);
    // Current and the modulo that advances the stage index both rely on a list that is not empty.
    fields.Check(!_stages.empty(), "stages must list at least one stage");
}

void FinalBossController::OnCreate() {
    // This also makes the puppet kinematic; Activate later switches it to active.
    TakeUpBossGun(this, *_enemy, *_puppet, *_shootAnimationEvents, _gun, SpawnedBullets);
    for (FinalBossStage& stage : _stages)
        stage.Setup(*this, *_enemy);
    _stageIndex = 0;
}

void FinalBossController::Activate() {
    // A second call would otherwise start another wait for the first hit.
    if (_isActivated)
        return;
    _isActivated = true;
    if (_puppet->Mode() != engine::PuppetMode::Active)
        _puppet->SetMode(engine::PuppetMode::Active);
    const bool revived = _isRevive;
    // The mark is used up here, so the next plain activation waits for a hit again.
    _isRevive = false;
    // A revival resumes the running stage; one before the first hit has no stage running yet, so it waits again.
    if (revived && _hasBegun) {
        foundation::UpdateSystem::StartUpdate(*this);
        return;
    }
    StartRoutine(WaitForFirstHit());
}

engine::Routine FinalBossController::WaitForFirstHit() {
    const float health = _enemy->CurrentHealth();
    // Health is polled once a frame against its value when the wait began: at 100 the wait goes
    // on, at 99 it ends.
    while (_enemy->CurrentHealth() >= health)
        co_await engine::NextFrame();
    _hasBegun = true;
    Current().ResetAndActivate();
    foundation::UpdateSystem::StartUpdate(*this);
}

void FinalBossController::OnSystemUpdate(float deltaTime) {
    FinalBossStage& stage = Current();
    stage.UpdateState(deltaTime);
    if (!stage.IsCompleted())
        return;
    DisableDeadEnemiesOnPoint();
    // With three stages the index runs 0, 1, 2, 0. A completed stage can run again because
    // ResetAndActivate clears its flags.
    _stageIndex = (_stageIndex + 1) % static_cast<int>(_stages.size());
    Current().ResetAndActivate();
}

void FinalBossController::DisableDeadEnemiesOnPoint() {
    ILevelLinks* level = LevelLinks::Current();
    if (!level)
        return;
    level->GetActiveEnemies(_enemiesBuffer);
    for (const engine::Ref<Enemy>& reference : _enemiesBuffer) {
        Enemy* enemy = reference.TryGet();
        // Only dead enemies that are still shown are cleared away; living ones carry over into the
        // next stage.
        if (!enemy || enemy->IsAlive() || !enemy->Owner().IsActiveInHierarchy())
            continue;
        enemy->Body().DisableShardsAndProtection();
        enemy->Owner().SetActive(false);
    }
}

void FinalBossController::Deactivate() {
    _isActivated = false;
    // The wait for the first hit must end too, or a later hit would start the updates of a
    // deactivated boss.
    StopAllRoutines();
    foundation::UpdateSystem::StopUpdate(*this);
}

void FinalBossController::Revive() {
    // This only marks the revival; the fight goes on at the next Activate, which gets past its
    // guard because OnDeath has deactivated the boss.
    _isRevive = true;
    Current().OnRevive();
}

void FinalBossController::OnDeath() {
    // The stages stop before the others are killed, so no stage update follows the boss's death.
    Deactivate();
    ILevelLinks* level = LevelLinks::Current();
    if (!level)
        return;
    level->GetActiveEnemies(_enemiesBuffer);
    for (const engine::Ref<Enemy>& reference : _enemiesBuffer) {
        // The boss is left out, since this already runs as part of its own death.
        if (Enemy* enemy = reference.TryGet(); enemy && enemy != &*_enemy)
            enemy->Kill();
    }
}

void FinalBossController::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

}  // namespace world
