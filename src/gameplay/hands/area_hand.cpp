/*
 * Drives a wide blast through a main beam module and, while two hands are merged, a second one
 * that starts at the crossing point. OnHandCreated configures the modules and subscribes the hit
 * rules, then each TakeAim stores the frame's delta time and processes the modules. The two air
 * forms add their own rule for enemies hit: one wraps a weakened enemy in a pooled bubble, the
 * other adds pump power until the enemy flies. The bubble then follows its enemy in the fixed
 * update and retires itself when the enemy is gone.
 */
#include "gameplay/hands/area_hand.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

namespace {
/// A spin about the robot's own axes: always about x, by a random share about y and z.
engine::Vec3 RandomSpin(float speed) {
    // The fixed 1 on x keeps the spin from being zero at any nonzero speed, whatever the random
    // shares are.
    return engine::Vec3(1, engine::Random::Value(), engine::Random::Value()) * speed;
}
}  // namespace

// AreaHand -----------------------------------------------------------------------------------------------------

void AreaHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("animator", _animator);
    fields.Required("mainBeamModule", _mainBeamModule);
    fields.Optional("syncBeamModule", _syncBeamModule);
    fields.Optional("isSyncCompatible", _isSyncCompatible);
    fields.Optional("spawnHazards", _spawnHazards);
    fields.Optional("hazardSpawnModule", _hazardSpawnModule);
    fields.Optional("soundPlayer", _soundPlayer);
    // The methods below dereference _syncBeamModule after testing only _isSyncCompatible, so the
    // flag must not be set without the module.
    fields.Check(!_isSyncCompatible || static_cast<bool>(_syncBeamModule),
                 "a sync-compatible hand needs a syncBeamModule");
    fields.Check(!_spawnHazards || static_cast<bool>(_hazardSpawnModule), "spawnHazards needs a hazardSpawnModule");
}

void AreaHand::OnHandCreated() {
    _mainBeamModule->Configure(*_config, false);
    if (_spawnHazards)
        _mainBeamModule->Hit.Subscribe(this, [this](const engine::RaycastHit& hit) { SpawnHazard(hit); });
    if (!_isSyncCompatible)
        return;
    _syncBeamModule->Configure(*_config, true);
    if (_spawnHazards)
        _syncBeamModule->Hit.Subscribe(this, [this](const engine::RaycastHit& hit) { SpawnHazard(hit); });
}

void AreaHand::SpawnHazard(const engine::RaycastHit& hit) {
    if (HazardSpawnModule* spawner = _hazardSpawnModule.TryGet())
        spawner->Process(hit);
}

void AreaHand::StartAiming(Aim&) {
    // Only the main module is switched here; the merged blast's effects follow
    // StartSynchronization and EndSynchronization.
    _mainBeamModule->ToggleFX(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, true);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->Play(1);
}

void AreaHand::EndAiming(Aim&) {
    _mainBeamModule->ToggleFX(false);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, false);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->SmoothPause();
}

void AreaHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    _mainBeamModule->ToggleFX(false);
    if (_isSyncCompatible)
        _syncBeamModule->ToggleFX(false);
}

void AreaHand::StartSynchronization() {
    // The base class is told of the merge even when this hand has no blast to merge; TakeAim then
    // tests both conditions.
    AimHand::StartSynchronization();
    if (_isSyncCompatible)
        _syncBeamModule->ToggleFX(true);
}

void AreaHand::EndSynchronization() {
    AimHand::EndSynchronization();
    if (_isSyncCompatible)
        _syncBeamModule->ToggleFX(false);
}

