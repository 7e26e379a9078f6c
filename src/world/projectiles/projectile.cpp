/*
 * Flies a pooled projectile and settles what its impact does. Commission readies it, then each
 * update ages it, moves it and sweeps a sphere along its path; the first collider found leads
 * through Hit to a single hit or an explosion, and then to Decommission. Both kinds of impact
 * share DamageAttempt and PushAttempt, with _damagedTargets keeping one impact from hurting the
 * same target twice. The projectile has health of its own, and losing it ends the flight through
 * the same effects and, if set, the same explosion.
 */
#include "world/projectiles/projectile.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/util/referencing_utility.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/world_links.h"
#include "world/projectiles/projectiles_handler.h"

namespace world {
namespace {

engine::ObjectHandle HandleOf(const engine::Ref<foundation::IHealth>& health) {
    foundation::IHealth* target = health.TryGet();
    if (!target)
        return {};
    // IHealth is only an interface, so the cast looks for the engine object behind it. A handle
    // can still be compared after its object is destroyed. A null target or one that is no engine
    // object gives an empty handle.
    auto* object = dynamic_cast<engine::Object*>(target);
    return object ? object->Handle() : engine::ObjectHandle{};
}

// Takes an effect from the pool and leaves turning and playing it to the caller; nullptr means no
// effect is configured.
ParticleFX* TakeEffect(const engine::Ref<engine::Template>& effect, const engine::Vec3& position) {
    const engine::Template* source = effect.TryGet();
    if (!source)
        return nullptr;
    return &foundation::PoolingExt::Pool<ParticleFX>(*source, position);
}

}  // namespace

void Projectile::Describe(engine::Fields& fields) {
    fields.Optional("maxHealth", _maxHealth);
    fields.Optional("hasCollider", _hasCollider);
    fields.Optional("isPlayersProjectile", _isPlayersProjectile);
    fields.Optional("expand", _expand);
    fields.Optional("startScale", _startScale);
    fields.Optional("endScale", _endScale);
    fields.Optional("scaleDuration", _scaleDuration);
    fields.Optional("damageSound", _damageSound);
    fields.Optional("damageSoundInterval", _damageSoundInterval);
    fields.Optional("damageFX", _damageFX);
    fields.Optional("damageFXInterval", _damageFXInterval);
    fields.Optional("hitSound", _hitSound);
    fields.Optional("hitFX", _hitFX);
    fields.Optional("hitFXOffset", _hitFXOffset);
    fields.Optional("creatureHitFX", _creatureHitFX);
    fields.Optional("checkDistance", _checkDistance);
    fields.Optional("checkRadius", _checkRadius);
    fields.Optional("dissolveEnemies", _dissolveEnemies);
    fields.Optional("dissolveBoss", _dissolveBoss);
    fields.Optional("explosionOnHit", _explosionOnHit);
    fields.Optional("explosionRadius", _explosionRadius);
    fields.Optional("element", Element);
    fields.Optional("lifetime", Lifetime);
    fields.Optional("speed", Speed);
    fields.Optional("damage", Damage);
    fields.Optional("petHealPower", PetHealPower);
    fields.Optional("puppetPushForce", PuppetPushForce);
    fields.Optional("condition", Condition);
    fields.Optional("applySecondCondition", ApplySecondCondition);
    fields.Optional("secondCondition", SecondCondition);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
    fields.Check(_checkRadius >= 0 && _checkDistance >= 0, "the sweep cannot be negative");
}

engine::Ref<foundation::IHealth> Projectile::HealthTarget() const {
    // The projectile is its own health target. The cast is needed because this method is const
    // while the reference must allow changes.
    return engine::Ref<foundation::IHealth>(const_cast<Projectile*>(this));
}

void Projectile::SetDirection(const engine::Vec3& direction) {
    _direction = engine::math::Normalized(direction);
    // A zero direction has no facing, so the projectile keeps the one it had.
    if (_direction != engine::Vec3(0))
        Owner().SetForward(_direction);
}

// Sets only the values carried by the launch; conditions, push force and pet healing stay as they
// were.
void Projectile::Launch(const ProjectileLaunch& launch) {
    Layers = launch.layers;
    SetPosition(launch.position);
    SetDirection(launch.direction);
    Element = launch.element;
    Damage = launch.damage;
    Speed = launch.speed;
    Lifetime = launch.lifetime;
}

void Projectile::Commission() {
    if (!BeginCommission())
        return;
    ProjectilesHandler::TrackIn(*this);
    Owner().SetActive(true);
    _currentHealth = _maxHealth;
    if (_expand) {
        // A reused projectile may still have a scale tween from its last flight, which would
        // compete with the new one.
        engine::Tweens::Kill(&Owner());
        Owner().SetLocalScale(engine::Vec3(_startScale));
        engine::Tweens::Scale(Owner(), _endScale, _scaleDuration);
    }
    // Published last, so subscribers see an active projectile with full health.
    foundation::Hub::ProjectileSpawned.Publish(engine::Ref<Projectile>(this));
}

void Projectile::Decommission() {
    if (!BeginDecommission())
        return;
    ProjectilesHandler::StopTrackingIn(*this);
    // Announced before the object is switched off and its decommissioning finished, so listeners
    // still get it in its flying state.
    foundation::Hub::ProjectileRemoved.Publish(engine::Ref<Projectile>(this));
    if (_hasCollider)
        ReleaseStuckKnife(Owner());
    Owner().SetActive(false);
    FinishDecommission();
}

void Projectile::OnUpdate() {
    const float deltaTime = engine::Time::DeltaTime();
    Lifetime -= deltaTime;
    // An expired projectile neither moves nor sweeps again: with 0.01 s left and a step of 0.016
    // s, it ends where it is.
    if (Lifetime <= 0) {
        Decommission();
        return;
    }
    Owner().Translate(_direction * Speed * deltaTime, engine::Space::World);
    CheckCollision(deltaTime);
}

void Projectile::CheckCollision(float) {
    // The sweep is centred on the projectile, starting half its length behind. At the default 0.5
    // it runs from 0.25 behind to 0.25 ahead, which also catches a collider the last move has just
    // entered.
    const engine::Vec3 origin = Owner().Position() - _direction * _checkDistance * 0.5f;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, _checkRadius, _direction, hit, _checkDistance, Layers))
        return;
    if (engine::Collider* collider = hit.collider.TryGet())
        Hit(*collider, hit.point);
}

