// A damageable test target: one health pool that colliders on its object or its children lead to.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/damage.h"

namespace world::testing {

/// Records damage, heals and conditions; an invulnerable one takes no damage, so a kill leaves it alive.
class TestTarget final : public engine::Component, public foundation::IHealth, public foundation::IDamagable {
public:
    bool IsAlive() const override { return health > 0; }
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return health; }
    engine::SceneObject& Root() const override { return Owner(); }
    engine::Ref<foundation::IHealth> HealthTarget() const override {
        return engine::Ref<foundation::IHealth>(const_cast<TestTarget*>(this));
    }
    foundation::TargetType Type() const override { return type; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage) override {
        ++hits;
        if (!invulnerable)
            health -= damage;
    }
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) override { TakeDamage(damage); }
    void Kill() override { TakeDamage(health); }
    void ApplyCondition(const foundation::Condition& condition) override { conditions.push_back(condition); }
    void Heal(float amount) override {
        ++heals;
        health += amount;
    }

    foundation::TargetType type = foundation::TargetType::Creature;
    bool invulnerable = false;
    float health = 100;
    int hits = 0;
    int heals = 0;
    std::vector<foundation::Condition> conditions;
};

}  // namespace world::testing
