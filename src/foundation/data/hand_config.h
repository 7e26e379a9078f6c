// Hand configurations: one asset per hand the player can wear, with one subclass per kind of power, and the list
// that finds a hand by id. Values live in content/config/hands/; the game only reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_assets.h"
#include "foundation/data/condition_fields.h"
#include "foundation/data/damage.h"
#include "foundation/data/symbol.h"

namespace foundation {

/// A hand's identity, look, element and pet healing; a plain HandConfig serves powers without numbers of their own.
class HandConfig : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// The id saved in the player record.
    const std::string& Id() const { return _id; }
    /// The name players see.
    const std::string& Name() const { return _name; }
    /// A super hand, made by merging two hands.
    bool IsSuper() const { return _isSuper; }
    /// The hand's icon in lists and rewards.
    const engine::Ref<engine::TextureAsset>& Icon() const { return _icon; }
    /// The icon of the hand's power.
    const engine::Ref<engine::TextureAsset>& PowerIcon() const { return _powerIcon; }
    /// The material the hand wears without a skin.
    const engine::Ref<engine::MaterialAsset>& DefaultMaterial() const { return _defaultMaterial; }
    const engine::Ref<Symbol>& Element() const { return _element; }
    /// Health given to a pet that the attack touches: per second for continuous attacks, per hit otherwise.
    float PetHealPower() const { return _petHealPower; }

private:
    static constexpr float kDefaultPetHealPower = 50;

    std::string _id;
    std::string _name;
    bool _isSuper = false;
    engine::Ref<engine::TextureAsset> _icon;
    engine::Ref<engine::TextureAsset> _powerIcon;
    engine::Ref<engine::MaterialAsset> _defaultMaterial;
    engine::Ref<Symbol> _element;
    float _petHealPower = kDefaultPetHealPower;
};

/// Projectile hands: aim-and-shoot, tap-to-shoot and the knife.
class ShootHandConfig final : public HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    /// Shots per second; the shot interval is 1 / FireRate.
    float FireRate() const { return _fireRate; }
    float ProjectileLifetime() const { return _projectileLifetime; }
    float ProjectileSpeed() const { return _projectileSpeed; }
    float ProjectileDamage() const { return _projectileDamage; }
    const foundation::Condition& Condition() const { return _condition; }
    bool ApplySecondCondition() const { return _applySecondCondition; }
    const foundation::Condition& SecondCondition() const { return _secondCondition; }
    float PuppetPushForce() const { return _puppetPushForce; }

private:
    float _fireRate = 0;
    float _projectileLifetime = 0;
    float _projectileSpeed = 0;
    float _projectileDamage = 0;
    foundation::Condition _condition;
    bool _applySecondCondition = false;
    foundation::Condition _secondCondition;
    float _puppetPushForce = 0;
};

/// The boulder hand.
class EarthHandConfig final : public HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float ReloadDuration() const { return _reloadDuration; }
    float MaxDamage() const { return _maxDamage; }
    float MaxPuppetPushForce() const { return _maxPuppetPushForce; }
    float MaxImpulse() const { return _maxImpulse; }
    float Speed() const { return _speed; }
    float Force() const { return _force; }
    const engine::Vec3& Torque() const { return _torque; }
    float Mass() const { return _mass; }
    /// Range in metres; the flight lasts MaxDistance / Speed seconds.
    float MaxDistance() const { return _maxDistance; }
    float VelocityReduction() const { return _velocityReduction; }
    /// The condition applies only to hits of at least this damage.
    float DamageForCondition() const { return _damageForCondition; }
    const foundation::Condition& Condition() const { return _condition; }

private:
    float _reloadDuration = 1;
    float _maxDamage = 50;
    float _maxPuppetPushForce = 7000;
    float _maxImpulse = 50;
    float _speed = 25;
    float _force = 1350;
    engine::Vec3 _torque{0, 0, 0};
    float _mass = 60;
    float _maxDistance = 20;
    float _velocityReduction = 0.5f;
    float _damageForCondition = 0;
    foundation::Condition _condition;
};

/// The thunder cloud.
class ThunderCloudsHandConfig final : public HandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float CloudExpandSpeed() const { return _cloudExpandSpeed; }

private:
    float _cloudExpandSpeed = 0.5f;
};

/// What area and beam hands share: damage per second by target kind, conditions, pushes and crumbling.
class ContinuousHandConfig : public HandConfig {
public:
    void Describe(engine::Fields& fields) override;

    float CreatureDamage() const { return _creatureDamage; }
    float BossDamage() const { return _bossDamage; }
    float ProtectionDamage() const { return _protectionDamage; }
    float ObstacleDamage() const { return _obstacleDamage; }
    /// The damage per second for a target kind; 0 for a pet, which is healed instead.
    float DamageFor(TargetType type) const;
    const foundation::Condition& Condition() const { return _condition; }
    bool ApplySecondCondition() const { return _applySecondCondition; }
    const foundation::Condition& SecondCondition() const { return _secondCondition; }
    /// Applied instead by the joint effect of two synchronized hands.
    const foundation::Condition& SyncCondition() const { return _syncCondition; }
    float PushForce() const { return _pushForce; }
    float PuppetPushForce() const { return _puppetPushForce; }
    bool Crumble() const { return _crumble; }
    /// Fraction of maximum health at or below which a hit enemy crumbles.
    float HealthToCrumble() const { return _healthToCrumble; }

protected:
    explicit ContinuousHandConfig(float puppetPushForce) : _puppetPushForce(puppetPushForce) {}

private:
    float _creatureDamage = 0;
    float _bossDamage = 0;
    float _protectionDamage = 0;
    float _obstacleDamage = 0;
    foundation::Condition _condition;
    bool _applySecondCondition = false;
    foundation::Condition _secondCondition;
    foundation::Condition _syncCondition;
    float _pushForce = 25;
    float _puppetPushForce;
    bool _crumble = false;
    float _healthToCrumble = 0.2f;
};

