/*
 * Sends a ray from the hand's origin towards the aim target through a main beam module. While two
 * hands are merged, that ray is cut at the crossing point and a second module carries the
 * remaining reach on along the shared direction. OnHandCreated configures the modules before any
 * aiming, and TakeAim stores the frame's delta time ahead of processing them. The element hands at
 * the end turn an enemy hit into a dose of their own power, except the last one, which tests the
 * enemy's health instead.
 */
#include "gameplay/hands/beam_hand.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy.h"

namespace gameplay {

namespace {
engine::Vec3 DirectionOrZero(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 along = to - from;
    const float length = glm::length(along);
    // Points that nearly coincide give a zero vector, as dividing by a length close to zero would
    // yield huge or NaN components. Callers then get a ray whose end is its origin.
    return length > RayBeamModule::kMinDirectionLength ? along / length : engine::Vec3(0);
}
}  // namespace

void BeamHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("animator", _animator);
    fields.Required("mainBeamModule", _mainBeamModule);
    fields.Required("rayOrigin", _rayOrigin);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("isSyncCompatible", _isSyncCompatible);
    fields.Optional("syncBeamModule", _syncBeamModule);
    fields.Optional("spawnHazards", _spawnHazards);
    fields.Optional("hazardSpawnModule", _hazardSpawnModule);
    fields.Optional("soundPlayer", _soundPlayer);
    fields.Check(_maxDistance > 0, "maxDistance must be positive");
    // TakeAim, the synchronization methods and the reset use the second module after testing only
    // the flag, so the two must be set together.
    fields.Check(!_isSyncCompatible || static_cast<bool>(_syncBeamModule),
                 "a sync-compatible hand needs a syncBeamModule");
    fields.Check(!_spawnHazards || static_cast<bool>(_hazardSpawnModule), "spawnHazards needs a hazardSpawnModule");
}

void BeamHand::OnHandCreated() {
    _mainBeamModule->Configure(*_config, false);
    // Hits of both modules go to the same spawner, so a merged ray can leave hazards beyond the
    // crossing too.
    if (_spawnHazards)
        _mainBeamModule->Hit.Subscribe(this, [this](const engine::RaycastHit& hit) { SpawnHazard(hit); });
    if (!_isSyncCompatible)
        return;
    _syncBeamModule->Configure(*_config, true);
    if (_spawnHazards)
        _syncBeamModule->Hit.Subscribe(this, [this](const engine::RaycastHit& hit) { SpawnHazard(hit); });
}

void BeamHand::SpawnHazard(const engine::RaycastHit& hit) {
    if (HazardSpawnModule* spawner = _hazardSpawnModule.TryGet())
        spawner->Process(hit);
}

engine::Vec3 BeamHand::RayOrigin() const {
    return _rayOrigin->Position();
}

void BeamHand::StartAiming(Aim&) {
    _mainBeamModule->ToggleFX(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, true);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->Play(1);
}

void BeamHand::EndAiming(Aim&) {
    _mainBeamModule->ToggleFX(false);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, false);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->SmoothPause();
}

void BeamHand::TakeAim(Aim& aim, float deltaTime) {
    _deltaTime = deltaTime;
    const engine::Vec3 origin = RayOrigin();
    const engine::Vec3 target = aim.TargetPosition();
    // Being asked to merge is not enough: a hand without the ability still sends its whole reach
    // through the main module.
    if (!IsSynchronized || !_isSyncCompatible) {
        _mainBeamModule->Process(origin, target, _maxDistance, deltaTime);
        return;
    }
    const float toCrossing = glm::distance(origin, SyncPoint);
    const engine::Vec3 along = DirectionOrZero(origin, target);
    // The end point is still the aim target, or the origin when the two nearly coincide; it is the
    // toCrossing limit that cuts the ray short.
    _mainBeamModule->Process(origin, origin + along * glm::distance(origin, target), toCrossing, deltaTime);
    // A crossing beyond the beam's reach leaves nothing for the merged ray.
    const float rest = std::max(_maxDistance - toCrossing, 0.0f);
    // SyncDirection is taken to be of unit length, since rest serves as both the multiplier and
    // the limit. With a _maxDistance of 20 and a crossing 8 away, the merged ray runs 12 further;
    // with a crossing 25 away, rest is 0 and it starts and ends at SyncPoint.
    _syncBeamModule->Process(SyncPoint, SyncPoint + rest * SyncDirection, rest, engine::Time::DeltaTime());
}

