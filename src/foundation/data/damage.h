// The contracts between what deals damage and what takes it: the kinds of target, the health pool, the damageable
// thing, the targetable thing, and the per-element damage table that receivers embed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/data/condition_fields.h"
#include "foundation/data/symbol.h"
#include "foundation/records/combat_records.h"

namespace engine {
class SceneObject;
}

namespace foundation {

/// What kind of thing a hit lands on; dealers pick their damage value by it, and heal pets instead of hurting them.
enum class TargetType : int32_t {
    Creature = 0,
    Boss = 1,
    Obstacle = 2,
    Protection = 3,
    Pet = 4,
};

/// A health pool: an enemy, a protective element, a box, the player.
class IHealth {
public:
    virtual ~IHealth() = default;
    virtual bool IsAlive() const = 0;
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    /// The root object of the damageable thing.
    virtual engine::SceneObject& Root() const = 0;
};

/// Something a hit can land on. Several of them (an enemy's bones) may draw on one health pool.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    /// The pool this thing draws on; dealers that hit each target once per pulse remember it.
    virtual engine::Ref<IHealth> HealthTarget() const = 0;
    virtual TargetType Type() const = 0;
    virtual bool IsActive() const = 0;
    virtual void TakeDamage(float damage) = 0;
    virtual void TakeDamage(float damage, const engine::Ref<Symbol>& element) = 0;
    /// Damage equal to the current health, so invulnerability and death guard it like any other damage.
    virtual void Kill() = 0;
    virtual void ApplyCondition(const Condition& condition) = 0;
    virtual void Heal(float health) = 0;
};

/// Something a pet or a gun can aim at.
class ITargetable {
public:
    virtual ~ITargetable() = default;
    virtual engine::Ref<IDamagable> DamagableTarget() const = 0;
    virtual engine::Vec3 Position() const = 0;
};

/// A target held in a behaviour-tree variable.
struct TargetableReference {
    engine::Ref<ITargetable> Value;

    TargetableReference() = default;
    explicit TargetableReference(engine::Ref<ITargetable> value) : Value(std::move(value)) {}
};

/// The factor for hits of one element.
struct DamageMultiplier {
    engine::Ref<Symbol> Element;
    float Value = 1.0f;

    void Describe(engine::Fields& fields) {
        fields.Optional("element", Element);
        fields.Required("value", Value);
        fields.Check(Value >= 0, "a damage multiplier cannot be negative");
    }
};

/// How strongly hits of each element count against a receiver; the first entry for an element wins.
struct DamageSettings {
    float DefaultMultiplier = 1.0f;
    std::vector<DamageMultiplier> DamageMultipliers;

    void Describe(engine::Fields& fields) {
        fields.Optional("defaultMultiplier", DefaultMultiplier);
        fields.Optional("damageMultipliers", DamageMultipliers);
        fields.Check(DefaultMultiplier >= 0, "defaultMultiplier cannot be negative");
    }

    /// The factor of the first entry whose element equals `element` (an absent element matches only an absent
    /// entry), else DefaultMultiplier.
    float GetMultiplier(const engine::Ref<Symbol>& element) const {
        for (const DamageMultiplier& entry : DamageMultipliers) {
            if (SameElement(entry.Element, element))
                return entry.Value;
        }
        return DefaultMultiplier;
    }
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::TargetType, {0, "Creature"}, {1, "Boss"}, {2, "Obstacle"}, {3, "Protection"},
                      {4, "Pet"});
