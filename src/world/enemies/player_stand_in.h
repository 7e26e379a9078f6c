// What stands in for the player where there is none (yards to try enemies in, tests): a post that enemies chase and
// shoot at, which counts what reaches it and never dies.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "world/enemies/enemy_links.h"

namespace world {

/// The player's place for enemies: they run to it, attack it and aim their guns at it. Attacks and shots that
/// reach it are counted; its health never runs out.
class PlayerStandIn final : public engine::Component,
                            public IPlayerPosition,
                            public foundation::IHealth,
                            public foundation::IDamagable {
public:
    void Describe(engine::Fields& fields) override;

    // IPlayerPosition
    engine::Vec3 PlayerPosition() const override { return Owner().Position(); }
    // IHealth
    bool IsAlive() const override { return true; }
    float MaxHealth() const override { return _health; }
    float CurrentHealth() const override { return _health; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Creature; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) override { TakeDamage(damage); }
    void Kill() override {}
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float) override {}

    /// Chaser attacks since the stand-in was created.
    int Attacks() const { return _attacks; }
    /// Hits taken, and the damage they carried.
    int Hits() const { return _hits; }
    float DamageTaken() const { return _damageTaken; }

protected:
    void OnCreate() override;

private:
    float _health = 100;
    int _attacks = 0;
    int _hits = 0;
    float _damageTaken = 0;
};

}  // namespace world