void Projectile::Hit(engine::Collider& collider, const engine::Vec3& point) {
    // Targets are remembered for one impact only; handles left from an earlier use would wrongly
    // shield their targets.
    _damagedTargets.clear();
    if (_explosionOnHit)
        Explosion(point);
    else
        SingleHit(collider, point);
    if (foundation::AudioEvent* sound = _hitSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, point);
    HitFX(point);
    // Comes last, because the steps above still use the projectile's position and facing.
    Decommission();
}

void Projectile::HitFX(const engine::Vec3& point) {
    const engine::Vec3 forward = Owner().Forward();
    // Pulled back against the flight so the effect does not sit inside the surface: flying along
    // +z and hitting at z = 10, the default offset of 0.5 puts it at 9.5.
    if (ParticleFX* effect = TakeEffect(_hitFX, point - forward * _hitFXOffset)) {
        effect->SetForward(forward);
        effect->Play();
    }
}

void Projectile::SingleHit(engine::Collider& collider, const engine::Vec3& point) {
    DamageAttempt(collider, point, true);
    PushAttempt(collider, point, _direction);
}

void Projectile::Explosion(const engine::Vec3& point) {
    _damagedTargets.clear();
    // The buffer has 16 places, so one blast handles at most 16 colliders.
    const int count = engine::Physics::OverlapSphereNonAlloc(point, _explosionRadius, _buffer, Layers);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _buffer[static_cast<size_t>(i)].TryGet();
        if (!collider)
            continue;
        DamageAttempt(*collider, point, false);
        // The damage may have destroyed the collider, leaving the plain pointer dangling, so the
        // reference is checked again before the push.
        if (!_buffer[static_cast<size_t>(i)])
            continue;
        const engine::Vec3 at = collider->Owner().Position();
        // Pushes outward from the centre: a collider offset by (3, 0, 4) is pushed along (0.6, 0,
        // 0.8).
        PushAttempt(*collider, at, engine::math::Normalized(at - point));
    }
}

