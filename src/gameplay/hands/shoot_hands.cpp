#include "gameplay/hands/shoot_hands.h"

#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "world/projectiles/projectile.h"

namespace gameplay {

namespace {

void PlayFlash(const engine::Ref<engine::ParticleSystem>& flash) {
    if (engine::ParticleSystem* system = flash.TryGet())
        system->Play();
}

void PlaySound(const engine::Ref<foundation::AudioEvent>& sound, const engine::Vec3& position) {
    if (foundation::AudioEvent* event = sound.TryGet())
        foundation::AudioEventExt::PoolPlay(event, position);
}

// A rate that is not positive would make the interval infinite or negative: content refuses it.
void CheckFireRate(engine::Fields& fields, const engine::Ref<foundation::ShootHandConfig>& config) {
    // Call this after the config field has been described, since it reads the value already
    // loaded. A null config passes here, because its absence is a matter for the Required entry.
    const foundation::ShootHandConfig* set = config.TryGet();
    fields.Check(!set || set->FireRate() > 0, "the config's fireRate must be positive");
}

}  // namespace

// The settings must carry a non-null config. The numbers are written anew for every shot, because
// a pooled projectile may have flown before with those of another hand.
world::Projectile& FireProjectile(const engine::Template& prefab, const ShotSettings& settings,
                                  const engine::Vec3& origin, const engine::Vec3& target) {
    const foundation::ShootHandConfig& config = *settings.config;
    auto& projectile = foundation::PoolingExt::Pool<world::Projectile>(prefab);
    projectile.SetPosition(origin);
    projectile.Element = config.Element();
    // The direction is the plain difference and is not normalised here; speed is a separate field.
    projectile.SetDirection(target - origin);
    projectile.Lifetime = config.ProjectileLifetime();
    projectile.Speed = config.ProjectileSpeed();
    projectile.Damage = config.ProjectileDamage();
    projectile.PuppetPushForce = config.PuppetPushForce();
    projectile.Condition = config.Condition();
    projectile.ApplySecondCondition = config.ApplySecondCondition();
    projectile.SecondCondition = config.SecondCondition();
    projectile.Layers = settings.layers;
    projectile.PetHealPower = config.PetHealPower();
    return projectile;
}

// AimShootHand -------------------------------------------------------------------------------------------------

void AimShootHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    _layers.Describe(fields, "layers", true);
    fields.Required("shootOrigin", _shootOrigin);
    fields.Required("projectilePrefab", _projectilePrefab);
    fields.Optional("animator", _animator);
    fields.Optional("flashFX", _flashFX);
    fields.Optional("shotSound", _shotSound);
    CheckFireRate(fields, _config);
}

void AimShootHand::StartAiming(Aim&) {
    // A zero timer makes the first TakeAim fire at once, since taking any frame time from it
    // leaves nothing to wait for.
    _shootTimer = 0;
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, true);
}

void AimShootHand::EndAiming(Aim&) {
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, false);
}

void AimShootHand::TakeAim(Aim& aim, float deltaTime) {
    _shootTimer -= deltaTime;
    if (_shootTimer > 0)
        return;
    Fire(aim.TargetPosition());
    // The timer is set afresh, not added to, so a long frame gives one shot and no burst. At a
    // FireRate of 4 the wait is 0.25 s, and a frame of 1 s still fires once.
    _shootTimer = 1 / _config->FireRate();
}

void AimShootHand::Fire(const engine::Vec3& target) {
    PlayFlash(_flashFX);
    const engine::Vec3 origin = _shootOrigin->Position();
    FireProjectile(*_projectilePrefab, {_config.Get(), _layers.Mask(*this)}, origin, target);
    PlaySound(_shotSound, origin);
}

void AimShootHand::SimulateBeam(Aim&, engine::Vec3&, engine::Vec3&) {
    throw std::logic_error("AimShootHand:: fires shots, not a beam: it cannot simulate one");
}

// TapShootHand -------------------------------------------------------------------------------------------------

void TapShootHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("shootOrigin", _shootOrigin);
    _layers.Describe(fields, "layers", true);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("fakeProjectile", _fakeProjectile);
    fields.Optional("fakeFollowShootOrigin", _fakeFollowShootOrigin);
    fields.Optional("fakeAlwaysEnabled", _fakeAlwaysEnabled);
    fields.Optional("fakeScalingEnabled", _fakeScalingEnabled);
    fields.Optional("fakeStartScale", _fakeStartScale);
    fields.Optional("fakeEndScale", _fakeEndScale);
    fields.Optional("fakeScaleDuration", _fakeScaleDuration);
    fields.Required("projectilePrefab", _projectilePrefab);
    fields.Optional("animator", _animator);
    fields.Required("shootEvents", _shootEvents);
    fields.Optional("flashFX", _flashFX);
    fields.Optional("sound", _sound);
    fields.Method("Shoot", this, &TapShootHand::Shoot);
    // The default of 35 passes; zero or less would leave the tap's ray without length and put the
    // destination of a miss at or behind the ray's origin.
    fields.Check(_maxDistance > 0, "maxDistance must be positive");
    CheckFireRate(fields, _config);
}

