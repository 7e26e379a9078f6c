// The robot enemy's root: its health pool, death, invulnerability, stun, balance, flight, immobilisation and its
// elemental conditions and powers.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/update/updatable.h"
#include "world/enemies/conditions_processor.h"

namespace world {

// Declarations are enough here because the header only holds these types through Ref or returns
// them by reference; code that calls into them has to include their own headers.
class EnemyBody;
class EnemyController;
class EnemySoundsPlayer;

/// The root of a robot enemy or boss: the health pool that every bone, hand, projectile and prop reaches.
class Enemy final : public engine::Component,
                    public foundation::IUpdatable,
                    public foundation::IHealth,
                    public foundation::IDamagable,
                    public foundation::ITargetable {
public:
    // IsMelted compares with >=, so a melt power of 0.95 already counts and the value never has to
    // land exactly on 1.
    static constexpr float kFatalConditionPower = 0.95f;
    static constexpr float kFlyingCrackImpulse = 65;
    static constexpr float kFlyingCrackSeconds = 7;
    static constexpr float kPowerReduceDelay = 0.3f;

    Enemy();
    ~Enemy() override;
    void Describe(engine::Fields& fields) override;

    void OnSystemUpdate(float deltaTime) override;

    // IHealth
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override;
    bool IsActive() const override;
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    // Killing takes the ordinary damage path with the whole remaining health as the amount, so
    // whatever TakeDamage does to a hit applies here too; with 40 health left it is a hit of 40.
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition& condition) override;
    void Heal(float health) override;
    // ITargetable
    engine::Ref<foundation::IDamagable> DamagableTarget() const override;
    engine::Vec3 Position() const override;

    bool IsBoss() const { return _isBoss; }
    bool IsIgnoredElement(const engine::Ref<foundation::Symbol>& element) const;
    void KillWithDelay(float delay);
    bool IsDying() const { return _isDying; }
    void SetInvulnerability(bool state);
    // Handed out as a const reference, so a change has to go through SetInvulnerability, as
    // EnemyBody does when it raises or lowers a shield.
    const engine::ReactiveProperty<bool>& IsInvulnerable() const { return _isInvulnerable; }
    float LastHitTime() const { return _lastHitTime; }

    // Movement and posture
    void Stun();
    void BreakStun();
    bool IsStunned() const { return _isStunned; }
    void Fly(const engine::Vec3& velocity, const engine::Vec3& rotationSpeed);
    bool IsFlying() const { return _isFlying; }
    // Flips the flag alone; _flyingVelocity and _flyingRotationSpeed keep their values.
    void SetFlying(bool flying) { _isFlying = flying; }
    bool IsInBlackHole() const { return _isInBlackHole; }
    // While this state is set, EnemyBody::SetBlackHolePower still updates animation and effect but
    // leaves the enemy's own black hole untouched: none is taken, resized or given back.
    void SetInBlackHole(bool value);
    bool IsBubbled() const { return _isBubbled; }
    void SetBubbled(bool value) { _isBubbled = value; }
    int GrabCount() const { return _grabCount; }
    // A count, not a flag, so that several holds can overlap: going from 2 to 1 leaves IsGrabbed
    // true. The value is stored unclamped, so a caller derives it from GrabCount and keeps it from
    // going below zero.
    void SetGrabCount(int count) { _grabCount = count; }
    bool IsGrabbed() const { return _grabCount > 0; }
    void TeleportToStartPos();
    void OnLoseBalance();
    void OnRegainBalance();
    void CompleteRegainingBalance();
    // This is the remembered state. EnemyBody::HasBalance is the measurement, taken from the
    // head's distance to its target.
    bool HasBalance() const { return _hasBalance; }
    float SpeedModifier() const { return _speedModifier; }
    void SetSpeedModifier(float value);
    int ImmobilizeCount() const { return _immobilizeCount; }
    // Works as a count of overlapping causes: IsImmobilized turns false only at zero or below, so
    // ending one of two causes must lower the count by one and not reset it.
    void SetImmobilizeCount(int value);
    bool IsImmobilized() const { return _immobilizeCount > 0; }

