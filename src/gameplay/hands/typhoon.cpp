/*
 * Sends pooled whirlwinds across the field that damage, push and heal what they pass over. The
 * hand publishes a spawn request on each aiming pass; the controller lets one through per delay
 * and launches a batch, plus one aimed at a living boss and one at a stunned pet. Each typhoon
 * then runs by itself: fixed steps move it and apply its effects, while frame updates count down
 * its lifetime and decommission it.
 */
#include "gameplay/hands/typhoon.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system_ext.h"
#include "foundation/util/referencing_utility.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/level_logic.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

// Typhoon ------------------------------------------------------------------------------------------------------

void Typhoon::Describe(engine::Fields& fields) {
    fields.Optional("radius", _radius);
    fields.Optional("height", _height);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("puppetFlyForce", _puppetFlyForce);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("flyForce", _flyForce);
    fields.Optional("torque", _torque);
    fields.Optional("condition", _condition);
    fields.Check(_radius > 0 && _height >= 0, "a typhoon needs a positive radius and a height of at least 0");
}

void Typhoon::OnCreate() {
    // Spawn does not set the condition, so this copy from the described value serves every reuse
    // of the object.
    Condition = _condition;
}

void Typhoon::SetDirection(const engine::Vec3& direction) {
    // Height is dropped before normalizing, so a typhoon keeps its level even when its target is
    // higher or lower: (3, 5, 4) becomes (0.6, 0, 0.8). A target straight above or below leaves no
    // direction, and the old facing stays.
    _direction = engine::math::Normalized(engine::Vec3(direction.x, 0, direction.z));
    if (_direction != engine::Vec3(0))
        Owner().SetForward(_direction);
}

void Typhoon::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
    foundation::UpdateSystemExt::StartFixedUpdate(this);
}

void Typhoon::Decommission() {
    if (!BeginDecommission())
        return;
    foundation::UpdateSystemExt::StopFixedUpdate(this);
    Owner().SetActive(false);
    FinishDecommission();
}

// Covers an object that is switched off without going through Decommission, which would otherwise
// stay registered for fixed steps.
void Typhoon::OnDisable() {
    foundation::UpdateSystemExt::StopFixedUpdate(this);
}

void Typhoon::OnUpdate() {
    if (!IsCommissioned())
        return;
    Lifetime -= engine::Time::DeltaTime();
    if (Lifetime <= 0)
        Decommission();
}

void Typhoon::OnSystemFixedUpdate(float deltaTime) {
    if (!IsCommissioned())
        return;
    // The direction is in world space and the object has been turned to face it, so moving in
    // local space would apply the turn twice.
    Owner().Translate(_direction * Speed * deltaTime, engine::Space::World);
    CheckOverlaps(deltaTime);
}

// Damage and healing are rates, scaled by the step, and the list of damaged pools lasts for one
// step. With a damage of 30 and a step of 0.02, a pool loses 0.6 per step, however many of its
// colliders are inside.
void Typhoon::CheckOverlaps(float deltaTime) {
    const engine::Vec3 bottom = Position();
    const int count =
        engine::Physics::OverlapCapsuleNonAlloc(bottom, bottom + engine::Vec3(0, _height, 0), _radius, _buffer, Layers);
    _damagedTargets.clear();
    for (int i = 0; i < count; ++i) {
        // Kept as a reference to the buffer entry so that it can be resolved again before the
        // push: the damage in between may have removed the collider.
        const engine::Ref<engine::Collider>& entry = _buffer[static_cast<size_t>(i)];
        engine::Collider* collider = entry.TryGet();
        if (!collider)
            continue;
        auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(*collider);
        // A collider that leads to no damageable is left alone entirely, so loose bodies are not
        // pushed either.
        if (!target)
            continue;
        // Pets leave the loop here: they are healed, but neither damaged nor pushed.
        if (target->Type() == foundation::TargetType::Pet) {
            target->Heal(PetHealPower * deltaTime);
            continue;
        }
        const engine::ObjectHandle pool = target->HealthTarget().Handle();
        if (std::find(_damagedTargets.begin(), _damagedTargets.end(), pool) == _damagedTargets.end()) {
            _damagedTargets.push_back(pool);
            // The damage goes with the condition's element; the pushes carry the typhoon's own.
            target->TakeDamage(Damage * deltaTime, Condition.Element);
            target->ApplyCondition(Condition);
        }
        // Every overlapped collider is pushed, also when its pool was already damaged in this step.
        if (engine::Collider* left = entry.TryGet())
            Push(*left);
    }
}

// An enemy bone is pushed through its muscle and any other collider through its rigidbody. The
// bone branch returns even when both puppet forces are 0, so a bone does not fall through to the
// plain body forces.
void Typhoon::Push(engine::Collider& collider) {
    if (auto* bone = collider.Owner().GetComponent<world::EnemyBone>()) {
        if (_puppetPushForce == 0 && _puppetFlyForce == 0)
            return;
        bone->HitMuscle(_direction * _puppetPushForce + engine::math::kUp * _puppetFlyForce, bone->Position(), Element);
        return;
    }
    engine::Rigidbody* body = collider.Owner().GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->AddForce(_direction * _pushForce + engine::math::kUp * _flyForce);
    // The direction's x and z change places in the turning force.
    if (_torque > 0)
        body->AddTorque(engine::Vec3(_direction.z, _direction.y, _direction.x) * _torque);
}

// TyphoonController --------------------------------------------------------------------------------------------