void TapShootHand::OnCreate() {
    _hasFakeProjectile = static_cast<bool>(_fakeProjectile);
    if (_hasFakeProjectile) {
        engine::SceneObject& fake = *_fakeProjectile;
        // Taken from the object's real state, because ToggleFakeProjectile does nothing when the
        // state already agrees. Left at false for a visible fake, the hiding below would be
        // skipped.
        _fakeProjectileEnabled = fake.IsActiveSelf();
        fake.SetLocalScale(engine::Vec3(_fakeStartScale));
        if (!_fakeAlwaysEnabled)
            ToggleFakeProjectile(false);
    }
    _shootEvents->ShootEvent.Subscribe(this, [this] { Shoot(); });
}

// The last shot time starts at -100, so at a FireRate of 2 the first result is -99.5 and a new
// hand is ready from the start.
double TapShootHand::ReloadedAt() const {
    return _lastShootTime + 1.0 / _config->FireRate();
}

void TapShootHand::ResetToInitialState() {
    TapHand::ResetToInitialState();
    // Drops a tap still waiting for its shot moment, so that the hand accepts a new one. The
    // reload time is left as it was.
    _isShooting = false;
}

void TapShootHand::Tap(const engine::Ray& ray) {
    const double now = engine::Time::GameTime();
    // The flag covers the time from the tap to the shot moment, and the clock covers the reload
    // after it. The flag stays up until Shoot or a reset lowers it.
    if (_isShooting || now <= ReloadedAt())
        return;
    _isShooting = true;
    engine::RaycastHit hit;
    // The destination is fixed now and used later by Shoot. A ray that meets nothing still gives a
    // target, the point _maxDistance along the ray.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, _maxDistance, _layers.Mask(*this)))
        _shootDest = hit.point;
    else
        _shootDest = ray.origin + ray.direction * _maxDistance;
    engine::SceneObject& self = Owner();
    const engine::Vec3 toDest = _shootDest - self.Position();
    // A zero vector has no direction to turn to, so a destination at the hand's own position keeps
    // the present facing.
    if (glm::dot(toDest, toDest) > 0)
        self.SetForward(toDest);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetTrigger(kAttackTrigger);
    if (!_hasFakeProjectile)
        return;
    ToggleFakeProjectile(true);
    if (_fakeScalingEnabled)
        engine::Tweens::Scale(*_fakeProjectile, _fakeEndScale, _fakeScaleDuration);
}

void TapShootHand::Shoot() {
    // A shot moment with no tap waiting throws nothing: neither an animation replayed by hand, nor the rest of an
    // attack whose hand was reset (changed, or a new level loaded) before the shot left it.
    if (!_isShooting)
        return;
    // Read at the shot moment and not at the tap, since the animation may have moved the hand in
    // between.
    const engine::Vec3 origin = _shootOrigin->Position();
    PlaySound(_sound, origin);
    // The reload starts here, not at the tap. With a FireRate of 2, a tap at 10.0 whose shot
    // leaves at 10.3 lets the next tap through just after 10.8.
    _lastShootTime = engine::Time::GameTime();
    _isShooting = false;
    PlayFlash(_flashFX);
    if (_hasFakeProjectile)
        ToggleFakeProjectile(false);
    FireProjectile(*_projectilePrefab, {_config.Get(), _layers.Mask(*this)}, origin, _shootDest);
}

void TapShootHand::ToggleFakeProjectile(bool state) {
    engine::SceneObject* fake = _fakeProjectile.TryGet();
    if (!fake || state == _fakeProjectileEnabled)
        return;
    _fakeProjectileEnabled = state;
    if (state && _fakeScalingEnabled) {
        // An earlier growth tween would go on changing the scale after the reset below, so it is
        // stopped first. Each showing then grows from the start scale.
        engine::Tweens::Kill(fake);
        fake->SetLocalScale(engine::Vec3(_fakeStartScale));
    }
    fake->SetActive(state);
}

void TapShootHand::OnUpdate() {
    engine::SceneObject* fake = _fakeProjectile.TryGet();
    if (!fake)
        return;
    // Shows the fake again once the reload has ended; Shoot hid it. This runs before the follow
    // step, so a fake that has just appeared is put in place in the same frame.
    if (_fakeAlwaysEnabled)
        ToggleFakeProjectile(engine::Time::GameTime() >= ReloadedAt());
    if (fake->IsActiveSelf() && _fakeFollowShootOrigin) {
        fake->SetPosition(_shootOrigin->Position());
        fake->SetRotation(_shootOrigin->Rotation());
    }
}

}  // namespace gameplay
