// Breakable things on the route: the obstacle base, the loot box and the scene's box registry.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"

namespace world {

/// Takes damage like an enemy (target type Obstacle), scaled by element, and breaks once at zero health.
class Obstacle : public engine::Component, public foundation::IHealth, public foundation::IDamagable {
public:
    void Describe(engine::Fields& fields) override;

    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Obstacle; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    void TakeDamage(float damage) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;
    bool IsBroken() const { return _isBroken; }

protected:
    void OnCreate() override;
    /// A hit that left it standing or broke it: the answer every hit gets (flash, particles, sound).
    virtual void OnHit(float /*damage*/) {}
    virtual void Break() = 0;

    float _maxHealth = 10;
    foundation::DamageSettings _damageSettings;
    float _currentHealth = 10;
    bool _isBroken = false;
};

/// A crate in the level: hits and hard knocks break it; it then pays coins (and a key when marked), shows its loot
/// and a break effect, swaps its model for shards that shrink away, and gives back a knife stuck in it.
class Box final : public Obstacle, public foundation::IUpdatable, public foundation::ITargetable {
public:
    static constexpr float kFlashSeconds = 0.12f;
    static constexpr float kFlashStrength = 1.5f;

    void Describe(engine::Fields& fields) override;

    bool DropKey() const { return _dropKey; }
    int Currency() const { return _currency; }
    /// The collision damage of a contact impulse: nothing before the wake-up delay or under the minimum impulse.
    float CollisionDamage(float impulse) const;

    engine::Ref<foundation::IDamagable> DamagableTarget() const override;
    engine::Vec3 Position() const override { return Owner().Position(); }
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnHit(float damage) override;
    void Break() override;

private:
    int32_t _currency = 10;
    bool _dropKey = false;
    engine::Ref<engine::Template> _lootObject;
    engine::Ref<engine::Template> _breakFX;
    engine::Ref<foundation::AudioEvent> _breakSound;
    engine::Ref<engine::Template> _hitFX;
    engine::Ref<foundation::AudioEvent> _hitSound;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::MeshRenderer> _mainRenderer;
    float _minImpulse = 2.5f;
    float _maxImpulse = 15;
    float _maxCollisionDamage = 10;
    std::vector<engine::Ref<engine::SceneObject>> _shards;
    float _fadeoutDelay = 0.8f;
    float _fadeoutDuration = 0.5f;
    float _awakeBreakDelay = 3;

    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    engine::Vec3 _startScale{1};
    double _awakeTime = 0;
    double _flashUntil = -1;
};

/// The scene's boxes; key boxes are hidden when the player revives, broken or not.
class BoxesHandler final : public engine::Component {
public:
    static BoxesHandler* Instance();
    void Track(Box& box);
    void StopTracking(Box& box);
    size_t Count() const { return _allBoxes.size(); }
    /// What a revive runs.
    void HideKeyBoxes();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Box>> _allBoxes;
};

}  // namespace world