void AreaHand::TakeAim(Aim&, float deltaTime) {
    // The aim point itself is not used: the blast goes along the hand's forward axis, which the controller has
    // turned towards the aim.
    _deltaTime = deltaTime;
    AreaBeamModule& main = *_mainBeamModule;
    if (!IsSynchronized || !_isSyncCompatible) {
        // A merged frame leaves the blast cut to the crossing distance, so the full reach is set
        // again before an unmerged one.
        main.SetMaxDistance(main.MaxDistance());
        main.Process(deltaTime);
        return;
    }
    // The reach is shared between the two blasts, which relies on MaxDistance() still giving the
    // full reach after SetMaxDistance. With a reach of 10 and a crossing 4 away, the main blast
    // gets 4 and the merged one 6; with a crossing 12 away, the merged one gets max(-2, 0) = 0.
    const float toCrossing = glm::distance(main.StartPosition(), SyncPoint);
    main.SetMaxDistance(toCrossing);
    main.Process(deltaTime);
    AreaBeamModule& sync = *_syncBeamModule;
    sync.Direct(SyncPoint, SyncDirection);
    // A crossing beyond the blast's reach leaves nothing for the merged blast.
    sync.SetMaxDistance(std::max(main.MaxDistance() - toCrossing, 0.0f));
    sync.Process(engine::Time::DeltaTime());
}

void AreaHand::SimulateBeam(Aim&, engine::Vec3& start, engine::Vec3& end) {
    // The line is given at full reach: neither obstacles nor a crossing shorten it here.
    start = _mainBeamModule->StartPosition();
    end = start + _mainBeamModule->Direction() * _mainBeamModule->MaxDistance();
}

// AirBubble ----------------------------------------------------------------------------------------------------

void AirBubble::Describe(engine::Fields& fields) {
    fields.Optional("centerOffset", _centerOffset);
    fields.Optional("sound", _sound);
}

void AirBubble::Commission() {
    if (!BeginCommission())
        return;
    // Enfold multiplies the scale, so the starting one is kept for Decommission to put back.
    // Without that, a reused bubble would grow: scale 1 around an enemy of scale 2 becomes 2, and
    // the next such enemy would make it 4.
    _originalScale = Owner().LocalScale();
    Owner().SetActive(true);
}

void AirBubble::Decommission() {
    if (!BeginDecommission())
        return;
    // Updates stop and the enemy is dropped before the bubble is switched off; FinishDecommission
    // comes last, when nothing of this use is left on it.
    foundation::UpdateSystem::StopFixedUpdate(*this);
    _enemy.Reset();
    Owner().SetLocalScale(_originalScale);
    Owner().SetActive(false);
    FinishDecommission();
}

