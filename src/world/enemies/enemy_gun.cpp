/*
 * Turns a request to shoot into a pooled projectile and a muzzle effect. An owner-fired gun and a
 * timed turret share the same settings, which do the pooling, aiming and launching. The turret's
 * timer only sets an animation trigger; the projectile leaves later, when the animation's shoot
 * event reaches OnShoot. Bosses are wired through a free function that links their shoot event to
 * an owner-fired gun and collects the shots.
 */
#include "world/enemies/enemy_gun.h"

#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"

namespace world {

void GunSettings::DescribeInto(engine::Fields& fields) {
    fields.Required("projectilePrefab", projectilePrefab);
    fields.Required("shootOrigin", shootOrigin);
    fields.Optional("shootFX", shootFX);
    fields.Optional("layers", layers);
    fields.Optional("element", element);
    fields.Optional("damage", damage);
    fields.Optional("lifetime", lifetime);
    fields.Optional("speed", speed);
}

IEnemyProjectile& GunSettings::FireProjectile(const IPlayerPosition* player) const {
    auto& projectile = foundation::PoolingExt::Pool<IEnemyProjectile>(*projectilePrefab);
    const engine::Vec3 origin = shootOrigin->Position();
    // Aimed at the player's upper body as it stands now: no lead.
    const engine::Vec3 target =
        (player ? player->PlayerPosition() : origin + shootOrigin->Forward()) + engine::Vec3(0, kAimHeight, 0);
    ProjectileLaunch launch;
    // The default mask of -1 becomes a value with all 32 bits set, the same as the launch's own
    // default.
    launch.layers = static_cast<uint32_t>(layers);
    launch.position = origin;
    // With the origin at (0, 1, 0) and the player at (0, 0, 10), the target is (0, 2, 10) and the
    // direction (0, 1, 10).
    launch.direction = target - origin;
    launch.element = element;
    launch.damage = damage;
    launch.speed = speed;
    launch.lifetime = lifetime;
    projectile.Launch(launch);
    return projectile;
}

void GunSettings::PlayMuzzle(bool turnToForward) const {
    const engine::Template* fx = shootFX.TryGet();
    if (!fx)
        return;
    const engine::Vec3 origin = shootOrigin->Position();
    auto& effect = foundation::PoolingExt::Pool<foundation::IGenericPoolElement>(*fx, origin);
    effect.GameObject().SetPosition(origin);
    if (turnToForward)
        effect.GameObject().SetForward(shootOrigin->Forward());
    // A pooled effect that does not implement IPlayableFX is only placed, not played.
    if (auto* playable = dynamic_cast<IPlayableFX*>(&effect))
        playable->Play();
}

void EnemyGun::Describe(engine::Fields& fields) {
    _settings.DescribeInto(fields);
    fields.Method("Shoot", this, &EnemyGun::ShootAndForget);
}

void EnemyGun::OnCreate() {
    _playerController = PlayerLink::Find();
}

IEnemyProjectile& EnemyGun::Shoot() {
    // The player may not have been loaded when the gun was created, so an empty link is looked up
    // again at each shot. If it stays empty, the projectile is fired without a player to aim at.
    if (!_playerController)
        _playerController = PlayerLink::Find();
    _settings.PlayMuzzle(true);
    return _settings.FireProjectile(_playerController.TryGet());
}

void EnemyAutoGun::Describe(engine::Fields& fields) {
    _settings.DescribeInto(fields);
    fields.Optional("enemy", _enemy);
    fields.Required("enemyAnimator", _enemyAnimator);
    fields.Optional("animParameter", _animParameter);
    fields.Required("shootAnimationEvents", _shootAnimationEvents);
    fields.Optional("startDelay", _startDelay);
    fields.Optional("interval", _interval);
    fields.Method("StartShooting", this, &EnemyAutoGun::StartShooting);
    fields.Method("StopShooting", this, &EnemyAutoGun::StopShooting);
}

void EnemyAutoGun::OnCreate() {
    _playerController = PlayerLink::Find();
    _shootAnimationEvents->ShootEvent.Subscribe(this, [this] { OnShoot(); });
    // The enemy is optional. Without one EnemyDead stays false, and only StopShooting or disabling
    // the component ends the timer.
    if (Enemy* enemy = _enemy.TryGet())
        enemy->Died.Subscribe(this, [this](const engine::Ref<Enemy>&) { StopShooting(); });
}

bool EnemyAutoGun::EnemyDead() const {
    const Enemy* enemy = _enemy.TryGet();
    return enemy && !enemy->IsAlive();
}

void EnemyAutoGun::OnShoot() {
    // The shoot event can come from a clip that was already playing when the enemy died, so
    // stopping the timer is not enough.
    if (EnemyDead())
        return;
    if (!_playerController)
        _playerController = PlayerLink::Find();
    _settings.FireProjectile(_playerController.TryGet());
    _settings.PlayMuzzle(false);
}

void EnemyAutoGun::StartShooting() {
    if (EnemyDead())
        return;
    // Calling this again while shooting starts the delay over.
    _timer = _startDelay;
    _isShooting = true;
    foundation::UpdateSystem::StartUpdate(*this);
}

void EnemyAutoGun::StopShooting() {
    _isShooting = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void EnemyAutoGun::OnSystemUpdate(float deltaTime) {
    // The trigger falls on the update after the timer runs out. With a delay of 1 and steps of
    // 0.5, two updates count down to 0 and the third one triggers.
    if (_timer > 0) {
        _timer -= deltaTime;
        return;
    }
    _enemyAnimator->SetTrigger(_animParameter);
    _timer = _interval;
}

void EnemyAutoGun::OnDisable() {
    _isShooting = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void TakeUpBossGun(const engine::Object* owner, Enemy& enemy, engine::RagdollPuppet& puppet,
                   foundation::ShootAnimationEvents& events, engine::Ref<EnemyGun> gun,
                   std::vector<engine::Ref<IEnemyProjectile>>& shots) {
    if (puppet.Mode() != engine::PuppetMode::Kinematic)
        puppet.SetMode(engine::PuppetMode::Kinematic);
    const engine::Ref<Enemy> boss(enemy);
    // The list is captured by reference and must outlive this subscription; FinalBossController
    // passes its own member and itself as the owner.
    events.ShootEvent.Subscribe(owner, [boss, gun, &shots] {
        if (boss->IsAlive())
            shots.emplace_back(&gun->Shoot());
    });
    // The gun is hidden when the enemy dissolves, not at death, and it may already be gone by
    // then.
    enemy.Dissolved.Subscribe(owner, [gun](const engine::Ref<Enemy>&) {
        if (auto* held = gun.TryGet())
            held->Owner().SetActive(false);
    });
}

}  // namespace world
