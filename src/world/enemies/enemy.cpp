/*
 * Holds an enemy's health, its elemental powers and the reasons it cannot move, and passes the
 * results to its body and controller. Damage from hits, conditions and full powers ends in
 * TakeDamage, which calls Die when health runs out. Timed conditions live in the processor, whose
 * events are wired up in OnCreate and whose damage returns here. Each frame runs the conditions
 * first and then drains melt, black hole and vines power, while flight moves on the physics step.
 * Stun, lost balance, conditions and some powers all work on one immobilise count, and the
 * controller is told when it changes.
 */
#include "world/enemies/enemy.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"

namespace world {

namespace {
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float GameNow() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

void Enemy::Describe(engine::Fields& fields) {
    fields.Optional("maxHealth", _maxHealth);
    fields.Optional("ignoredElements", _ignoredElements);
    fields.Optional("isBoss", _isBoss);
    fields.Optional("metallicResistance", _metallicResistance);
    fields.Optional("glassResistance", _glassResistance);
    fields.Optional("iceResistance", _iceResistance);
    fields.Optional("meltResistance", _meltResistance);
    fields.Optional("vinesResistance", _vinesResistance);
    fields.Optional("pumpResistance", _pumpResistance);
    fields.Optional("blackHoleResistance", _blackHoleResistance);
    fields.Optional("meltPowerReduceSpeed", _meltPowerReduceSpeed);
    fields.Optional("blackHoleReduceSpeed", _blackHoleReduceSpeed);
    fields.Optional("vinesReduceSpeed", _vinesReduceSpeed);
    fields.Optional("fatalCombinations", _conditionsProcessor.FatalCombinations());
    fields.Optional("incompatibleCombinations", _conditionsProcessor.IncompatibleCombinations());
    // The body and controller are dereferenced without a check throughout the class, so content
    // has to supply them.
    fields.Required("body", _body);
    fields.Required("controller", _controller);
    fields.Required("soundsPlayer", _soundsPlayer);
    fields.Method("OnLoseBalance", this, &Enemy::OnLoseBalance);
    fields.Method("OnRegainBalance", this, &Enemy::OnRegainBalance);
    fields.Method("CompleteRegainingBalance", this, &Enemy::CompleteRegainingBalance);
    fields.Method("Freeze", this, &Enemy::Freeze);
    fields.Method("Kill", this, &Enemy::Kill);
    fields.Method("KillWithDelay", this, &Enemy::KillWithDelay);
    fields.Method("Stun", this, &Enemy::Stun);
    fields.Method("BreakStun", this, &Enemy::BreakStun);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
}

void Enemy::OnCreate() {
    _currentHealth = _maxHealth;
    // The enemy is the processor's own target, so damage per second comes back through TakeDamage
    // with its element and meets the same ignored-element and invulnerability checks as a direct
    // hit.
    _conditionsProcessor.SetTarget(engine::Ref<foundation::IDamagable>(this));
    _conditionsProcessor.ImmobilizationState.Subscribe(this,
                                                       [this](bool state) { OnImmobilizationStateChanged(state); });
    _conditionsProcessor.ConditionAdded.Subscribe(this, [this](const foundation::Condition& condition) {
        _body->ToggleEffect(condition.Element, true);
        foundation::Hub::EnemyConditionAdded.Publish(foundation::ConditonMessage(this, condition));
    });
    _conditionsProcessor.ConditionUpdated.Subscribe(
        this, [this](const foundation::Condition& condition) { _body->UpdateEffect(condition.Element); });
    _conditionsProcessor.ConditionRemoved.Subscribe(this, [this](const foundation::Condition& condition) {
        _body->ToggleEffect(condition.Element, false);
        foundation::Hub::EnemyConditionRemoved.Publish(foundation::ConditonMessage(this, condition));
    });
    // The pose at creation is what TeleportToStartPos returns to.
    engine::SceneObject& modelRoot = _body->ModelRoot();
    _startPosition = modelRoot.Position();
    _startRotation = modelRoot.Rotation();
}

void Enemy::OnDisable() {
    // Ends a pending wait for balance. The registration and the flag are dropped together, as
    // OnSystemUpdate acts on both.
    foundation::UpdateSystem::StopUpdate(*this);
    _waitingForBalance = false;
}

engine::Ref<foundation::IHealth> Enemy::HealthTarget() const {
    // The method is const but the reference has to allow changes, hence the cast.
    return engine::Ref<foundation::IHealth>(const_cast<Enemy*>(this));
}

engine::Ref<foundation::IDamagable> Enemy::DamagableTarget() const {
    return engine::Ref<foundation::IDamagable>(const_cast<Enemy*>(this));
}

foundation::TargetType Enemy::Type() const {
    return _isBoss ? foundation::TargetType::Boss : foundation::TargetType::Creature;
}

bool Enemy::IsActive() const {
    return Owner().IsActiveInHierarchy();
}

engine::Vec3 Enemy::Position() const {
    return _body->ModelRoot().Position();
}

bool Enemy::IsIgnoredElement(const engine::Ref<foundation::Symbol>& element) const {
    return std::any_of(_ignoredElements.begin(), _ignoredElements.end(),
                       [&](const auto& ignored) { return foundation::SameElement(ignored, element); });
}

EnemyBody& Enemy::Body() const {
    return *_body;
}
EnemyController& Enemy::Controller() const {
    return *_controller;
}

bool Enemy::IsFrozen() const {
    return _body->IsFrozen();
}

// Damage and death ------------------------------------------------------------------------------------------------

void Enemy::TakeDamage(float damage) {
    // Health at or below zero means death has already been handled, so later hits neither play the
    // sound nor reach Die again.
    if (_currentHealth <= 0 || _isInvulnerable.Value())
        return;
    _currentHealth -= damage;
    _lastHitTime = GameNow();
    if (auto* sounds = _soundsPlayer.TryGet())
        sounds->PlayHit();
    if (_currentHealth <= 0)
        Die();
}

void Enemy::TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) {
    // An ignored element leaves no trace at all: no hit sound and no new last-hit time.
    if (IsIgnoredElement(element))
        return;
    TakeDamage(damage);
}

void Enemy::Heal(float health) {
    if (IsAlive())
        _currentHealth += health;
}

void Enemy::Die() {
    EnemyBody& body = *_body;
    body.BreakShards(true);
    body.ApplyDeadAppearance();
    // A frozen or dissolved body is left out, so its puppet keeps the state it had. Dissolve sets
    // its flag before dealing the damage for this reason.
    if (!body.IsFrozen() && !_isDissolved)
        body.Puppet().SetState(engine::PuppetState::Dead);
    _controller->OnDeath();
    engine::Ref<Enemy> self(this);
    Died.Publish(self);
    foundation::Hub::EnemyDied.Publish(self);
    // A boss is announced twice, first as any enemy and then as a boss, so a listener to both
    // subjects hears of one death two times.
    if (_isBoss)
        foundation::Hub::BossDefeated.Publish(self);
}

void Enemy::KillWithDelay(float delay) {
    _isDying = true;
    StartRoutine(KillAfter(delay));
}

engine::Routine Enemy::KillAfter(float delay) {
    co_await engine::Seconds(delay);
    // Health is read after the wait, so hits or healing during the delay are taken into account.
    // If the enemy has died meanwhile, TakeDamage returns at once, and it does the same if the
    // enemy is invulnerable at that moment.
    TakeDamage(_currentHealth);
}

void Enemy::SetInvulnerability(bool state) {
    if (_isInvulnerable.Value() == state)
        return;
    _isInvulnerable.SetValue(state);
    // The flag is already set here, so a condition that a removal handler tries to apply to this
    // enemy is refused by ApplyCondition.
    if (state)
        _conditionsProcessor.RemoveAllConditions();
}

// Posture -----------------------------------------------------------------------------------------------------

void Enemy::Stun() {
    // The flag makes a stun count once however often it is called, so a single BreakStun takes
    // back what it added.
    if (_isStunned)
        return;
    _isStunned = true;
    SetImmobilizeCount(_immobilizeCount + 1);
    _body->Puppet().SetState(engine::PuppetState::Dead);
    _body->BreakProtection();
    _body->BreakShards(true);
}

void Enemy::BreakStun() {
    if (!_isStunned)
        return;
    _isStunned = false;
    SetImmobilizeCount(_immobilizeCount - 1);
    // Stun uses the same puppet state as death, so a corpse must not be woken when its stun ends.
    if (IsAlive())
        _body->Puppet().SetState(engine::PuppetState::Alive);
}

void Enemy::OnLoseBalance() {
    // A new fall cancels a pending wait, so an earlier call to regain balance cannot complete on a
    // later update. The check below then keeps repeated falls from adding to the count more than
    // once.
    foundation::UpdateSystem::StopUpdate(*this);
    _waitingForBalance = false;
    if (!_hasBalance)
        return;
    SetImmobilizeCount(_immobilizeCount + 1);
    _hasBalance = false;
    _body->BreakShards(true);
}

void Enemy::OnRegainBalance() {
    // The call can come before the body is really steady. The enemy then polls in OnSystemUpdate
    // and stays immobilised until the body reports balance.
    if (!_body->HasBalance()) {
        _waitingForBalance = true;
        foundation::UpdateSystem::StartUpdate(*this);
        return;
    }
    RegainedBalance();
}

void Enemy::OnSystemUpdate(float) {
    if (!_waitingForBalance || !_body->HasBalance())
        return;
    foundation::UpdateSystem::StopUpdate(*this);
    _waitingForBalance = false;
    RegainedBalance();
}

void Enemy::CompleteRegainingBalance() {
    RegainedBalance();
}

void Enemy::RegainedBalance() {
    SetImmobilizeCount(_immobilizeCount - 1);
    _hasBalance = true;
}

void Enemy::SetSpeedModifier(float value) {
    if (value == _speedModifier)
        return;
    _speedModifier = value;
    _controller->OnSpeedModifierChanged(value);
}

// Causes add up: a stun together with lost balance gives 2, and ending one of them leaves 1, which
// still immobilises. The controller is told of each change, so going from 1 to 2 reports true
// again. The floor keeps the stored count from going negative.
void Enemy::SetImmobilizeCount(int value) {
    if (value == _immobilizeCount)
        return;
    _immobilizeCount = std::max(value, 0);
    _controller->OnImmobilizationStatusChanged(value > 0);
}

void Enemy::SetInBlackHole(bool value) {
    // While this is set, black hole power neither grows in AddBlackHolePower nor drains in
    // CheckBlackHole.
    _isInBlackHole = value;
    if (value)
        PulledByBlackHole.Publish(engine::Ref<Enemy>(this));
}

void Enemy::TeleportToStartPos() {
    _body->Teleport(_startPosition, _startRotation);
}

void Enemy::Fly(const engine::Vec3& velocity, const engine::Vec3& rotationSpeed) {
    // Melting and flying exclude each other: existing power is cleared at launch, and SetMeltPower
    // refuses a positive value during flight.
    if (_meltPower > 0)
        SetMeltPower(0);
    Stun();
    _body->ToggleGravity(false);
    _flyingVelocity = velocity;
    _flyingRotationSpeed = rotationSpeed;
    // The turn starts from the spine's present angles, so the enemy does not snap to another pose
    // at launch.
    _eulerAngles = _body->MiddleSpine().EulerAngles();
    _crackBonesTimer = kFlyingCrackSeconds;
    _isFlying = true;
}

void Enemy::OnPhysicsStep() {
    // Grabbing suspends the flight, including its crack timer, and it goes on with the same
    // velocity once the count is back to zero.
    if (_isFlying && _grabCount == 0)
        FlightStep(engine::Time::FixedDeltaTime());
}

void Enemy::FlightStep(float deltaTime) {
    EnemyBone& spine = _body->MiddleSpine();
    // Set again on each step, so collisions and drag do not slow the flight for long.
    spine.SetVelocity(_flyingVelocity);
    // The angles are summed in the field and not read back from the spine, so what physics does to
    // it between steps does not bend the turn. A rate of 90 over a step of 0.02 seconds adds 1.8.
    _eulerAngles += _flyingRotationSpeed * deltaTime;
    spine.SetEulerAngles(_eulerAngles);
    if (_crackBonesTimer <= 0)
        return;
    _crackBonesTimer -= deltaTime;
    const auto& bones = _body->AllBones();
    if (bones.empty())
        return;
    // One randomly picked bone is cracked per physics step while the timer runs. The index relies
    // on Range leaving out its upper bound.
    if (auto* bone = bones[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bones.size())))].TryGet())
        bone->Crack(kFlyingCrackImpulse, false);
}

