/*
 * Runs pooled objects through being taken and given back. Commission saves the scale, activates
 * the object and, for particles, restarts the systems; Decommission undoes this in turn. An effect
 * that disappears by itself also joins the update system, which counts its lifetime down and then
 * calls Decommission.
 */
#include "world/effects/particle_fx.h"

#include "engine/content/fields.h"
#include "foundation/update/update_system.h"

namespace world {

void ParticleFX::Describe(engine::Fields& fields) {
    fields.Optional("disappear", _disappear);
    fields.Optional("lifeTime", _lifeTime);
    fields.Optional("particleSystems", _particleSystems);
    // A lifetime of 0 is allowed and ends the effect on its first update.
    fields.Check(_lifeTime >= 0, "lifeTime cannot be negative");
}

void ParticleFX::Play() {
    for (auto& system : _particleSystems) {
        if (engine::ParticleSystem* particles = system.TryGet())
            particles->Play();
    }
}

void ParticleFX::Stop() {
    for (auto& system : _particleSystems) {
        if (engine::ParticleSystem* particles = system.TryGet())
            particles->Stop();
    }
}

void ParticleFX::Restart() {
    for (auto& system : _particleSystems) {
        if (engine::ParticleSystem* particles = system.TryGet()) {
            particles->Clear();
            particles->Stop(true);
            particles->Play();
        }
    }
}

void ParticleFX::Commission() {
    if (!BeginCommission())
        return;
    // Saved before the user of the object can rescale it, so Decommission can put it back and the
    // next user does not inherit the change.
    _scaleAtCommission = Owner().LocalScale();
    Owner().SetActive(true);
    Restart();
    // Without this flag no countdown runs, and the effect stays out until its holder calls
    // Decommission.
    if (_disappear) {
        _timeLeft = _lifeTime;
        foundation::UpdateSystem::StartUpdate(*this);
    }
}

void ParticleFX::Decommission() {
    if (!BeginDecommission())
        return;
    // The effect may be given back before its time is up, so the countdown has to end here too.
    foundation::UpdateSystem::StopUpdate(*this);
    Owner().SetActive(false);
    Owner().SetLocalScale(_scaleAtCommission);
    FinishDecommission();
}

void ParticleFX::OnSystemUpdate(float deltaTime) {
    _timeLeft -= deltaTime;
    if (_timeLeft <= 0) {
        foundation::UpdateSystem::StopUpdate(*this);
        Decommission();
    }
}

void BaseDynamicObject::Commission() {
    if (!BeginCommission())
        return;
    _scaleAtCommission = Owner().LocalScale();
    Owner().SetActive(true);
}

void BaseDynamicObject::Decommission() {
    if (!BeginDecommission())
        return;
    Owner().SetActive(false);
    Owner().SetLocalScale(_scaleAtCommission);
    FinishDecommission();
}

}  // namespace world
