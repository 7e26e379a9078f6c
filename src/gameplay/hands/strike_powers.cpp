/*
 * Strikes an area in two halves joined by Hub events. A hand answers a tap with its attack
 * animation and publishes the event at the shot moment; the matching controller hears it, detects
 * the colliders in the area, and pushes and then damages each one. Hand and controller keep
 * separate reload clocks. The force vectors and the lists of enemies and targets already hit are
 * set up by Strike and shared by the steps below it, so they must be ready before the first OnHit.
 */
#include "gameplay/hands/strike_powers.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/util/referencing_utility.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

namespace {

// Compares handles, so the lists can remember objects without holding on to them.
bool Contains(const std::vector<engine::ObjectHandle>& list, engine::ObjectHandle handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

void PlayParticles(const engine::Ref<engine::ParticleSystem>& particles) {
    if (engine::ParticleSystem* system = particles.TryGet())
        system->Play();
}

}  // namespace

// Hands --------------------------------------------------------------------------------------------------------

void StrikeHand::DescribeStrike(engine::Fields& fields) {
    fields.Optional("animator", _animator);
    fields.Required("shootEvents", _shootEvents);
}

void StrikeHand::OnCreate() {
    _shootEvents->ShootEvent.Subscribe(this, [this] {
        // Stored at the shot moment, so the wait in Tap is counted from the strike itself and not
        // from the tap that began it.
        _lastThrowTime = engine::Time::GameTime();
        Strike();
    });
}

void StrikeHand::Tap(const engine::Ray&) {
    // With a reload of 3 s and a strike at 10, a tap at 12.9 is ignored and one at 13 is accepted.
    // Refuses lets a kind of hand add its own ground for ignoring the tap.
    if (engine::Time::GameTime() < _lastThrowTime + ReloadDuration() || Refuses())
        return;
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetTrigger(kAttackTrigger);
}

void EarthquakeHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    DescribeStrike(fields);
    fields.Optional("particles", _particles);
}

bool EarthquakeHand::Refuses() const {
    // The ground cannot be shaken under a rider. Without a player (the hand yard) nobody rides.
    const PlayerController* player = PlayerController::Instance().TryGet();
    return player && player->IsMoving();
}

void EarthquakeHand::Strike() {
    PlayParticles(_particles);
    // The hand does no damage itself: an EarthquakeController subscribed to this event does the
    // work. Without one the animation and particles still play.
    foundation::Hub::MakeEarthquake.Publish();
}

void ForceHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    DescribeStrike(fields);
}

void ForceHand::Strike() {
    foundation::Hub::ThrowAirBlast.Publish();
}

// Controllers --------------------------------------------------------------------------------------------------

void StrikeController::DescribeStrike(engine::Fields& fields) {
    fields.Required("detector", _detector);
    fields.Optional("particles", _particles);
    fields.Optional("sound", _sound);
    fields.Method("OnHit", this, &StrikeController::OnHit);
}

void StrikeController::Strike() {
    const double now = engine::Time::GameTime();
    // The event can come from any publisher, so the controller checks its own clock as well as the
    // hand's.
    if (now < _lastThrowTime + ReloadDuration())
        return;
    PlayParticles(_particles);
    if (foundation::AudioEvent* sound = _sound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, Owner().Position());
    _lastThrowTime = now;
    // Detect returns how many entries of the buffer count for this strike, and the loop below
    // reads no further than that.
    _bufferAmount = _detector->Detect(_buffer);
    // Cleared for each strike, so an enemy is pushed at most once by this one but can be pushed
    // again by the next.
    _damagedTargets.clear();
    _pushedEnemies.clear();
    const foundation::AreaHandConfig& config = Config();
    const engine::Vec3 forward = Owner().Forward();
    _direction = forward;
    // Push acts along the facing and fly acts upwards. Facing (0, 0, 1) with a push of 10 and a
    // fly of 4 gives (0, 4, 10).
    _puppetForce = forward * config.PuppetPushForce() + engine::math::kUp * config.PuppetFlyForce();
    _normalForce = forward * config.PushForce() + engine::math::kUp * config.FlyForce();
    // The forward's x and z change places in the turning force.
    _torque = engine::Vec3(forward.z, forward.y, forward.x) * config.Torque();
    for (int32_t i = 0; i < _bufferAmount; ++i)
        OnHit(_buffer[static_cast<size_t>(i)]);
}