void AirBubble::OnDisable() {
    // A bubble can be disabled without going through Decommission, so its updates are stopped here
    // as well.
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

void AirBubble::Enfold(world::Enemy& enemy) {
    _enemy = engine::Ref<world::Enemy>(&enemy);
    Owner().SetPosition(enemy.Body().MiddleSpine().Position());
    // Commission must have run before this, since it records the scale that is multiplied here.
    Owner().SetLocalScale(Owner().LocalScale() * enemy.Owner().LocalScale());
    if (foundation::AudioEvent* sound = _sound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, Owner().Position());
    foundation::UpdateSystem::StartFixedUpdate(*this);
}

void AirBubble::OnSystemFixedUpdate(float) {
    world::Enemy* enemy = _enemy.TryGet();
    // An enemy that was destroyed or merely switched off ends the bubble, so it does not hang in
    // the air or follow an inactive object.
    if (!enemy || !enemy->Owner().IsActiveInHierarchy()) {
        Decommission();
        return;
    }
    const world::EnemyBone& spine = enemy->Body().MiddleSpine();
    // Only the y part of the offset is used, along the spine's own up axis, so it turns with a
    // tumbling enemy. The default 0.5 puts the bubble half a unit below an upright spine and half
    // a unit above one that is upside down.
    Owner().SetPosition(spine.Position() - spine.Up() * _centerOffset.y);
}

// AirHand ------------------------------------------------------------------------------------------------------

void AirHand::Describe(engine::Fields& fields) {
    AreaHand::Describe(fields);
    fields.Required("bubblePrefab", _bubblePrefab);
    const foundation::AreaHandConfig* config = ConfigIfSet();
    // An unset config passes this check, being a matter for the Required field in AreaHand. A set
    // one must have the right type, because AirConfig casts by reference and a mismatch would
    // throw std::bad_cast there.
    fields.Check(!config || dynamic_cast<const foundation::AirHandConfig*>(config), "config must be an AirHandConfig");
}

const foundation::AirHandConfig& AirHand::AirConfig() const {
    return dynamic_cast<const foundation::AirHandConfig&>(Config());
}

void AirHand::OnHandCreated() {
    AreaHand::OnHandCreated();
    OnEveryEnemyHit([this](const engine::Ref<world::Enemy>& enemy) { OnEnemyHit(enemy); });
}

void AirHand::OnEnemyHit(const engine::Ref<world::Enemy>& hit) {
    world::Enemy* enemy = hit.TryGet();
    if (!enemy)
        return;
    // Health is compared as a share of the maximum: with a HealthToBubble of 0.3, an enemy at 40
    // of 100 is left alone and one at 25 is wrapped.
    const foundation::AirHandConfig& config = AirConfig();
    // Robots deaf to air, shielded, frozen or already wrapped stay as they are; bosses are kept out by their
    // ignored elements.
    if (enemy->CurrentHealth() / enemy->MaxHealth() > config.HealthToBubble() ||
        enemy->IsIgnoredElement(config.Element()) || enemy->IsInvulnerable().Value() || enemy->IsFrozen() ||
        enemy->IsBubbled())
        return;
    auto& bubble = foundation::PoolingExt::Pool<AirBubble>(*_bubblePrefab);
    bubble.Enfold(*enemy);
    // The mark makes the IsBubbled test above turn away later hits, so a blast that stays on the
    // enemy does not add a bubble or restart the delayed kill every frame.
    enemy->SetBubbled(true);
    enemy->Body().ToggleGravity(false);
    enemy->Stun();
    enemy->KillWithDelay(config.DelayBeforeKill());
    enemy->Fly(engine::math::kUp * config.AscentSpeed(), RandomSpin(config.RotationSpeed()));
}

// PumpHand -----------------------------------------------------------------------------------------------------

void PumpHand::Describe(engine::Fields& fields) {
    AreaHand::Describe(fields);
    const foundation::AreaHandConfig* config = ConfigIfSet();
    fields.Check(!config || dynamic_cast<const foundation::PumpHandConfig*>(config), "config must be a PumpHandConfig");
}

const foundation::PumpHandConfig& PumpHand::PumpConfig() const {
    return dynamic_cast<const foundation::PumpHandConfig&>(Config());
}

void PumpHand::OnHandCreated() {
    AreaHand::OnHandCreated();
    OnEveryEnemyHit([this](const engine::Ref<world::Enemy>& enemy) { OnEnemyHit(enemy); });
}

void PumpHand::TakeAim(Aim& aim, float deltaTime) {
    // Cleared before the modules run; left full, the list would stop an enemy from being pumped
    // again on later frames.
    _pumpedEnemies.clear();
    AreaHand::TakeAim(aim, deltaTime);
}

void PumpHand::OnEnemyHit(const engine::Ref<world::Enemy>& hit) {
    world::Enemy* enemy = hit.TryGet();
    // An enemy already in flight is skipped, so the kill and the launch below are not ordered
    // again while the blast still touches it.
    if (!enemy || enemy->IsFlying() ||
        std::find(_pumpedEnemies.begin(), _pumpedEnemies.end(), hit) != _pumpedEnemies.end())
        return;
    _pumpedEnemies.push_back(hit);
    const foundation::PumpHandConfig& config = PumpConfig();
    // The dose is a rate times the frame's time, which keeps the build-up independent of frame
    // rate: 2 per second over a 0.02 s frame is 0.04.
    enemy->AddPumpPower(config.InflationPerSecond() * DeltaTime(), config.Element());
    // A frozen enemy stays down even with enough pump power. The test runs again on each later
    // hit, so it can take off once it has thawed.
    if (enemy->PumpPower() < config.InflationToFly() || enemy->IsFrozen())
        return;
    enemy->KillWithDelay(config.KillDelay());
    enemy->Fly(engine::math::kUp * config.FlyAscentSpeed(), RandomSpin(config.FlyRotationSpeed()));
}

}  // namespace gameplay
