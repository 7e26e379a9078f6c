// Enemy guns: one shot when the owner asks, or a turret that triggers the shoot animation on its own timer.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "foundation/data/symbol.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_links.h"

namespace engine {
class RagdollPuppet;
}

namespace world {

class Enemy;

/// What both guns fire and from where.
struct GunSettings {
    static constexpr float kAimHeight = 2;

    engine::Ref<engine::Template> projectilePrefab;
    engine::Ref<engine::SceneObject> shootOrigin;
    engine::Ref<engine::Template> shootFX;
    int32_t layers = -1;  ///< a layer mask; every bit set by default
    engine::Ref<foundation::Symbol> element;
    float damage = 10, lifetime = 5, speed = 10;

    void DescribeInto(engine::Fields& fields);
    /// Fires a pooled projectile at a point above the player's position now.
    IEnemyProjectile& FireProjectile(const IPlayerPosition* player) const;
    /// Plays the muzzle effect at the origin, turned to its forward when asked.
    void PlayMuzzle(bool turnToForward) const;
};

/// Fires one shot when its owner asks (spiders and bosses, from their shoot animation event).
class EnemyGun final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    IEnemyProjectile& Shoot();
    /// The bindable form of Shoot, for content events.
    void ShootAndForget() { Shoot(); }

protected:
    void OnCreate() override;

private:
    GunSettings _settings;
    engine::Ref<IPlayerPosition> _playerController;
};

/// A turret: triggers the enemy's shoot animation on a timer; the animation's shoot event fires. Given its enemy, it
/// falls silent when that enemy dies: a wreck's animator would otherwise go on shooting.
class EnemyAutoGun final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void StartShooting();
    void StopShooting();
    void OnSystemUpdate(float deltaTime) override;
    bool IsShooting() const { return _isShooting; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void OnShoot();
    bool EnemyDead() const;

    GunSettings _settings;
    engine::Ref<Enemy> _enemy;
    bool _isShooting = false;
    engine::Ref<engine::Animator> _enemyAnimator;
    std::string _animParameter = "Attack";
    engine::Ref<foundation::ShootAnimationEvents> _shootAnimationEvents;
    float _startDelay = 1;
    float _interval = 2;
    float _timer = 0;
    engine::Ref<IPlayerPosition> _playerController;
};

/// How a boss takes up its gun: the puppet stays kinematic until the first activation, each shoot event of the
/// animation fires one shot (kept in `shots`) while the boss lives — a wreck's animator may still be finishing its
/// clip — and the gun goes away with the wreck.
void TakeUpBossGun(const engine::Object* owner, Enemy& enemy, engine::RagdollPuppet& puppet,
                   foundation::ShootAnimationEvents& events, engine::Ref<EnemyGun> gun,
                   std::vector<engine::Ref<IEnemyProjectile>>& shots);

}  // namespace world