void Projectile::DamageAttempt(engine::Collider& collider, const engine::Vec3& point, bool single) {
    foundation::IDamagable* damagable = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!damagable)
        return;
    const engine::Ref<foundation::IHealth> health = damagable->HealthTarget();
    // A shot that can itself be shot down may find its own collider in its blast; it does not blow itself up again.
    if (health.TryGet() == static_cast<foundation::IHealth*>(this))
        return;
    // One target may own several colliders. If a blast of 10 damage overlaps three bones of one
    // enemy, it loses 10 and not 30, though PushAttempt still runs for each bone.
    const engine::ObjectHandle key = HandleOf(health);
    if (std::find(_damagedTargets.begin(), _damagedTargets.end(), key) != _damagedTargets.end())
        return;
    const foundation::TargetType type = damagable->Type();
    // Pets are healed instead of hurt, and the return skips damage, conditions and dissolving.
    if (type == foundation::TargetType::Pet) {
        damagable->Heal(PetHealPower);
        return;
    }
    _damagedTargets.push_back(key);
    damagable->TakeDamage(Damage, Element);
    // A duration of zero means no first condition; the second has its own switch.
    if (Condition.Duration != 0)
        damagable->ApplyCondition(Condition);
    if (ApplySecondCondition)
        damagable->ApplyCondition(SecondCondition);
    // Explosions pass false here, so they do not spawn this effect for each creature they reach.
    // It faces back along the shot.
    if (single && type == foundation::TargetType::Creature) {
        if (ParticleFX* effect = TakeEffect(_creatureHitFX, point)) {
            effect->SetForward(-_direction);
            effect->Play();
        }
    }
    // The cast gives nothing for targets that are not enemies. Bosses and ordinary enemies have
    // separate dissolve settings.
    if (Enemy* enemy = engine::RefCast<Enemy>(health).TryGet()) {
        if (enemy->IsBoss() ? _dissolveBoss : _dissolveEnemies)
            enemy->Dissolve();
    }
}

void Projectile::PushAttempt(engine::Collider& collider, const engine::Vec3& point, const engine::Vec3& direction) {
    // Only colliders whose owner carries an EnemyBone can be pushed; a zero force skips the
    // lookup.
    if (PuppetPushForce == 0)
        return;
    if (EnemyBone* bone = collider.Owner().GetComponent<EnemyBone>())
        bone->HitMuscle(direction * PuppetPushForce, point, Element);
}

// The element makes no difference to a projectile's own health.
void Projectile::TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) {
    TakeDamage(damage);
}

void Projectile::TakeDamage(float damage) {
    // Also stops recursion: once health is spent, damage arriving during the explosion or effects
    // below is ignored.
    if (_currentHealth <= 0 || !IsCommissioned())
        return;
    _currentHealth -= damage;
    const double now = engine::Time::GameTime();
    // The start value of -1e9 lets the first hit sound at once; after that, hits inside the
    // interval are silent but still cost health.
    if (now >= _lastDamageSoundTime + _damageSoundInterval) {
        _lastDamageSoundTime = now;
        if (foundation::AudioEvent* sound = _damageSound.TryGet())
            foundation::AudioEventExt::PoolPlay(sound, Position());
    }
    if (_damageFX && now >= _lastDamageFXTime + _damageFXInterval) {
        _lastDamageFXTime = now;
        if (ParticleFX* effect = TakeEffect(_damageFX, Position()))
            effect->SetForward(Owner().Forward());
    }
    // From the default 20 health, hits of 15 and 5 leave 5 and then 0, which ends the flight.
    // Kill() comes this way too, so a killed explosive projectile still explodes.
    if (_currentHealth <= 0) {
        _damagedTargets.clear();
        if (_explosionOnHit)
            Explosion(Position());
        HitFX(Position());
        Decommission();
    }
}

void Projectile::Heal(float health) {
    // A projectile that is spent or out of use cannot be brought back by healing.
    if (IsAlive())
        _currentHealth += health;
}

}  // namespace world