// Uses the forces and lists prepared by the latest Strike; it computes none of its own.
void StrikeController::OnHit(const engine::Ref<engine::Collider>& other) {
    if (engine::Collider* collider = other.TryGet())
        Push(*collider);
    // The push may have broken the thing apart (armour blown off): damage what is left.
    if (engine::Collider* collider = other.TryGet())
        Damage(*collider);
}

void StrikeController::Push(engine::Collider& collider) {
    // An enemy can have several colliders in the area, and the list lets the first of them push
    // it. The early return also keeps an enemy's colliders away from the plain rigidbody push
    // below.
    if (auto* enemy = foundation::ReferencingUtility::GetPhysRef<world::Enemy>(collider)) {
        if (Contains(_pushedEnemies, enemy->Handle()))
            return;
        _pushedEnemies.push_back(enemy->Handle());
        PushEnemy(*enemy);
        return;
    }
    // Looks for the body on the collider's own object; things without one are left unmoved but can
    // still be damaged.
    if (engine::Rigidbody* body = collider.Owner().GetComponent<engine::Rigidbody>()) {
        body->AddForce(_normalForce);
        body->AddTorque(_torque);
    }
}

void StrikeController::PushEnemy(world::Enemy& enemy) {
    ThrowRagdoll(enemy);
}

// Pushes the middle spine with the full force, then one random bone with half of it and a crack,
// so that repeated strikes do not look the same. A force of (0, 4, 10) reaches the second bone as
// (0, 2, 5).
void StrikeController::ThrowRagdoll(world::Enemy& enemy) {
    world::EnemyBody& body = enemy.Body();
    const engine::Ref<foundation::Symbol>& element = Config().Element();
    world::EnemyBone& spine = body.MiddleSpine();
    spine.HitMuscle(_puppetForce, spine.Position(), element);
    const auto& bones = body.AllBones();
    // With no bones there is nothing to pick from, so only the spine has been hit.
    if (bones.empty())
        return;
    world::EnemyBone* bone =
        bones[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bones.size())))].TryGet();
    if (!bone)
        return;
    bone->HitMuscle(_puppetForce * 0.5f, bone->Position(), element);
    bone->Crack(Config().CrackImpulse(), element);
}

void StrikeController::Damage(engine::Collider& collider) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!target)
        return;
    // Targets that share a health target count as one, so several colliders drawing on the same
    // health take damage once per strike.
    const engine::ObjectHandle pool = target->HealthTarget().Handle();
    if (Contains(_damagedTargets, pool))
        return;
    const foundation::AreaHandConfig& config = Config();
    if (target->Type() == foundation::TargetType::Pet) {
        // Not remembered: each of the pet's colliders in the area heals it.
        target->Heal(config.PetHealPower());
        return;
    }
    // Remembered only after the pet branch, which relies on not being in the list. The damage
    // amount depends on the target's type.
    _damagedTargets.push_back(pool);
    target->TakeDamage(config.DamageFor(target->Type()), config.Element());
    target->ApplyCondition(config.Condition());
}

void EarthquakeController::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    DescribeStrike(fields);
}

void EarthquakeController::OnCreate() {
    foundation::Hub::MakeEarthquake.Subscribe(this, [this] { Strike(); });
}

void ForceController::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    DescribeStrike(fields);
}

void ForceController::OnCreate() {
    foundation::Hub::ThrowAirBlast.Subscribe(this, [this] { Strike(); });
}

// Armour takes the blast first: the strike that finds unbroken pieces breaks them, throws them off
// and returns, and the ragdoll is thrown only when none are found. Damage still follows in OnHit
// if the collider survives.
void ForceController::PushEnemy(world::Enemy& enemy) {
    world::EnemyBody& body = enemy.Body();
    // For a boss only shards count. One that has protection but no unbroken shards goes straight
    // to the ragdoll throw.
    if (enemy.IsBoss() && body.HasUnbrokenShards()) {
        body.BreakShards(false);
        body.PushShards(_normalForce, engine::ForceMode::Impulse);
        return;
    }
    if (!enemy.IsBoss() && body.HasUnbrokenShardsOrProtection()) {
        // Breaking comes before pushing, so that the impulse acts on pieces already loose.
        body.BreakShardsAndProtection(false);
        body.PushShards(_normalForce, engine::ForceMode::Impulse);
        body.PushProtectionShards(_normalForce, engine::ForceMode::Impulse);
        return;
    }
    ThrowRagdoll(enemy);
}

}  // namespace gameplay
