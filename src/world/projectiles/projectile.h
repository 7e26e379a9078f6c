// The pooled straight-flying projectile of both sides: bullets, rockets, bombs and super-power shots.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "foundation/data/condition_fields.h"
#include "foundation/data/damage.h"
#include "foundation/presentation/audio_event.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace world {

/// Flies along its direction at constant speed for its lifetime, sweeping a sphere ahead of itself; the first
/// collider in its layers takes its damage (or its explosion). It is a target too, so hands can shoot it down.
class Projectile final : public PooledWorldObject,
                         public foundation::IHealth,
                         public foundation::IDamagable,
                         public IEnemyProjectile {
public:
    static constexpr int kExplosionBufferSize = 16;
    static constexpr float kDefaultMaxHealth = 20;
    static constexpr float kDefaultHitFXOffset = 0.5f;  // metres

    void Describe(engine::Fields& fields) override;

    // IHealth
    bool IsAlive() const override { return _currentHealth > 0 && IsCommissioned(); }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Obstacle; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;
    // IEnemyProjectile
    void Launch(const ProjectileLaunch& launch) override;

    void Commission() override;
    void Decommission() override;

    /// One sweep ahead of the projectile; a hit ends it.
    void CheckCollision(float deltaTime);

    // Flight settings, written by the shooter after taking the projectile.
    engine::Vec3 Direction() const { return _direction; }
    /// Normalises the direction (a tiny one becomes zero) and turns the projectile along it.
    void SetDirection(const engine::Vec3& direction);
    engine::Vec3 Position() const { return Owner().Position(); }
    void SetPosition(const engine::Vec3& position) { Owner().SetPosition(position); }
    engine::Ref<foundation::Symbol> Element;
    float Lifetime = 0;
    float Speed = 0;
    uint32_t Layers = ~0u;
    foundation::Condition Condition;
    float Damage = 0;
    float PetHealPower = 0;
    float PuppetPushForce = 0;
    bool ApplySecondCondition = false;
    foundation::Condition SecondCondition;

    bool IsPlayersProjectile() const { return _isPlayersProjectile; }
    bool ExplodesOnHit() const { return _explosionOnHit; }

protected:
    void OnUpdate() override;

private:
    void Hit(engine::Collider& collider, const engine::Vec3& point);
    void SingleHit(engine::Collider& collider, const engine::Vec3& point);
    void Explosion(const engine::Vec3& point);
    void DamageAttempt(engine::Collider& collider, const engine::Vec3& point, bool single);
    void PushAttempt(engine::Collider& collider, const engine::Vec3& point, const engine::Vec3& direction);
    void HitFX(const engine::Vec3& point);

    // Template settings
    float _maxHealth = kDefaultMaxHealth;
    bool _hasCollider = false;
    bool _isPlayersProjectile = false;
    bool _expand = false;
    float _startScale = 0;
    float _endScale = 1;
    float _scaleDuration = 0.25f;
    engine::Ref<foundation::AudioEvent> _damageSound;
    float _damageSoundInterval = 0;
    engine::Ref<engine::Template> _damageFX;
    float _damageFXInterval = 0;
    engine::Ref<foundation::AudioEvent> _hitSound;
    engine::Ref<engine::Template> _hitFX;
    float _hitFXOffset = kDefaultHitFXOffset;
    engine::Ref<engine::Template> _creatureHitFX;
    float _checkDistance = 0.5f;
    float _checkRadius = 0.1f;
    bool _dissolveEnemies = false;
    bool _dissolveBoss = false;
    bool _explosionOnHit = false;
    float _explosionRadius = 0;

    // State
    engine::Vec3 _direction{0, 0, 1};
    std::array<engine::Ref<engine::Collider>, kExplosionBufferSize> _buffer;
    std::vector<engine::ObjectHandle> _damagedTargets;
    double _lastDamageSoundTime = -1e9;
    double _lastDamageFXTime = -1e9;
    float _currentHealth = kDefaultMaxHealth;
};

}  // namespace world