    // Conditions and powers
    ConditionsProcessor& Conditions() { return _conditionsProcessor; }
    bool HasCondition(const engine::Ref<foundation::Symbol>& element) const;
    void AddMetallicPower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddGlassPower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddIcePower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddPumpPower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddMeltPower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddBlackHolePower(float power, const engine::Ref<foundation::Symbol>& element);
    void AddVinesPower(float power, const engine::Ref<foundation::Symbol>& element);
    void SetMetallicPower(float power);
    void SetGlassPower(float power);
    void SetIcePower(float power);
    void SetPumpPower(float power);
    void SetMeltPower(float power);
    void SetBlackHolePower(float power);
    void SetVinesPower(float power);
    // The three Reduce calls pass the plain difference to the setter without a floor: a power of
    // 0.1 reduced by 0.3 arrives there as -0.2.
    void ReduceMeltPower(float power) { SetMeltPower(_meltPower - power); }
    void ReduceBlackHolePower(float power) { SetBlackHolePower(_blackHolePower - power); }
    void ReduceVinesPower(float power) { SetVinesPower(_vinesPower - power); }
    float MetallicPower() const { return _metallicPower; }
    float GlassPower() const { return _glassPower; }
    float IcePower() const { return _icePower; }
    float PumpPower() const { return _pumpPower; }
    float MeltPower() const { return _meltPower; }
    float BlackHolePower() const { return _blackHolePower; }
    float VinesPower() const { return _vinesPower; }
    bool IsMelted() const { return _meltPower >= kFatalConditionPower; }
    bool IsFrozen() const;
    void Dissolve(const engine::Ref<foundation::Symbol>& element);
    void Dissolve();
    bool IsDissolved() const { return _isDissolved; }
    void Crumble();
    bool IsCrumbled() const { return _isCrumbled; }
    void Freeze();

    EnemyBody& Body() const;
    EnemyController& Controller() const;

    // Each signal carries a reference to the enemy concerned, so one handler can serve several
    // enemies. EnemyDeathFXSpawner subscribes to Died in its OnCreate.
    engine::Subject<engine::Ref<Enemy>> Died;
    engine::Subject<engine::Ref<Enemy>> Dissolved;
    engine::Subject<engine::Ref<Enemy>> PulledByBlackHole;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    void Die();
    void OnImmobilizationStateChanged(bool state);
    void ReviseImmobilization(float power);
    void CheckMelting(float deltaTime);
    void CheckBlackHole(float deltaTime);
    void CheckVines(float deltaTime);
    void FlightStep(float deltaTime);
    void RegainedBalance();
    engine::Routine KillAfter(float delay);

    // Settings
    float _maxHealth = 100;
    std::vector<engine::Ref<foundation::Symbol>> _ignoredElements;
    bool _isBoss = false;
    float _metallicResistance = 0, _glassResistance = 0, _iceResistance = 0, _meltResistance = 0;
    float _vinesResistance = 0, _pumpResistance = 0, _blackHoleResistance = 0;
    // Melt, black hole and vines are the powers with a reduce speed, an add time and a Reduce
    // method. Metallic, glass, ice and pump have none of these, so a new fading power needs all
    // three.
    float _meltPowerReduceSpeed = 0.5f, _blackHoleReduceSpeed = 0.5f, _vinesReduceSpeed = 0.5f;
    // Held by value, so it lives exactly as long as the enemy; a reference obtained from
    // Conditions() must not outlive it.
    ConditionsProcessor _conditionsProcessor;
    // The link runs both ways: the body holds a required reference back to this enemy and reads
    // IsAlive and IsInBlackHole from it.
    engine::Ref<EnemyBody> _body;
    engine::Ref<EnemyController> _controller;
    engine::Ref<EnemySoundsPlayer> _soundsPlayer;

    // State
    engine::ReactiveProperty<bool> _isInvulnerable{false};
    // IsAlive is derived from this number alone, so zero or less means dead. _isDying is separate
    // and does not change that answer.
    float _currentHealth = 100;
    bool _isDying = false;
    int _immobilizeCount = 0;
    bool _isDissolved = false, _isCrumbled = false;
    float _metallicPower = 0, _glassPower = 0, _pumpPower = 0, _icePower = 0, _meltPower = 0, _vinesPower = 0,
          _blackHolePower = 0;
    bool _hasBalance = true;
    bool _waitingForBalance = false;
    bool _isInBlackHole = false, _isBubbled = false, _isFlying = false;
    int _grabCount = 0;
    float _speedModifier = 1;
    float _lastHitTime = 0;
    engine::Vec3 _flyingVelocity{0}, _flyingRotationSpeed{0}, _eulerAngles{0};
    float _crackBonesTimer = 0;
    float _meltPowerAddTime = 0, _blackHoleAddTime = 0, _vinesAddTime = 0;
    engine::Vec3 _startPosition{0};
    // The identity rotation, with the real part first; four zeros would not describe a rotation at
    // all.
    engine::Quat _startRotation{1, 0, 0, 0};
    bool _isStunned = false;
};

}  // namespace world
