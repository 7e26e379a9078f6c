/*
 * Counts hits against the egg's health and, once they have spent it, shatters the shell, shows the
 * hidden pet model and grows it from nothing to its own size. Control runs from TakeDamage to
 * Break, which ends by publishing the pet's configuration. Nothing here calls MovePetTo, so
 * running the model to its place is left to the caller.
 */
#include "world/pets/pet_egg.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/haptics.h"
#include "world/effects/particle_fx.h"
#include "world/environment/interactable_object.h"
#include "world/pets/pet_previews.h"

namespace world {

void PetEgg::Describe(engine::Fields& fields) {
    fields.Required("petConfig", _petConfig);
    fields.Required("maxHealth", _maxHealth);
    fields.Required("breakableModel", _breakableModel);
    fields.Optional("breakFX", _breakFX);
    fields.Optional("breakSound", _breakSound);
    fields.Required("pet", _pet);
    fields.Optional("petScaleDuration", _petScaleDuration);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
    fields.Check(_petScaleDuration >= 0, "petScaleDuration cannot be negative");
}

PetPreview& PetEgg::Pet() const {
    return *_pet;
}

engine::Ref<foundation::IHealth> PetEgg::HealthTarget() const {
    return engine::Ref<foundation::IHealth>(const_cast<PetEgg*>(this));
}

bool PetEgg::IsActive() const {
    return Owner().IsActiveInHierarchy();
}

void PetEgg::OnCreate() {
    _currentHealth = _maxHealth;
    TogglePet(false);
}

// Health may end below zero. With 10 health, three hits of 4 leave 6, 2 and -2: the third breaks
// the egg, and a fourth returns at the first check.
void PetEgg::TakeDamage(float damage) {
    if (_currentHealth <= 0 || _isInvulnerable)
        return;
    _currentHealth -= damage;
    if (_currentHealth <= 0)
        Break();
}

// A spent egg stays spent: healing it would make IsAlive true again for a broken shell.
void PetEgg::Heal(float health) {
    if (_currentHealth > 0)
        _currentHealth += health;
}

void PetEgg::TogglePet(bool state) {
    _pet->Owner().SetActive(state);
}

void PetEgg::Break() {
    if (_isBroken)
        return;
    _isBroken = true;
    foundation::Haptics::Medium();
    const engine::Vec3 at = Owner().Position();
    _breakableModel->Break();
    if (const engine::Template* effect = _breakFX.TryGet())
        foundation::PoolingExt::Pool<ParticleFX>(*effect, at).Play();
    if (foundation::AudioEvent* sound = _breakSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, at);
    TogglePet(true);
    engine::SceneObject& model = _pet->Owner();
    // The model's own scale is read before it is zeroed, since it is the size the tween grows back
    // to.
    const engine::Vec3 scale = model.LocalScale();
    model.SetLocalScale(engine::Vec3(0));
    engine::Tweens::Scale(model, scale, _petScaleDuration);
    Broken.Publish(_petConfig);
}

void PetEgg::MovePetTo(const engine::Vec3& point, const engine::Vec3& forward, float moveDuration,
                       float rotateDuration) {
    engine::SceneObject& model = _pet->Owner();
    const engine::Vec3 facing = engine::math::ToEuler(engine::math::LookRotation(forward, engine::math::kUp));
    engine::Animator* animator = _pet->Animator();
    if (animator)
        animator->SetBool("IsRunning", true);
    // The callback follows both tweens, so a 2 second move and a 0.5 second turn keep the running
    // flag set for 2.5 seconds. It holds a Ref and asks again, as the animator may be gone by
    // then.
    engine::Ref<engine::Animator> running(animator);
    engine::Sequence sequence = engine::Tweens::CreateSequence(&model);
    sequence.Append(engine::Tweens::Move(model, point, moveDuration));
    sequence.Append(engine::Tweens::Rotate(model, facing, rotateDuration));
    sequence.AppendCallback(this, [running] {
        if (engine::Animator* stopped = running.TryGet())
            stopped->SetBool("IsRunning", false);
    });
}

}  // namespace world