void TyphoonController::Describe(engine::Fields& fields) {
    fields.Required("handConfig", _handConfig);
    fields.Required("typhoonPrefab", _typhoonPrefab);
    fields.Optional("spawnDelay", _spawnDelay);
    fields.Optional("countInBatch", _countInBatch);
    fields.Optional("offsetX", _offsetX);
    fields.Optional("radiusX", _radiusX);
    fields.Optional("offsetZ", _offsetZ);
    fields.Optional("radiusZ", _radiusZ);
    _layers.Describe(fields, "layers", true);
    fields.Optional("lifetime", _lifetime);
    fields.Optional("speed", _speed);
    fields.Optional("damage", _damage);
    fields.Optional("element", _element);
    fields.Optional("petSpawner", _petSpawner);
    // A batch of 0 is allowed; the typhoons for the boss and the pet are still sent.
    fields.Check(_countInBatch >= 0, "countInBatch cannot be negative");
    fields.Check(_radiusX >= 0 && _radiusZ >= 0, "a spread cannot be negative");
}

void TyphoonController::OnCreate() {
    foundation::Hub::TrySpawnTyphoon.Subscribe(this, [this] { TrySpawn(); });
}

// Requests arrive far more often than typhoons should, so the delay sets the real rate: after a
// spawn at time 10 with a delay of 2, requests are ignored until 12. The time is stored before
// spawning and covers the whole batch, boss and pet included.
void TyphoonController::TrySpawn() {
    const double now = engine::Time::GameTime();
    if (now < _lastSpawnTime + _spawnDelay)
        return;
    _lastSpawnTime = now;
    // Origins are measured along the controller's forward, so with a positive offsetZ the typhoons
    // start ahead and run back towards it.
    const engine::Vec3 towardsPlayer = -Owner().Forward();
    for (int32_t i = 0; i < _countInBatch; ++i)
        Spawn(RandomOrigin(), towardsPlayer);
    // Between levels there is no boss to run at.
    if (LevelLogic* level = CurrentLevel(); level && level->HasBoss()) {
        world::Enemy* boss = level->Boss().TryGet();
        if (boss && boss->IsAlive()) {
            // The origin is random, so it is kept in a local: the direction must be taken from the
            // same point the typhoon starts at.
            const engine::Vec3 origin = RandomOrigin();
            Spawn(origin, boss->Body().MiddleSpine().Position() - origin);
        }
    }
    // A pet draws a typhoon of its own only while stunned, as the typhoon's touch heals it.
    if (world::IPlayerPetSource* pets = _petSpawner.TryGet(); pets && pets->PetIsSpawned() && pets->PetIsStunned()) {
        const engine::Vec3 origin = RandomOrigin();
        Spawn(origin, pets->PetPosition() - origin);
    }
}

// The spread lies around the offsets, along the controller's own axes: an offsetZ of 20 with a
// radiusZ of 5 gives a start between 15 and 25 ahead.
engine::Vec3 TyphoonController::RandomOrigin() const {
    const float dz = engine::Random::Range(-_radiusZ, _radiusZ);
    const float dx = engine::Random::Range(-_radiusX, _radiusX);
    const engine::SceneObject& self = Owner();
    return self.Position() + self.Forward() * (_offsetZ + dz) + self.Right() * (_offsetX + dx);
}

// A pooled typhoon still holds the values of its last run, so they are all written again here. The
// lifetime matters most: an expired one is at or below 0 and would end the new typhoon on its next
// frame.
void TyphoonController::Spawn(const engine::Vec3& origin, const engine::Vec3& direction) {
    auto& typhoon = foundation::PoolingExt::Pool<Typhoon>(*_typhoonPrefab);
    typhoon.SetPosition(origin);
    typhoon.SetDirection(direction);
    typhoon.Lifetime = _lifetime;
    typhoon.Speed = _speed;
    typhoon.Damage = _damage;
    typhoon.Layers = _layers.Mask(*this);
    typhoon.Element = _element;
    // The heal power comes from the hand's config, while speed, damage, lifetime and element are
    // the controller's own.
    typhoon.PetHealPower = _handConfig->PetHealPower();
}

// TyphoonHand --------------------------------------------------------------------------------------------------

void TyphoonHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("animator", _animator);
    fields.Optional("fx", _fx);
    fields.Optional("soundPlayer", _soundPlayer);
}

void TyphoonHand::ToggleFX(bool state) {
    if (engine::SceneObject* fx = _fx.TryGet())
        fx->SetActive(state);
}

// Resetting turns off the effect object as well, so a hand reset in the middle of aiming does not
// keep it showing.
void TyphoonHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    ToggleFX(false);
}

void TyphoonHand::StartAiming(Aim&) {
    ToggleFX(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, true);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->Play(1);
}

// Undoes StartAiming step by step, except that the sound is paused smoothly. Typhoons already sent
// are not affected.
void TyphoonHand::EndAiming(Aim&) {
    ToggleFX(false);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, false);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->SmoothPause();
}

// The time step is ignored: a request carries no amount, and the controller's delay decides
// whether it spawns anything.
void TyphoonHand::TakeAim(Aim&, float) {
    foundation::Hub::TrySpawnTyphoon.Publish();
}

void TyphoonHand::SimulateBeam(Aim&, engine::Vec3&, engine::Vec3&) {
    throw std::logic_error("TyphoonHand:: sends typhoons, not a beam: it cannot simulate one");
}

}  // namespace gameplay