// Conditions ----------------------------------------------------------------------------------------------------

void Enemy::OnUpdate() {
    const float deltaTime = engine::Time::DeltaTime();
    // A frame that took no time burns nothing: no zero-damage hits that would restart the hit sound and the clock.
    if (deltaTime <= 0)
        return;
    // Runs first because its damage can kill, and a dead enemy's powers are then left as they are
    // instead of being drained.
    _conditionsProcessor.ProcessConditions(deltaTime);
    if (!IsAlive())
        return;
    CheckMelting(deltaTime);
    CheckBlackHole(deltaTime);
    CheckVines(deltaTime);
}

void Enemy::ApplyCondition(const foundation::Condition& condition) {
    if (_isInvulnerable.Value() || _isDissolved || IsIgnoredElement(condition.Element))
        return;
    _conditionsProcessor.ApplyCondition(condition);
}

bool Enemy::HasCondition(const engine::Ref<foundation::Symbol>& element) const {
    return _conditionsProcessor.HasCondition(element);
}

void Enemy::OnImmobilizationStateChanged(bool state) {
    if (state == (_immobilizeCount > 0))
        return;
    if (state)
        SetImmobilizeCount(_immobilizeCount + 1);
    else if (_meltPower <= 0 && _blackHolePower <= 0)
        SetImmobilizeCount(_immobilizeCount - 1);
}

