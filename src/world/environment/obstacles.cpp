/*
 * Breakable scenery loses health to direct damage or hard knocks and breaks once, when its health
 * runs out. Damage with an element is scaled first, then both paths meet in one method that calls
 * OnHit and, on the fatal blow, Break. For a box, Break pays out the rewards and swaps the whole
 * body for shards, which the per-frame update then shrinks and hides. That same update ends the
 * hit flash, so it is started on demand and stops itself when neither job is left. A single
 * handler keeps the list of boxes and hides those that hold keys when the player is revived.
 */
#include "world/environment/obstacles.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/haptics.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "world/effects/particle_fx.h"
#include "world/environment/world_links.h"
#include "world/environment/world_triggers.h"

namespace world {
namespace {

engine::Ref<BoxesHandler>& CurrentBoxes() {
    static engine::Ref<BoxesHandler> handler;
    return handler;
}

const engine::Color kFlashColor{1, 0.95f, 0.8f, 1};

}  // namespace

void Obstacle::Describe(engine::Fields& fields) {
    fields.Optional("maxHealth", _maxHealth);
    fields.Optional("damageSettings", _damageSettings);
    // At zero or less the first hit would break the obstacle, even one of no damage.
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
}

void Obstacle::OnCreate() {
    _currentHealth = _maxHealth;
}

engine::Ref<foundation::IHealth> Obstacle::HealthTarget() const {
    return engine::Ref<foundation::IHealth>(const_cast<Obstacle*>(this));
}

void Obstacle::TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) {
    TakeDamage(damage * _damageSettings.GetMultiplier(element));
}

// Health drops before OnHit, so OnHit can already tell a fatal blow. The flag is set before Break,
// so damage dealt back to this obstacle while it breaks returns early and the rewards are paid
// once.
void Obstacle::TakeDamage(float damage) {
    if (_isBroken)
        return;
    _currentHealth -= damage;
    OnHit(damage);
    if (_currentHealth <= 0) {
        _isBroken = true;
        foundation::Haptics::Medium();
        Break();
    }
}

void Obstacle::Heal(float health) {
    // An obstacle at or below zero health gets nothing, so healing cannot bring back a broken one.
    if (_currentHealth > 0)
        _currentHealth += health;
}

void Box::Describe(engine::Fields& fields) {
    Obstacle::Describe(fields);
    fields.Optional("currency", _currency);
    fields.Optional("dropKey", _dropKey);
    fields.Optional("lootObject", _lootObject);
    fields.Optional("breakFX", _breakFX);
    fields.Optional("breakSound", _breakSound);
    fields.Optional("hitFX", _hitFX);
    fields.Optional("hitSound", _hitSound);
    fields.Optional("mainCollider", _mainCollider);
    fields.Optional("mainRigidbody", _mainRigidbody);
    fields.Optional("mainRenderer", _mainRenderer);
    fields.Optional("minImpulse", _minImpulse);
    fields.Optional("maxImpulse", _maxImpulse);
    fields.Optional("maxCollisionDamage", _maxCollisionDamage);
    fields.Optional("shards", _shards);
    fields.Optional("fadeoutDelay", _fadeoutDelay);
    fields.Optional("fadeoutDuration", _fadeoutDuration);
    fields.Optional("awakeBreakDelay", _awakeBreakDelay);
    // CollisionDamage divides by the difference of the two, so equal values must not pass.
    fields.Check(_maxImpulse > _minImpulse, "maxImpulse must exceed minImpulse");
    fields.Check(_currency >= 0, "currency cannot be negative");
    fields.Check(_fadeoutDuration >= 0, "fadeoutDuration cannot be negative");
}

void Box::OnCreate() {
    Obstacle::OnCreate();
    _awakeTime = engine::Time::GameTime();
    // A box created while there is no handler is not tracked, and HideKeyBoxes will not reach it.
    if (BoxesHandler* handler = BoxesHandler::Instance())
        handler->Track(*this);
}

void Box::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void Box::OnDestroy() {
    if (BoxesHandler* handler = BoxesHandler::Instance())
        handler->StopTracking(*this);
}

engine::Ref<foundation::IDamagable> Box::DamagableTarget() const {
    return engine::Ref<foundation::IDamagable>(const_cast<Box*>(this));
}

// Damage grows linearly between the two impulses and stays at its maximum above them. With
// minImpulse 10, maxImpulse 30 and maxCollisionDamage 50, an impulse of 20 gives 25 and one of 40
// gives 50. Contacts soon after creation count for nothing, so a box can settle into place
// unharmed.
float Box::CollisionDamage(float impulse) const {
    if (engine::Time::GameTime() < _awakeTime + _awakeBreakDelay || impulse < _minImpulse)
        return 0;
    return _maxCollisionDamage * engine::math::Clamp01((impulse - _minImpulse) / (_maxImpulse - _minImpulse));
}

void Box::OnContactEnter(const engine::Contact& contact) {
    const float impulse = glm::length(contact.impulse);
    // The same test as in CollisionDamage, needed here because TakeDamage with zero would still
    // flash the box and play its hit effects.
    if (engine::Time::GameTime() < _awakeTime + _awakeBreakDelay || impulse < _minImpulse)
        return;
    TakeDamage(CollisionDamage(impulse));
}