void BeamHand::StartSynchronization() {
    AimHand::StartSynchronization();
    // A hand that cannot merge keeps its whole beam and shows no merged one, whoever asks it to merge.
    if (!_isSyncCompatible)
        return;
    _syncBeamModule->ToggleFX(true);
    // The main ray now stops where the merged one takes over, so its end effect is switched off
    // until EndSynchronization turns it back on.
    _mainBeamModule->ToggleFXEnd(false);
}

void BeamHand::EndSynchronization() {
    AimHand::EndSynchronization();
    if (!_isSyncCompatible)
        return;
    _syncBeamModule->ToggleFX(false);
    _mainBeamModule->ToggleFXEnd(true);
}

void BeamHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    _mainBeamModule->ToggleFX(false);
    if (_isSyncCompatible)
        _syncBeamModule->ToggleFX(false);
}

void BeamHand::SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) {
    const engine::Vec3 origin = RayOrigin();
    const engine::Vec3 along = DirectionOrZero(origin, aim.TargetPosition());
    // The simulated line runs on past the target to the full _maxDistance, and a merge does not
    // shorten it.
    _mainBeamModule->Simulate(origin, origin + along * _maxDistance, _maxDistance, start, end);
}

// Element hands ------------------------------------------------------------------------------------------------

void IceHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    // The ref may no longer resolve to an enemy, in which case the hit is dropped. Otherwise the
    // dose is the rate times the frame's time: 30 per second over 0.02 s is 0.6, so the power
    // gained per second does not hang on the frame rate.
    if (world::Enemy* target = enemy.TryGet())
        target->AddIcePower(ElementConfig().IcePerSecond() * DeltaTime(), Config().Element());
}

void MeltHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    if (world::Enemy* target = enemy.TryGet())
        target->AddMeltPower(ElementConfig().MeltPerSecond() * DeltaTime(), Config().Element());
}

void MetalLiquidHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    if (world::Enemy* target = enemy.TryGet())
        target->AddMetallicPower(ElementConfig().MetalPerSecond() * DeltaTime(), Config().Element());
}

void GlassHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    if (world::Enemy* target = enemy.TryGet())
        target->AddGlassPower(ElementConfig().GlassPerSecond() * DeltaTime(), Config().Element());
}

void ForestHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    // The expansion speed plays the part of the per-second rate here, as it does for
    // BlackHoleHand.
    if (world::Enemy* target = enemy.TryGet())
        target->AddVinesPower(ElementConfig().VinesExpandSpeed() * DeltaTime(), Config().Element());
}

void BlackHoleHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    if (world::Enemy* target = enemy.TryGet())
        target->AddBlackHolePower(ElementConfig().BlackHoleExpandSpeed() * DeltaTime(), Config().Element());
}

void DarkHand::OnEnemyHit(const engine::Ref<world::Enemy>& enemy) {
    world::Enemy* target = enemy.TryGet();
    // No power builds up here, so delta time plays no part: a single hit is enough once the health
    // share is low. With a HealthToDissolve of 0.2, an enemy at 50 of 200 (0.25) is untouched and
    // one at 30 (0.15) dissolves.
    if (target && target->CurrentHealth() / target->MaxHealth() <= ElementConfig().HealthToDissolve())
        target->Dissolve(Config().Element());
}

}  // namespace gameplay