void Enemy::ReviseImmobilization(float power) {
    // Melt, vines and black hole share one immobilised state: a second power does not add to a positive count.
    if (power > 0 && _immobilizeCount <= 0)
        SetImmobilizeCount(_immobilizeCount + 1);
    else if (power <= 0 && !_conditionsProcessor.ImmobilizationState.Value() && _immobilizeCount > 0)
        SetImmobilizeCount(_immobilizeCount - 1);
}

// Powers --------------------------------------------------------------------------------------------------------

#define WORLD_ENEMY_ADD_POWER(Name, field, resistance)                                          \
    void Enemy::Add##Name##Power(float power, const engine::Ref<foundation::Symbol>& element) { \
        if (_isInvulnerable.Value() || IsIgnoredElement(element))                               \
            return;                                                                             \
        Set##Name##Power(field + power * (1 - resistance));                                     \
    }
// These four have no time stamp, since no check here drains them over time. Resistance scales what
// is added: 0.4 power against a resistance of 0.25 adds 0.3, and a resistance of 1 blocks it all.
WORLD_ENEMY_ADD_POWER(Metallic, _metallicPower, _metallicResistance)
WORLD_ENEMY_ADD_POWER(Glass, _glassPower, _glassResistance)
WORLD_ENEMY_ADD_POWER(Ice, _icePower, _iceResistance)
WORLD_ENEMY_ADD_POWER(Pump, _pumpPower, _pumpResistance)
#undef WORLD_ENEMY_ADD_POWER