/// Area hands: a blast over a region, with lifting and turning forces.
class AreaHandConfig : public ContinuousHandConfig {
public:
    AreaHandConfig() : ContinuousHandConfig(0) {}
    void Describe(engine::Fields& fields) override;

    float CrackImpulse() const { return _crackImpulse; }
    float FlyForce() const { return _flyForce; }
    float Torque() const { return _torque; }
    float PuppetFlyForce() const { return _puppetFlyForce; }

private:
    float _crackImpulse = 0;
    float _flyForce = 0;
    float _torque = 0;
    float _puppetFlyForce = 0;
};

/// The air bubble hand.
class AirHandConfig final : public AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float HealthToBubble() const { return _healthToBubble; }
    float AscentSpeed() const { return _ascentSpeed; }
    float RotationSpeed() const { return _rotationSpeed; }
    float DelayBeforeKill() const { return _delayBeforeKill; }

private:
    float _healthToBubble = 0;
    float _ascentSpeed = 0;
    float _rotationSpeed = 0;
    float _delayBeforeKill = 0;
};

/// The pump hand.
class PumpHandConfig final : public AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float InflationPerSecond() const { return _inflationPerSecond; }
    float InflationToFly() const { return _inflationToFly; }
    float FlyAscentSpeed() const { return _flyAscentSpeed; }
    float FlyRotationSpeed() const { return _flyRotationSpeed; }
    float KillDelay() const { return _killDelay; }

private:
    float _inflationPerSecond = 0.3f;
    float _inflationToFly = 1;
    float _flyAscentSpeed = 0;
    float _flyRotationSpeed = 0;
    float _killDelay = 2;
};

/// The earthquake power.
class EarthquakeHandConfig final : public AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float ReloadDuration() const { return _reloadDuration; }

private:
    float _reloadDuration = 1;
};

/// The air-blast power.
class ForceHandConfig final : public AreaHandConfig {
public:
    void Describe(engine::Fields& fields) override;
    float ReloadDuration() const { return _reloadDuration; }

private:
    float _reloadDuration = 1;
};

/// Beam hands and the whip chain.
class BeamHandConfig : public ContinuousHandConfig {
public:
    static constexpr float kDefaultPuppetPushForce = 1500;
    BeamHandConfig() : ContinuousHandConfig(kDefaultPuppetPushForce) {}
};

/// A beam hand with one growth or power rate of its own (black hole, dark, forest, glass, ice, melt, liquid metal).
template <const char* FieldName, float Default>
class RatedBeamHandConfig : public BeamHandConfig {
public:
    void Describe(engine::Fields& fields) override {
        BeamHandConfig::Describe(fields);
        fields.Optional(FieldName, _rate);
        fields.Check(_rate >= 0, "a rate cannot be negative");
    }

protected:
    float Rate() const { return _rate; }

private:
    float _rate = Default;
};

namespace field_names {
inline constexpr char kBlackHoleExpandSpeed[] = "blackHoleExpandSpeed";
inline constexpr char kHealthToDissolve[] = "healthToDissolve";
inline constexpr char kVinesExpandSpeed[] = "vinesExpandSpeed";
inline constexpr char kGlassPerSecond[] = "glassPerSecond";
inline constexpr char kIcePerSecond[] = "icePerSecond";
inline constexpr char kMeltPerSecond[] = "meltPerSecond";
inline constexpr char kMetalPerSecond[] = "metalPerSecond";
}  // namespace field_names

/// The black hole beam.
class BlackHoleHandConfig final : public RatedBeamHandConfig<field_names::kBlackHoleExpandSpeed, 0.5f> {
public:
    float BlackHoleExpandSpeed() const { return Rate(); }
};

/// The dissolving dark beam.
class DarkHandConfig final : public RatedBeamHandConfig<field_names::kHealthToDissolve, 0.25f> {
public:
    /// Fraction of maximum health at or below which a hit enemy dissolves.
    float HealthToDissolve() const { return Rate(); }
};

/// The vine beam.
class ForestHandConfig final : public RatedBeamHandConfig<field_names::kVinesExpandSpeed, 1.0f> {
public:
    float VinesExpandSpeed() const { return Rate(); }
};

/// The glass beam.
class GlassHandConfig final : public RatedBeamHandConfig<field_names::kGlassPerSecond, 0.3f> {
public:
    float GlassPerSecond() const { return Rate(); }
};

/// The freezing beam.
class IceHandConfig final : public RatedBeamHandConfig<field_names::kIcePerSecond, 0.3f> {
public:
    float IcePerSecond() const { return Rate(); }
};

/// The melting beam.
class MeltHandConfig final : public RatedBeamHandConfig<field_names::kMeltPerSecond, 0.3f> {
public:
    float MeltPerSecond() const { return Rate(); }
};

/// The liquid-metal beam.
class MetalLiquidHandConfig final : public RatedBeamHandConfig<field_names::kMetalPerSecond, 0.3f> {
public:
    float MetalPerSecond() const { return Rate(); }
};

/// Every hand configuration, in content order.
class HandConfigList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<HandConfig>>& AllConfigs() const { return _allConfigs; }
    /// The first configuration with that id, or an empty ref.
    engine::Ref<HandConfig> GetConfigById(std::string_view id) const;

private:
    std::vector<engine::Ref<HandConfig>> _allConfigs;
};

}  // namespace foundation
