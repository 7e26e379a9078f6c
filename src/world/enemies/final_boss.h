// The last boss: it fights in a cycle of stages, each waking a group of minions, taking a set amount of damage, then
// raising its shield and firing shots that must all be gone before the shield drops and the next stage begins.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_controller.h"
#include "world/enemies/enemy_links.h"

namespace engine {
class RagdollPuppet;
}

namespace world {

class EnemyGun;
class FinalBossController;

/// One stage of the last boss's cycle: its minions, the damage that ends it and the shots it fires then.
class FinalBossStage {
public:
    /// The shot timer's first value when shooting starts; the first shot replaces it at once.
    static constexpr float kShootDelay = 1;

    void Describe(engine::Fields& fields);

    /// Hides the minions until the stage begins.
    void Setup(FinalBossController& controller, Enemy& self);
    void ResetAndActivate();
    void UpdateState(float deltaTime);
    bool IsCompleted() const { return _isCompleted; }
    bool IsShooting() const { return _isShooting; }
    /// A revived boss fires again at its first pass.
    void OnRevive();
    void EnableMinions();
    void DisableMinions();
    void StartShooting();
    void Shoot();
    void DoShooting(float deltaTime);

private:
    engine::Ref<engine::SceneObject> _minionsRoot;
    float _damageToProtection = 300;
    int _shootCount = 2;

    engine::Ref<FinalBossController> _controller;
    engine::Ref<Enemy> _self;
    bool _isCompleted = false;
    bool _isShooting = false;
    float _startHealth = 0;
    float _shootTimer = 0;
    std::vector<engine::Ref<Enemy>> _minions;
};

/// The last boss's behaviour: dormant until the stop plays, then a cycle of stages that starts at the first hit.
class FinalBossController final : public EnemyController, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Activate() override;
    void Deactivate() override;
    void Revive() override;
    void OnImmobilizationStatusChanged(bool) override {}
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override;
    void OnSystemUpdate(float deltaTime) override;

    engine::Animator& BossAnimator() const { return *_animator; }
    const std::string& ShootAnimParam() const { return _shootAnimParam; }
    float ShootInterval() const { return _shootInterval; }
    bool IsActivated() const { return _isActivated; }
    const engine::Ref<engine::Template>& MinionSpawnFX() const { return _minionSpawnFX; }
    /// The projectiles fired in the current shooting.
    std::vector<engine::Ref<IEnemyProjectile>> SpawnedBullets;
    int StageIndex() const { return _stageIndex; }
    const FinalBossStage& CurrentStage() const { return _stages.at(static_cast<size_t>(_stageIndex)); }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine WaitForFirstHit();
    FinalBossStage& Current() { return _stages.at(static_cast<size_t>(_stageIndex)); }
    /// Puts away the wrecks the stage left on the stop, so that the next wave fights on a clear roof.
    void DisableDeadEnemiesOnPoint();

    engine::Ref<engine::RagdollPuppet> _puppet;
    engine::Ref<EnemyGun> _gun;
    engine::Ref<engine::Animator> _animator;
    std::string _shootAnimParam = "Attack";
    engine::Ref<foundation::ShootAnimationEvents> _shootAnimationEvents;
    float _shootInterval = 5;
    engine::Ref<engine::Template> _minionSpawnFX;
    std::vector<FinalBossStage> _stages;

    bool _isActivated = false;
    bool _isRevive = false;
    /// The first hit has started the cycle; until then a revival waits for it again.
    bool _hasBegun = false;
    int _stageIndex = 0;
    std::vector<engine::Ref<Enemy>> _enemiesBuffer;
};

}  // namespace world
