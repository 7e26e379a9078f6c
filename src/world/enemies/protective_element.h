// Armour with its own health on one enemy bone: a shield or another piece, made of shards that fly off as it breaks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"

namespace engine {
class Collider;
}

namespace world {

/// Whether a protective element is the enemy's shield.
enum class ProtectionType : int32_t { Other = 0, Shield = 1 };

/// One piece of a protective element: kinematic while attached, loose once it flies.
class ProtectiveElementShard final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Dynamic with its collider on, or kinematic without.
    void TogglePhysics(bool state);
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);
    void AddTorque(const engine::Vec3& torque, engine::ForceMode mode);

private:
    engine::Ref<engine::Rigidbody> _rigidody;
    engine::Ref<engine::Collider> _collider;
};

/// Armour on a bone (a direct child of the bone's object). While alive it takes every hit on its bone.
class ProtectiveElement final : public engine::Component,
                                public foundation::IHealth,
                                public foundation::IDamagable,
                                public foundation::IUpdatable {
public:
    static constexpr float kFadeStartScale = 1;

    void Describe(engine::Fields& fields) override;

    // IHealth
    bool IsAlive() const override { return _isAlive; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Protection; }
    bool IsActive() const override;
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;

    void OnSystemUpdate(float deltaTime) override;
    /// Called once when health reaches 0.
    void Break();

    ProtectionType GetProtectionType() const { return _protectionType; }
    const std::vector<engine::Ref<ProtectiveElementShard>>& Shards() const { return _shards; }
    int NextShard() const { return _nextShard; }

    void PushShards(const engine::Vec3& force, engine::ForceMode mode);
    void PushShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode);
    void EnableShards();
    void DisableShards();
    void PlayBreakSound();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void BreakNextShards();
    void ShardFlies(ProtectiveElementShard& shard);
    void StartFade();
    void PlaySoundOnce();

    float _maxHealth = 50;
    foundation::DamageSettings _damageSettings;
    ProtectionType _protectionType = ProtectionType::Other;
    std::vector<engine::Ref<ProtectiveElementShard>> _shards;
    bool _gradualBreaking = true;
    float _pushForce = 5;
    float _fadeoutDelay = 0.8f;
    float _fadeoutDuration = 0.5f;
    engine::Ref<foundation::AudioEvent> _breakSound;

    bool _isAlive = true;
    float _currentHealth = 50;
    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    engine::Vec3 _startScale{kFadeStartScale};
    int _nextShard = 0;
    bool _hasSound = false;
};

}  // namespace world

SCRAPSTORM_ENUM_NAMES(world::ProtectionType, {0, "Other"}, {1, "Shield"});