void Box::OnHit(float) {
    if (engine::MeshRenderer* renderer = _mainRenderer.TryGet()) {
        renderer->SetGlow(kFlashColor, kFlashStrength);
        _flashUntil = engine::Time::GameTime() + kFlashSeconds;
        foundation::UpdateSystem::StartUpdate(*this);
    }
    // On the fatal blow _isBroken is not set yet, so the health test is what leaves the effect and
    // sound to Break.
    if (_isBroken || _currentHealth <= 0)
        return;
    const engine::Vec3 at = Owner().Position();
    if (const engine::Template* effect = _hitFX.TryGet())
        foundation::PoolingExt::Pool<ParticleFX>(*effect, at).Play();
    if (foundation::AudioEvent* sound = _hitSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, at);
}

void Box::Break() {
    foundation::PlayerProfile::SetSoftCurrency(foundation::PlayerProfile::SoftCurrency() + _currency);
    if (ILevelLinks* level = LevelLinks::Current())
        level->AddSoftCurrencyCollectedInLevel(_currency);
    if (_dropKey) {
        foundation::PlayerProfile::SetKeys(foundation::PlayerProfile::Keys() + 1);
        // Published after the new count is stored, so that listeners reading the profile see it.
        foundation::Hub::ForceRefreshKeys.Publish();
    }
    const engine::Vec3 at = Owner().Position();
    if (const engine::Template* loot = _lootObject.TryGet())
        foundation::PoolingExt::Pool<LootObject>(*loot, at);
    if (const engine::Template* effect = _breakFX.TryGet())
        foundation::PoolingExt::Pool<ParticleFX>(*effect, at).Play();
    if (foundation::AudioEvent* sound = _breakSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, at);
    if (engine::Collider* collider = _mainCollider.TryGet())
        collider->SetEnabled(false);
    // With its collider off, a body still under simulation could fall through the ground.
    if (engine::Rigidbody* body = _mainRigidbody.TryGet())
        body->SetKinematic(true);
    if (engine::MeshRenderer* renderer = _mainRenderer.TryGet())
        renderer->SetEnabled(false);
    for (auto& shard : _shards) {
        if (engine::SceneObject* piece = shard.TryGet())
            piece->SetActive(true);
    }
    ReleaseStuckKnife(Owner());
    _fadeoutTimer = _fadeoutDelay;
    _startScale = engine::Vec3(1);
    // For a break at time 10 with a delay of 2 and a duration of 0.5, the shrink starts at 12, is
    // halfway at 12.25 and hides the shards at 12.5.
    _fadeoutStartTime = foundation::UpdateSystem::TimeTotal + _fadeoutDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void Box::OnSystemUpdate(float deltaTime) {
    // A negative _flashUntil means that no flash is running.
    if (_flashUntil >= 0 && engine::Time::GameTime() >= _flashUntil) {
        _flashUntil = -1;
        if (engine::MeshRenderer* renderer = _mainRenderer.TryGet())
            renderer->SetGlow(kFlashColor, 0);
    }
    // An intact box needs updates just for its flash; a broken one goes on to the fade below.
    if (!_isBroken) {
        if (_flashUntil < 0)
            foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    // Zero still counts as waiting, so even with no delay the first update after the break only
    // uses up the timer.
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    // A shrink of no time hides the shards at once instead of scaling them by 0/0.
    const float t =
        _fadeoutDuration > 0 ? (foundation::UpdateSystem::TimeTotal - _fadeoutStartTime) / _fadeoutDuration : 1.0f;
    if (t >= 1) {
        for (auto& shard : _shards) {
            if (engine::SceneObject* piece = shard.TryGet())
                piece->SetActive(false);
        }
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    // The clamp keeps shards from growing past their start scale if the timer runs out slightly
    // before _fadeoutStartTime.
    const engine::Vec3 scale = glm::mix(_startScale, engine::Vec3(0), engine::math::Clamp01(t));
    for (auto& shard : _shards) {
        if (engine::SceneObject* piece = shard.TryGet())
            piece->SetLocalScale(scale);
    }
}

BoxesHandler* BoxesHandler::Instance() {
    return CurrentBoxes().TryGet();
}

void BoxesHandler::OnCreate() {
    // A second handler destroys its own object and returns before subscribing, so the first stays
    // the current one.
    if (CurrentBoxes() && CurrentBoxes().Get() != this) {
        Owner().Destroy();
        return;
    }
    CurrentBoxes() = engine::Ref<BoxesHandler>(this);
    foundation::Hub::RevivePlayer.Subscribe(this, [this] { HideKeyBoxes(); });
}

void BoxesHandler::OnDestroy() {
    // A rejected duplicate also ends up here and must not clear the reference to the handler in
    // use.
    if (CurrentBoxes().TryGet() == this)
        CurrentBoxes().Reset();
}

void BoxesHandler::Track(Box& box) {
    if (std::none_of(_allBoxes.begin(), _allBoxes.end(), [&](const engine::Ref<Box>& b) { return b == &box; }))
        _allBoxes.emplace_back(&box);
}

void BoxesHandler::StopTracking(Box& box) {
    // References to boxes that no longer exist are dropped in the same pass.
    std::erase_if(_allBoxes, [&](const engine::Ref<Box>& b) { return !b || b == &box; });
}

void BoxesHandler::HideKeyBoxes() {
    for (auto& tracked : _allBoxes) {
        // Whether the box is already broken makes no difference. It is only deactivated and keeps
        // its place in the list.
        if (Box* box = tracked.TryGet(); box && box->DropKey())
            box->Owner().SetActive(false);
    }
}

}  // namespace world
