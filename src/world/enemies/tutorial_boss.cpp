/*
 * Drives a boss through a repeating loop of three stages: shield, shooting and standing target.
 * The controller builds the stages once, and on every tick updates the current one, then moves to
 * the next when the start delay is over and the stage reports itself complete. Stages act on the
 * boss through their references to the controller and the enemy, and the shooting stage uses the
 * controller's SpawnedBullets list to learn when its shots are gone.
 */
#include "world/enemies/tutorial_boss.h"

#include <algorithm>

#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_gun.h"

namespace world {

// Stages ----------------------------------------------------------------------------------------------------------

void ProtectionStage::Activate() {
    TutorialBossStage::Activate();
    Self->Body().RaiseShield();
    _timer = Duration;
}

void ShootingStage::Activate() {
    TutorialBossStage::Activate();
    // Emptied before the trigger, so completion is judged by this round's shots alone.
    Controller->SpawnedBullets.clear();
    Controller->BossAnimator().SetTrigger(AnimParameter);
    _timer = MinDuration;
}

bool ShootingStage::IsCompleted() const {
    // The minimum time matters because an empty list counts as all destroyed; without it the stage
    // could end before the animation has fired anything.
    return _timer <= 0 && Controller->AllBulletsDestroyed();
}

void DummyStage::Activate() {
    TutorialBossStage::Activate();
    // Taken afresh each loop, so the share counts from here: with 400 maximum health and 0.25,
    // entering at 400 ends at 300, and entering at 290 ends at 190.
    _startHealth = Self->CurrentHealth();
    Self->Body().LowerShield();
}

bool DummyStage::IsCompleted() const {
    const float max = Self->MaxHealth();
    // A share that reaches below nothing waits for the boss's death.
    const float threshold = std::clamp(_startHealth - max * DamagePercentage, 0.0f, max);
    return Self->CurrentHealth() <= threshold;
}

// Controller ------------------------------------------------------------------------------------------------------

void TutorialBossController::Describe(engine::Fields& fields) {
    EnemyController::Describe(fields);
    fields.Required("puppet", _puppet);
    fields.Required("animator", _animator);
    fields.Optional("animParameter", _animParameter);
    fields.Required("shootAnimationEvents", _shootAnimationEvents);
    fields.Optional("startDelay", _startDelay);
    fields.Optional("shootDelay", _shootDelay);
    fields.Optional("shootDuration", _shootDuration);
    fields.Optional("lowerShieldDelay", _lowerShieldDelay);
    fields.Optional("damagePerLoop", _damagePerLoop);
    fields.Required("gun", _gun);
}

void TutorialBossController::OnCreate() {
    TakeUpBossGun(this, *_enemy, *_puppet, *_shootAnimationEvents, _gun, SpawnedBullets);
    auto protection = std::make_unique<ProtectionStage>(*this, *_enemy);
    protection->Duration = _shootDelay;
    auto shooting = std::make_unique<ShootingStage>(*this, *_enemy);
    shooting->MinDuration = _shootDuration;
    shooting->AnimParameter = _animParameter;
    auto dummy = std::make_unique<DummyStage>(*this, *_enemy);
    dummy->DamagePercentage = _damagePerLoop;
    _stages.clear();
    // The order here is the loop order, and index 0 is where the boss starts unless SetStage picks
    // another.
    _stages.push_back(std::move(protection));
    _stages.push_back(std::move(shooting));
    _stages.push_back(std::move(dummy));
    _stageIndex = 0;
}

void TutorialBossController::SetStageIndex(int index) {
    _stageIndex = index;
    // While dormant only the index is stored; the controller's Activate then starts that stage.
    if (_isActivated)
        _stages[static_cast<size_t>(_stageIndex)]->Activate();
}

void TutorialBossController::Activate() {
    _isActivated = true;
    if (_puppet->Mode() != engine::PuppetMode::Active)
        _puppet->SetMode(engine::PuppetMode::Active);
    _timer = _startDelay;
    if (TutorialBossStage* stage = CurrentStage())
        stage->Activate();
    foundation::UpdateSystem::StartUpdate(*this);
}

void TutorialBossController::ProcessTimer(float deltaTime) {
    if (_timer > 0)
        _timer = std::max(0.0f, _timer - deltaTime);
}

void TutorialBossController::OnSystemUpdate(float deltaTime) {
    TutorialBossStage* stage = CurrentStage();
    if (!stage)
        return;
    // Runs even during the start delay, so with the defaults the first shield's 0.8 s counts down
    // alongside the 1.5 s delay, which is used up in about 0.75 s.
    stage->Update(deltaTime);
    ProcessTimer(deltaTime);
    // The start delay runs down at twice the frame time.
    if (!TimerHasExpired()) {
        ProcessTimer(deltaTime);
        return;
    }
    if (!stage->IsCompleted())
        return;
    SetStageIndex((_stageIndex + 1) % static_cast<int>(_stages.size()));
}

bool TutorialBossController::AllBulletsDestroyed() const {
    return std::none_of(SpawnedBullets.begin(), SpawnedBullets.end(), [](const engine::Ref<IEnemyProjectile>& bullet) {
        const IEnemyProjectile* shot = bullet.TryGet();
        return shot && shot->IsAlive();
    });
}

// Keeps the stage index, so a later Activate begins the interrupted stage again from its start.
void TutorialBossController::Deactivate() {
    _isActivated = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void TutorialBossController::OnDisable() {
    Deactivate();
}

}  // namespace world