void Enemy::AddMeltPower(float power, const engine::Ref<foundation::Symbol>& element) {
    if (_isInvulnerable.Value() || IsIgnoredElement(element))
        return;
    SetMeltPower(_meltPower + power * (1 - _meltResistance));
    // Each addition restarts the delay before draining, so steady exposure keeps the power from
    // falling.
    _meltPowerAddTime = GameNow();
}

void Enemy::AddBlackHolePower(float power, const engine::Ref<foundation::Symbol>& element) {
    if (_isInvulnerable.Value() || IsIgnoredElement(element) || _isInBlackHole)
        return;
    SetBlackHolePower(_blackHolePower + power * (1 - _blackHoleResistance));
    _blackHoleAddTime = GameNow();
}

void Enemy::AddVinesPower(float power, const engine::Ref<foundation::Symbol>& element) {
    if (_isInvulnerable.Value() || IsIgnoredElement(element))
        return;
    SetVinesPower(_vinesPower + power * (1 - _vinesResistance));
    _vinesAddTime = GameNow();
}

void Enemy::SetMetallicPower(float power) {
    _metallicPower = Clamp01(power);
    _body->SetMetallicPower(_metallicPower);
    // Slowing powers do not stack; the strongest decides. From a modifier of 1, metallic power 0.3
    // gives 0.7, glass power 0.5 then gives 0.5, and ice power 0.2 leaves it at 0.5.
    SetSpeedModifier(std::min(_speedModifier, 1 - _metallicPower));
    // Killing by damage equal to the remaining health keeps the usual guards, so an invulnerable
    // enemy survives even a full power.
    if (_metallicPower >= kFatalConditionPower)
        TakeDamage(_currentHealth);
}

