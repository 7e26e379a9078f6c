// The egg at an egg stop of a route: the hands shatter its shell, and the pet inside grows to full size and runs to
// where the real pet takes over.
#pragma once

#include "engine/content/content.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/data/pet_tables.h"
#include "foundation/presentation/audio_event.h"

namespace world {

class BreakableModel;
class PetPreview;

/// A breakable egg holding a pet's display model. Invulnerable until its stop plays; it breaks once.
class PetEgg final : public engine::Component, public foundation::IDamagable, public foundation::IHealth {
public:
    void Describe(engine::Fields& fields) override;

    /// The pet's configuration, once, when the egg breaks.
    engine::Subject<engine::Ref<foundation::PetConfig>> Broken;

    const engine::Ref<foundation::PetConfig>& PetConfig() const { return _petConfig; }
    bool IsInvulnerable() const { return _isInvulnerable; }
    void SetInvulnerabiltiy(bool invulnerable) { _isInvulnerable = invulnerable; }
    bool IsBroken() const { return _isBroken; }
    PetPreview& Pet() const;
    /// Shows or hides the pet's model.
    void TogglePet(bool state);
    /// Runs the model to `point`, then turns it to look along `forward`.
    void MovePetTo(const engine::Vec3& point, const engine::Vec3& forward, float moveDuration, float rotateDuration);

    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Obstacle; }
    bool IsActive() const override;
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) override { TakeDamage(damage); }
    void Kill() override { TakeDamage(_maxHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;
    // IHealth
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }

protected:
    void OnCreate() override;

private:
    void Break();

    engine::Ref<foundation::PetConfig> _petConfig;
    float _maxHealth = 0;
    engine::Ref<BreakableModel> _breakableModel;
    engine::Ref<engine::Template> _breakFX;
    engine::Ref<foundation::AudioEvent> _breakSound;
    engine::Ref<PetPreview> _pet;
    float _petScaleDuration = 0.5f;
    bool _isInvulnerable = false;
    bool _isBroken = false;
    float _currentHealth = 0;
};

}  // namespace world
