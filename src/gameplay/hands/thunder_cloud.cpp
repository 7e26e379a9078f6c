/*
 * Turns charge messages from a hand into a pooled cloud that grows, strikes at intervals and goes
 * away again. The hand publishes a small charge per aiming pass; the controller adds it to its
 * power, and SetPower creates, resizes, activates or removes the cloud to match. Once activated,
 * the cloud runs from the update system by itself until it is decommissioned. It leaves in one of
 * two ways: faded power returns it to the pool at once, while riding makes it shrink away without
 * the controller.
 */
#include "gameplay/hands/thunder_cloud.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system_ext.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/player/player_mover.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"

namespace gameplay {

namespace {

constexpr float kNoPower = 0;
constexpr float kFullPower = 1;

}  // namespace

// ThunderCloud -------------------------------------------------------------------------------------------------

void ThunderCloud::Describe(engine::Fields& fields) {
    fields.Optional("element", _element);
    fields.Optional("creatureDamage", _creatureDamage);
    fields.Optional("bossDamage", _bossDamage);
    fields.Optional("protectionDamage", _protectionDamage);
    fields.Optional("obstacleDamage", _obstacleDamage);
    fields.Optional("petHealPower", _petHealPower);
    fields.Optional("creatureCondition", _creatureCondition);
    fields.Optional("bossCondition", _bossCondition);
    fields.Optional("hitInterval", _hitInterval);
    fields.Optional("collapseDelay", _collapseDelay);
    fields.Optional("collapseDuration", _collapseDuration);
    fields.Optional("loopSound", _loopSound);
    fields.Optional("activationSound", _activationSound);
    // OnSystemUpdate reloads its timer with this value, so an interval of 0 would strike on every
    // update.
    fields.Check(_hitInterval > 0, "hitInterval must be positive");
    fields.Check(_collapseDelay >= 0 && _collapseDuration >= 0, "the collapse cannot take negative time");
}

void ThunderCloud::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
    if (foundation::LoopSoundPlayer* sound = _loopSound.TryGet())
        sound->Play(_size);
}

// The scale follows the size without a limit, while the volume stops at 1: a size of 1.03 gives
// scale 1.03 and volume 1.
void ThunderCloud::SetSize(float size) {
    _size = size;
    Owner().SetLocalScale(engine::Vec3(size));
    if (foundation::LoopSoundPlayer* sound = _loopSound.TryGet())
        sound->SetVolume(std::clamp(size, 0.0f, 1.0f));
}

void ThunderCloud::Activate() {
    // The controller calls this for every charge that reaches full power. The flag keeps the
    // sound, the timer reset and the registration to one per use of the cloud.
    if (!IsCommissioned() || _isActivated)
        return;
    _isActivated = true;
    if (foundation::AudioEvent* sound = _activationSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, Owner().Position());
    // A timer at 0 makes the first update strike without waiting for an interval.
    _hitTimer = 0;
    foundation::UpdateSystemExt::StartUpdate(this);
}

void ThunderCloud::OnSystemUpdate(float deltaTime) {
    // The update that strikes does not count time. With an interval of 1 and steps of 0.25, four
    // updates bring the timer to 0 and the fifth strikes again.
    if (_hitTimer <= 0) {
        _hitTimer = _hitInterval;
        Strike();
    } else {
        _hitTimer -= deltaTime;
    }
    // Here the heal power is an amount per second: 50 with a step of 0.02 heals 1. This runs on
    // every update, whether or not the cloud strikes in it.
    if (foundation::IDamagable* pet = PlayerPet.TryGet())
        pet->Heal(_petHealPower * deltaTime);
}

// Collects the level's targets into a list of its own, then sends them and the enemy projectiles
// through the same DamageStep. Clearing the damaged pools first lets a target be hit again by the
// next strike, but not twice by this one.
void ThunderCloud::Strike() {
    _damagedTargets.clear();
    _targets.clear();
    // Between levels there is no stop to strike.
    if (LevelLogic* level = CurrentLevel())
        level->GetActiveDamagables(_targets);
    for (const engine::Ref<foundation::IDamagable>& target : _targets)
        DamageStep(target.TryGet());
    if (world::ProjectilesHandler* projectiles = world::ProjectilesHandler::Instance())
        projectiles->ForEachEnemy([this](world::Projectile& projectile) { DamageStep(&projectile); });
}