void Enemy::SetGlassPower(float power) {
    _glassPower = Clamp01(power);
    _body->SetGlassPower(_glassPower);
    SetSpeedModifier(std::min(_speedModifier, 1 - _glassPower));
    if (_glassPower >= kFatalConditionPower)
        TakeDamage(_currentHealth);
}

void Enemy::SetIcePower(float power) {
    _icePower = Clamp01(power);
    _body->SetIcePower(_icePower);
    SetSpeedModifier(std::min(_speedModifier, 1 - _icePower));
    if (_icePower >= kFatalConditionPower)
        TakeDamage(_currentHealth);
}

// Pump power changes the body alone: it does not slow, immobilise or kill here.
void Enemy::SetPumpPower(float power) {
    _pumpPower = Clamp01(power);
    _body->SetPumpPower(_pumpPower);
}

void Enemy::SetMeltPower(float power) {
    if (power > 0 && _isFlying)
        return;
    _meltPower = Clamp01(power);
    _body->SetMeltPower(_meltPower);
    ReviseImmobilization(_meltPower);
    if (_meltPower >= kFatalConditionPower)
        TakeDamage(_currentHealth);
}

void Enemy::SetVinesPower(float power) {
    _vinesPower = Clamp01(power);
    _body->SetVinesPower(_vinesPower);
    ReviseImmobilization(_vinesPower);
    if (_vinesPower >= kFatalConditionPower)
        TakeDamage(_currentHealth);
}

// Immobilises like melt power, but a full value does not kill by itself.
void Enemy::SetBlackHolePower(float power) {
    _blackHolePower = Clamp01(power);
    _body->SetBlackHolePower(_blackHolePower);
    ReviseImmobilization(_blackHolePower);
}

void Enemy::CheckMelting(float deltaTime) {
    // Starts once the delay since the last addition has passed. At a reduce speed of 0.2 per
    // second, a step of 0.02 seconds takes off 0.004. A result below zero is clamped to 0 by the
    // setter, and the condition here then stops further calls.
    if (_meltPower > 0 && GameNow() >= _meltPowerAddTime + kPowerReduceDelay)
        SetMeltPower(_meltPower - _meltPowerReduceSpeed * deltaTime);
}

void Enemy::CheckBlackHole(float deltaTime) {
    if (_blackHolePower > 0 && !_isInBlackHole && GameNow() >= _blackHoleAddTime + kPowerReduceDelay)
        SetBlackHolePower(_blackHolePower - _blackHoleReduceSpeed * deltaTime);
}

void Enemy::CheckVines(float deltaTime) {
    if (_vinesPower > 0 && GameNow() >= _vinesAddTime + kPowerReduceDelay)
        SetVinesPower(_vinesPower - _vinesReduceSpeed * deltaTime);
}

void Enemy::Dissolve(const engine::Ref<foundation::Symbol>& element) {
    if (!IsIgnoredElement(element))
        Dissolve();
}

void Enemy::Dissolve() {
    if (_isDissolved || _isInvulnerable.Value())
        return;
    // Set before anything else, so that removal handlers cannot apply new conditions and Die
    // leaves the puppet state alone.
    _isDissolved = true;
    _conditionsProcessor.RemoveAllConditions();
    SetBlackHolePower(0);
    SetGlassPower(0);
    SetIcePower(0);
    SetMeltPower(0);
    SetMetallicPower(0);
    SetPumpPower(0);
    SetVinesPower(0);
    // Does nothing for an enemy that is already dead, yet the body still dissolves and the event
    // is still published, so corpses can be dissolved too.
    TakeDamage(_currentHealth);
    _body->Dissolve();
    Dissolved.Publish(engine::Ref<Enemy>(this));
}

void Enemy::Crumble() {
    if (_isCrumbled)
        return;
    // Checked before the flag is set, so a refused attempt does not block a later one, for example
    // after invulnerability has ended.
    if (!_body->CanBeCrumbled() || _isInvulnerable.Value())
        return;
    _isCrumbled = true;
    _body->Crumble();
    TakeDamage(_currentHealth);
}

void Enemy::Freeze() {
    // Touches the body only: health and the immobilise count stay as they are. If the enemy dies
    // while frozen, Die skips the puppet's dead state.
    _body->SetFreeze(true);
}

}  // namespace world
