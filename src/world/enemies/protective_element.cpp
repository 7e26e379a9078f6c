/*
 * Turns damage into loose, flying shards and then fades them out. Each hit lowers the health; with
 * gradual breaking the shards come off in step with it, otherwise they all fly together when it
 * reaches zero. Break then hides the element's own object and registers with UpdateSystem, whose
 * ticks wait out a delay, shrink the shards and finally deactivate them. The shards must be
 * detached before that object is hidden, and _nextShard tracks how many have gone.
 */
#include "world/enemies/protective_element.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/haptics.h"
#include "foundation/update/update_system.h"

namespace world {

void ProtectiveElementShard::Describe(engine::Fields& fields) {
    fields.Required("rigidbody", _rigidody);
    fields.Optional("collider", _collider);
}

void ProtectiveElementShard::TogglePhysics(bool state) {
    if (auto* body = _rigidody.TryGet())
        body->SetKinematic(!state);
    if (auto* collider = _collider.TryGet())
        collider->SetEnabled(state);
}

void ProtectiveElementShard::AddForce(const engine::Vec3& force, engine::ForceMode mode) {
    if (auto* body = _rigidody.TryGet())
        body->AddForce(force, mode);
}

void ProtectiveElementShard::AddTorque(const engine::Vec3& torque, engine::ForceMode mode) {
    if (auto* body = _rigidody.TryGet())
        body->AddTorque(torque, mode);
}

void ProtectiveElement::Describe(engine::Fields& fields) {
    fields.Optional("maxHealth", _maxHealth);
    fields.Optional("damageSettings", _damageSettings);
    fields.Optional("protectionType", _protectionType);
    fields.Optional("shards", _shards);
    fields.Optional("gradualBreaking", _gradualBreaking);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("fadeoutDelay", _fadeoutDelay);
    fields.Optional("fadeoutDuration", _fadeoutDuration);
    fields.Optional("breakSound", _breakSound);
    fields.Method("PlayBreakSound", this, &ProtectiveElement::PlayBreakSound);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
    fields.Check(_fadeoutDuration > 0, "fadeoutDuration must be positive");
}

void ProtectiveElement::OnCreate() {
    _currentHealth = _maxHealth;
    _hasSound = static_cast<bool>(_breakSound);
}

void ProtectiveElement::OnDisable() {
    // The fade outlives the element's own object, which Break deactivates, so it stays registered.
}

engine::Ref<foundation::IHealth> ProtectiveElement::HealthTarget() const {
    return engine::Ref<foundation::IHealth>(const_cast<ProtectiveElement*>(this));
}

bool ProtectiveElement::IsActive() const {
    return Owner().IsActiveInHierarchy();
}

// Only this overload applies the element's multiplier; Kill and plain hits go straight to the
// other one, so they cost exactly the amount given.
void ProtectiveElement::TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) {
    TakeDamage(_damageSettings.GetMultiplier(element) * damage);
}

void ProtectiveElement::TakeDamage(float damage) {
    if (!_isAlive)
        return;
    _currentHealth = std::clamp(_currentHealth - damage, 0.0f, _maxHealth);
    // Runs before the death check, so a killing blow first throws off every shard still attached;
    // Break relies on that in gradual mode and only starts the fade.
    if (_gradualBreaking)
        BreakNextShards();
    if (_currentHealth <= 0) {
        _isAlive = false;
        Break();
    }
}

void ProtectiveElement::Heal(float health) {
    if (_isAlive)
        _currentHealth += health;
}

void ProtectiveElement::BreakNextShards() {
    const int count = static_cast<int>(_shards.size());
    // Rounding up keeps the last shard on while any health is left. With 5 shards and 50 maximum
    // health, a drop to 38 gives 3.8, so 4 remain and one flies; a further drop to 18 gives 1.8,
    // so 2 remain and two more fly.
    const int remaining = static_cast<int>(std::ceil(_currentHealth / _maxHealth * static_cast<float>(count)));
    if (_nextShard < count - remaining)
        foundation::Haptics::Medium();
    while (_nextShard < count - remaining) {
        PlaySoundOnce();
        if (auto* shard = _shards[static_cast<size_t>(_nextShard)].TryGet())
            ShardFlies(*shard);
        // Advances even when the shard no longer exists, or the loop would never end.
        ++_nextShard;
    }
}

void ProtectiveElement::Break() {
    if (!_gradualBreaking) {
        PlaySoundOnce();
        for (const auto& shard : std::vector(_shards)) {
            if (auto* live = shard.TryGet())
                ShardFlies(*live);
        }
        _nextShard = static_cast<int>(_shards.size());
        StartFade();
        foundation::Haptics::Medium();
    } else {
        StartFade();
    }
    Owner().SetActive(false);
}

void ProtectiveElement::ShardFlies(ProtectiveElementShard& shard) {
    // Detached first, because Break deactivates the element's object and a shard still under it
    // would vanish with it.
    shard.Owner().SetParent(nullptr, true);
    // A kinematic body ignores forces, so physics goes on before the push.
    shard.TogglePhysics(true);
    shard.AddForce(engine::math::kUp * _pushForce, engine::ForceMode::Impulse);
}

void ProtectiveElement::StartFade() {
    _fadeoutTimer = _fadeoutDelay;
    _startScale = engine::Vec3(kFadeStartScale);
    // The fade is timed from the system clock rather than by summing frames: with a delay of 0.8
    // and a duration of 0.5, the shards are at half size 1.05 s after the break and gone at 1.3 s.
    _fadeoutStartTime = foundation::UpdateSystem::TimeTotal + _fadeoutDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void ProtectiveElement::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    const float t = (foundation::UpdateSystem::TimeTotal - _fadeoutStartTime) / _fadeoutDuration;
    if (t >= 1) {
        for (const auto& shard : _shards) {
            if (auto* live = shard.TryGet())
                live->Owner().SetActive(false);
        }
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    // Covers shards lost to earlier hits too; they keep their full size until the whole element
    // breaks, since only Break starts the fade.
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->Owner().SetLocalScale(_startScale * (1 - std::clamp(t, 0.0f, 1.0f)));
    }
}

void ProtectiveElement::PushShards(const engine::Vec3& force, engine::ForceMode mode) {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->AddForce(force, mode);
    }
}

void ProtectiveElement::PushShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode) {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet()) {
            live->AddForce(force, mode);
            live->AddTorque(torque, mode);
        }
    }
}

void ProtectiveElement::EnableShards() {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->Owner().SetActive(true);
    }
}

void ProtectiveElement::DisableShards() {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->Owner().SetActive(false);
    }
}

void ProtectiveElement::PlayBreakSound() {
    PlaySoundOnce();
}

// Plays on every call, so gradual breaking sounds once per shard, while a break in one go calls it
// a single time.
void ProtectiveElement::PlaySoundOnce() {
    if (_hasSound)
        foundation::AudioEventExt::PoolPlay(_breakSound.TryGet(), Owner().Position());
}

}  // namespace world