void ThunderCloud::DamageStep(foundation::IDamagable* target) {
    // The stop lists its hidden robots too (a boss's later waves): those are not in the fight yet.
    if (!target || !target->IsActive())
        return;
    // Targets are told apart by the health pool behind them, so several parts that share one pool
    // cost it a single hit per strike.
    const engine::ObjectHandle pool = target->HealthTarget().Handle();
    if (std::find(_damagedTargets.begin(), _damagedTargets.end(), pool) != _damagedTargets.end())
        return;
    const foundation::TargetType type = target->Type();
    // A pet among the targets gets the whole heal power in one go, not scaled by time, and leaves
    // before any damage or condition is applied.
    if (type == foundation::TargetType::Pet) {
        target->Heal(_petHealPower);
        return;
    }
    _damagedTargets.push_back(pool);
    float damage = 0;
    switch (type) {
        case foundation::TargetType::Creature:
            damage = _creatureDamage;
            break;
        case foundation::TargetType::Boss:
            damage = _bossDamage;
            break;
        case foundation::TargetType::Obstacle:
            damage = _obstacleDamage;
            break;
        case foundation::TargetType::Protection:
            damage = _protectionDamage;
            break;
        case foundation::TargetType::Pet:
            break;
    }
    target->TakeDamage(damage, _element);
    // Bosses have a condition of their own; creatures, obstacles, protection and the rest share
    // the creature one.
    target->ApplyCondition(type == foundation::TargetType::Boss ? _bossCondition : _creatureCondition);
}

// Striking and pet healing stop right here, before the optional pause, so a cloud that is
// shrinking does no more harm. With a delay of 1 and a duration of 2, the cloud is decommissioned
// after 3 seconds, or after 2 without the delay.
void ThunderCloud::Collapse(bool withDelay) {
    if (_isCollapsing)
        return;
    _isCollapsing = true;
    foundation::UpdateSystemExt::StopUpdate(this);
    if (foundation::LoopSoundPlayer* sound = _loopSound.TryGet())
        sound->SmoothPause();
    _collapseSequence = engine::Tweens::CreateSequence(&Owner());
    if (withDelay)
        _collapseSequence.AppendInterval(_collapseDelay);
    _collapseSequence.Append(engine::Tweens::Scale(Owner(), 0.0f, _collapseDuration));
    // The end of the shrink is what decommissions the cloud; the controller has let go of it by
    // then.
    _collapseSequence.AppendCallback(this, [this] { Decommission(); });
}

void ThunderCloud::Decommission() {
    if (!BeginDecommission())
        return;
    _isCollapsing = false;
    // Decommissioning can come before the shrink has finished. A sequence left running would go on
    // scaling the object and decommission it during its next use.
    _collapseSequence.Kill();
    engine::Tweens::Kill(&Owner());
    foundation::UpdateSystemExt::StopUpdate(this);
    Owner().SetActive(false);
    if (foundation::LoopSoundPlayer* sound = _loopSound.TryGet())
        sound->Pause();
    // The object is reused, so the pet and the activated flag must not carry over: the next cloud
    // would heal an old pet and refuse to activate.
    PlayerPet.Reset();
    _isActivated = false;
    FinishDecommission();
}

// ThunderCloudController ---------------------------------------------------------------------------------------

void ThunderCloudController::Describe(engine::Fields& fields) {
    fields.Optional("playerMover", _playerMover);
    fields.Required("cloudPrefab", _cloudPrefab);
    fields.Optional("offsetZ", _offsetZ);
    fields.Optional("offsetY", _offsetY);
    fields.Optional("cloudReduceSpeed", _cloudReduceSpeed);
    fields.Optional("petSpawner", _petSpawner);
    fields.Required("powerReduceDelay", _powerReduceDelay);
    fields.Check(_powerReduceDelay >= 0, "powerReduceDelay cannot be negative");
}

void ThunderCloudController::OnCreate() {
    foundation::Hub::AddThunderCloudPower.Subscribe(this, [this](float power) { AddPower(power); });
    // The cleanup gives the cloud back to its pool: this controller lets go of it with its power, so that the next
    // cloud starts from nothing and collapses as it should.
    foundation::Hub::Cleanup.Subscribe(this, [this] {
        _cloud.Return();
        _hasCloud = false;
        _cloudPower = kNoPower;
    });
}

// Choosing a direction counts as riding too, so the cloud collapses before the player has set off.
bool ThunderCloudController::PlayerIsRiding() const {
    const PlayerMover* mover = _playerMover.TryGet();
    return mover && (mover->IsMoving() || mover->IsCheckingDirection());
}

void ThunderCloudController::AddPower(float power) {
    // A charge sent while riding is dropped whole: it adds no power and does not put off the
    // decay.
    if (PlayerIsRiding())
        return;
    _powerAddTime = engine::Time::GameTime();
    SetPower(_cloudPower + power);
}

void ThunderCloudController::ReduceCloudPower(float power) {
    SetPower(_cloudPower - power);
}

void ThunderCloudController::OnUpdate() {
    if (!_hasCloud)
        return;
    if (!_cloud) {
        // Given back behind the controller's back (its lifetime in the registry): start again from nothing.
        _hasCloud = false;
        _cloudPower = kNoPower;
        return;
    }
    // Checked before the decay, so a ride ends the cloud by collapse and not by fading.
    if (PlayerIsRiding()) {
        CollapseCloud();
        return;
    }
    // Decay waits until the delay has passed since the last accepted charge. At the default speed
    // of 0.3 per second, a full cloud then fades in about 3.3 seconds.
    if (engine::Time::GameTime() >= _powerAddTime + _powerReduceDelay)
        SetPower(_cloudPower - _cloudReduceSpeed * engine::Time::DeltaTime());
}

// The one place where power changes the cloud. Creation comes before the resize, so a new cloud
// gets its size in the same call, and a removed one is skipped because Cloud() is then null. From
// 0.98, a charge of 0.05 stores 1, sets size 1.03 and activates. Falling below full later shrinks
// the cloud but does not stop its strikes.
void ThunderCloudController::SetPower(float power) {
    _cloudPower = std::clamp(power, kNoPower, kFullPower);
    if (_cloudPower > kNoPower && !_hasCloud)
        CreateCloud();
    else if (_cloudPower <= kNoPower && _hasCloud)
        RemoveCloud();
    if (ThunderCloud* cloud = Cloud()) {
        // The requested power, not the clamped one: a full cloud still being charged swells a little more.
        cloud->SetSize(power);
        if (power >= kFullPower)
            cloud->Activate();
    }
}

void ThunderCloudController::CreateCloud() {
    auto& cloud = foundation::PoolingExt::Pool<ThunderCloud>(*_cloudPrefab);
    _cloud.Hold(cloud);
    // The pet is looked up once, when the cloud is made, and stays with that cloud until it is
    // decommissioned.
    if (world::IPlayerPetSource* pets = _petSpawner.TryGet(); pets && pets->PetIsSpawned())
        cloud.PlayerPet = pets->HealablePet();
    const engine::Vec3 forward = Owner().Forward();
    // Only the horizontal part of the facing is used, so looking up or down does not change the
    // height. Facing along z with the default offsets puts the cloud 5 ahead and 3 up.
    cloud.Owner().SetPosition(Owner().Position() + engine::Vec3(forward.x * _offsetZ, _offsetY, forward.z * _offsetZ));
    _hasCloud = true;
}

void ThunderCloudController::RemoveCloud() {
    _cloud.Return();
    _hasCloud = false;
}

// The lease is forgotten, not returned, because a return would cut the shrink short. The flag must
// be cleared before SetPower, which would otherwise take its RemoveCloud branch for a power of 0.
void ThunderCloudController::CollapseCloud() {
    if (ThunderCloud* cloud = _cloud.Get())
        cloud->Collapse(true);
    _cloud.Forget();
    _hasCloud = false;
    SetPower(kNoPower);
}

// ThunderCloudsHand --------------------------------------------------------------------------------------------

void ThunderCloudsHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("animator", _animator);
    fields.Optional("fx", _fx);
}

void ThunderCloudsHand::SetAttacking(bool state) {
    if (engine::SceneObject* fx = _fx.TryGet())
        fx->SetActive(state);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, state);
}

void ThunderCloudsHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    if (engine::SceneObject* fx = _fx.TryGet())
        fx->SetActive(false);
}

void ThunderCloudsHand::StartAiming(Aim&) {
    SetAttacking(true);
}

void ThunderCloudsHand::EndAiming(Aim&) {
    SetAttacking(false);
}

// The charge is a rate times the frame time: an expand speed of 0.5 fills an empty cloud in about
// two seconds of steady aiming.
void ThunderCloudsHand::TakeAim(Aim&, float) {
    // The engine's frame time, not the pass's delta: the charge follows the frames the side was held.
    foundation::Hub::AddThunderCloudPower.Publish(_config->CloudExpandSpeed() * engine::Time::DeltaTime());
}

void ThunderCloudsHand::SimulateBeam(Aim&, engine::Vec3&, engine::Vec3&) {
    throw std::logic_error("ThunderCloudsHand:: charges a cloud, not a beam: it cannot simulate one");
}

}  // namespace gameplay
