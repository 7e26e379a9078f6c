/*
 * Shows what is being done to an enemy: burning, freezing, melting, swelling, dripping, sparking
 * and dissolving. Play marks the effect as playing and switches its object on, Stop undoes that,
 * and the graded effects route both through SetPower with 1 and 0. Particles, rocks and melt
 * puddles are borrowed from pools through TakePooled and held in a lease, while OnSystemUpdate
 * keeps them at their pivot. A loan and its update registration belong together, so the code that
 * returns the loan also stops the updates.
 */
#include "world/effects/enemy_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "foundation/util/material_block_lookup.h"
#include "world/effects/small_effects.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"

namespace world {
namespace {

// Puddles lie only on ground whose normal is straight up, to this squared tolerance.
constexpr float kFlatGroundTolerance = 1e-10f;
// A puddle sits this far above the ground so that it does not flicker into it.
constexpr float kPuddleLift = 0.01f;
// The thinnest a melt puddle gets.
constexpr float kMinPuddleHeight = 0.05f;

// Borrows an object made from the prefab and puts it in the caller's lease, which from then on is
// the one place to return it from. An unset prefab gives nullptr and leaves the lease untouched.
// Callers ask only when their lease holds nothing, so a repeated call to an effect does not borrow
// twice.
template <class T>
T* TakePooled(const engine::Ref<engine::Template>& prefab, PoolLease<T>& lease) {
    const engine::Template* source = prefab.TryGet();
    if (!source)
        return nullptr;
    T& taken = foundation::PoolingExt::Pool<T>(*source);
    lease.Hold(taken);
    return lease.Get();
}

void AddUnique(std::vector<engine::Ref<engine::MeshRenderer>>& list, engine::MeshRenderer& renderer) {
    list.emplace_back(&renderer);
}

void Remove(std::vector<engine::Ref<engine::MeshRenderer>>& list, engine::MeshRenderer& renderer) {
    // Takes out every entry that refers to this renderer, so one call is enough however often it
    // was added; a renderer that is not listed changes nothing.
    std::erase_if(list, [&](const engine::Ref<engine::MeshRenderer>& r) { return r == &renderer; });
}

void DescribeAnimation(engine::Fields& fields, engine::Ref<engine::Animator>& animator, std::string& parameter,
                       AnimParameterType& type, bool& triggerOnUpdate) {
    fields.Optional("animator", animator);
    fields.Optional("animParameter", parameter);
    fields.Optional("animParameterType", type);
    fields.Optional("triggerOnUpdate", triggerOnUpdate);
}

void StartParameter(engine::Animator* animator, const std::string& parameter, AnimParameterType type) {
    if (!animator || parameter.empty())
        return;
    switch (type) {
        case AnimParameterType::Integer:
            // An integer parameter works as a count of running effects, so several can share one
            // pose: two starts make it 2, and the first stop leaves it at 1 with the pose still
            // held. A bool has no such memory, and the first stop clears it for all.
            animator->SetInteger(parameter, animator->GetInteger(parameter) + 1);
            break;
        case AnimParameterType::Bool:
            animator->SetBool(parameter, true);
            break;
        case AnimParameterType::Trigger:
            animator->SetTrigger(parameter);
            break;
    }
}

void StopParameter(engine::Animator* animator, const std::string& parameter, AnimParameterType type) {
    if (!animator || parameter.empty())
        return;
    // A trigger has nothing to take back, so stopping leaves that type alone.
    if (type == AnimParameterType::Integer)
        animator->SetInteger(parameter, animator->GetInteger(parameter) - 1);
    else if (type == AnimParameterType::Bool)
        animator->SetBool(parameter, false);
}

}  // namespace

// Base --------------------------------------------------------------------------------------------------------

void EnemyFX::Describe(engine::Fields& fields) {
    fields.Optional("fxScale", FXScale);
}

// The object starts hidden unless Play came first. Play sets the flag before it activates the
// object, so a creation that runs during that activation does not switch the effect off again.
void EnemyFX::OnCreate() {
    if (!_isPlaying)
        Owner().SetActive(false);
}

void EnemyFX::Play() {
    _isPlaying = true;
    Owner().SetActive(true);
}

void EnemyFX::Stop() {
    _isPlaying = false;
    Owner().SetActive(false);
}

// Animation ---------------------------------------------------------------------------------------------------

void AnimationEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    DescribeAnimation(fields, _animator, _animParameter, _animParameterType, _triggerOnUpdate);
}

void AnimationEnemyFX::StartAnimation() {
    StartParameter(_animator.TryGet(), _animParameter, _animParameterType);
    _animIsPlaying = true;
}

void AnimationEnemyFX::StopAnimation() {
    StopParameter(_animator.TryGet(), _animParameter, _animParameterType);
    _animIsPlaying = false;
}

void AnimationEnemyFX::Play() {
    EnemyFX::Play();
    StartAnimation();
}

void AnimationEnemyFX::Stop() {
    EnemyFX::Stop();
    StopAnimation();
}

// Sends the parameter as a trigger when the content asks for it, without counting an integer up
// again as StartAnimation would.
void AnimationEnemyFX::OnRenewed() {
    if (_triggerOnUpdate)
        if (engine::Animator* animator = _animator.TryGet())
            animator->SetTrigger(_animParameter);
}

// Fire --------------------------------------------------------------------------------------------------------

void FireEnemyFX::Describe(engine::Fields& fields) {
    AnimationEnemyFX::Describe(fields);
    fields.Optional("particles", _particlesPrefab);
    fields.Optional("pivot", _pivot);
    fields.Optional("offset", _offset);
}

void FireEnemyFX::Play() {
    AnimationEnemyFX::Play();
    // A fire that already has its particles keeps them; only the animation part of Play is
    // repeated.
    if (_particles)
        return;
    // The scaled offset is fixed here for the whole burn, so a later change of FXScale does not
    // move the flames.
    _currentOffset = ScaleByFX(_offset, FXScale);
    if (ParticleFX* particles = TakePooled(_particlesPrefab, _particles)) {
        particles->SetLocalScale(ScaleByFX(particles->LocalScale(), FXScale));
        foundation::UpdateSystem::StartUpdate(*this);
    }
}

void FireEnemyFX::Stop() {
    AnimationEnemyFX::Stop();
    _particles.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

void FireEnemyFX::OnDisable() {
    // Switched off with its enemy, the fire stops as if stopped: the animator's flame parameter is let go too, or
    // the robot would come back still burning in its pose. The object is already going inactive.
    _isPlaying = false;
    if (_animIsPlaying)
        StopAnimation();
    _particles.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

void FireEnemyFX::OnSystemUpdate(float) {
    ParticleFX* particles = _particles.Get();
    engine::SceneObject* pivot = _pivot.TryGet();
    // The lease can lose its object while the fire is still registered. There is nothing left to
    // return then, so the lease is told to forget it and the updates end. The other effects with a
    // loan do the same.
    if (!particles) {
        _particles.Forget();
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    if (!pivot)
        return;
    // The offset runs along the enemy effect's own axes, so the flames turn with it: an x of 1 is
    // one unit to its right, whichever way it faces. ParticleEnemyFX and PumpEnemyFX add their
    // offset along the world's axes instead.
    const engine::SceneObject& own = Owner();
    particles->SetPosition(pivot->Position() + own.Up() * _currentOffset.y + own.Right() * _currentOffset.x +
                           own.Forward() * _currentOffset.z);
}

// Particles ---------------------------------------------------------------------------------------------------

void ParticleEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("particles", _particlesPrefab);
    fields.Optional("pivot", _pivot);
    fields.Optional("offset", _offset);
    fields.Optional("playAnimation", _playAnimation);
    DescribeAnimation(fields, _animator, _animParameter, _animParameterType, _triggerOnUpdate);
}

void ParticleEnemyFX::Play() {
    EnemyFX::Play();
    // The particles and the animation are guarded separately. OnDisable gives back only the
    // particles, so a Play after it borrows new ones while the animation flag, still set, keeps an
    // integer parameter from being raised a second time.
    if (!_particles) {
        if (ParticleFX* particles = TakePooled(_particlesPrefab, _particles)) {
            particles->SetLocalScale(ScaleByFX(particles->LocalScale(), FXScale));
            foundation::UpdateSystem::StartUpdate(*this);
        }
    }
    if (_playAnimation && !_animIsPlaying) {
        StartParameter(_animator.TryGet(), _animParameter, _animParameterType);
        _animIsPlaying = true;
    }
}

void ParticleEnemyFX::Stop() {
    EnemyFX::Stop();
    _particles.Return();
    foundation::UpdateSystem::StopUpdate(*this);
    // Checked so that a Stop without an earlier start cannot lower an integer parameter that
    // another effect has raised.
    if (_animIsPlaying) {
        StopParameter(_animator.TryGet(), _animParameter, _animParameterType);
        _animIsPlaying = false;
    }
}

void ParticleEnemyFX::OnRenewed() {
    if (_animIsPlaying && _triggerOnUpdate)
        if (engine::Animator* animator = _animator.TryGet())
            animator->SetTrigger(_animParameter);
}

// The animation flag stays set here, so that a later Stop still lets the parameter go.
void ParticleEnemyFX::OnDisable() {
    _particles.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

void ParticleEnemyFX::OnSystemUpdate(float) {
    ParticleFX* particles = _particles.Get();
    if (!particles) {
        _particles.Forget();
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    if (engine::SceneObject* pivot = _pivot.TryGet()) {
        // The particles are turned so that their up matches the pivot's, and follow it as the body
        // tilts.
        particles->Owner().SetRotation(engine::math::FromToRotation(engine::math::kUp, pivot->Up()));
        particles->SetPosition(pivot->Position() + _offset);
    }
}

// Shells: glass, liquid metal, ice ----------------------------------------------------------------------------

void ShellEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("shaderValueName", _shaderValueName);
    fields.Optional("renderers", _renderers);
}

void ShellEnemyFX::AddRenderer(engine::MeshRenderer& renderer) {
    AddUnique(_renderers, renderer);
}

void ShellEnemyFX::RemoveRenderer(engine::MeshRenderer& renderer) {
    Remove(_renderers, renderer);
}

// Puts the shell at this power and tells whether it is visible. Exactly 0 hides the renderers'
// objects and writes no shader value; any other power shows them and writes what ValueAt makes of
// it. Callers clamp first, so a negative power arrives here as 0.
bool ShellEnemyFX::ApplyShell(float power) {
    if (power == 0) {
        for (auto& reference : _renderers)
            if (engine::MeshRenderer* renderer = reference.TryGet())
                renderer->Owner().SetActive(false);
        return false;
    }
    const int id = foundation::ShaderProperty::PropertyToID(_shaderValueName);
    const float value = ValueAt(power);
    for (auto& reference : _renderers) {
        engine::MeshRenderer* renderer = reference.TryGet();
        if (!renderer)
            continue;
        if (!renderer->Owner().IsActiveSelf())
            renderer->Owner().SetActive(true);
        foundation::MaterialBlockLookup::SetFloat(*renderer, id, value);
    }
    return true;
}

void ShellEnemyFX::SetPower(float power) {
    _power = engine::math::Clamp01(power);
    ApplyShell(_power);
}

void ShellEnemyFX::Play() {
    EnemyFX::Play();
    SetPower(1);
}

void ShellEnemyFX::Stop() {
    EnemyFX::Stop();
    SetPower(0);
}

// This curve is the default; content may replace it through powerToValue.
MetalLiquidEnemyFX::MetalLiquidEnemyFX() : _powerToValue(engine::Curve::Line(0, 1, 1, 0)) {}

void MetalLiquidEnemyFX::Describe(engine::Fields& fields) {
    ShellEnemyFX::Describe(fields);
    fields.Optional("powerToValue", _powerToValue);
}

void IceEnemyFX::Describe(engine::Fields& fields) {
    ShellEnemyFX::Describe(fields);
    fields.Optional("startPowerForRock", _startPowerForRock);
    fields.Optional("endPowerForRock", _endPowerForRock);
    fields.Optional("iceRock", _iceRockPrefab);
    fields.Optional("iceRockPivot", _iceRockPivot);
    fields.Check(_startPowerForRock <= _endPowerForRock, "the rock cannot end growing before it starts");
}

void IceEnemyFX::RemoveRock() {
    _iceRock.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

void IceEnemyFX::SetPower(float power) {
    _power = engine::math::Clamp01(power);
    // ApplyShell stands first in the condition because it has to run at every power: below the
    // rock's starting power the ice shell still changes, and only the rock is taken away.
    if (!ApplyShell(_power) || _power < _startPowerForRock) {
        RemoveRock();
        return;
    }
    BaseDynamicObject* rock = _iceRock.Get();
    if (!rock) {
        rock = TakePooled(_iceRockPrefab, _iceRock);
        if (!rock)
            return;
        rock->SetLocalScale(ScaleByFX(rock->LocalScale(), FXScale));
        foundation::UpdateSystem::StartUpdate(*this);
    }
    // The rock grows over its own part of the power range. With a start of 0.4 and an end of 0.8,
    // power 0.6 gives half the full scale and 0.8 or more gives all of it. Describe's check rules
    // out a negative range; when both powers are equal the rock appears fully grown, which also
    // avoids dividing by zero.
    const float range = _endPowerForRock - _startPowerForRock;
    const float grown = range > 0 ? engine::math::Clamp01((_power - _startPowerForRock) / range) : 1.0f;
    rock->SetLocalScale(FXScale * grown);
}

void IceEnemyFX::OnSystemUpdate(float) {
    BaseDynamicObject* rock = _iceRock.Get();
    if (!rock) {
        _iceRock.Forget();
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    if (engine::SceneObject* pivot = _iceRockPivot.TryGet()) {
        rock->Owner().SetRotation(engine::math::FromToRotation(engine::math::kUp, pivot->Up()));
        rock->Owner().SetPosition(pivot->Position());
    }
}

// The rock is a separate pooled object and would stay in the world after its enemy is switched
// off, so it is given back here too.
void IceEnemyFX::OnDisable() {
    RemoveRock();
}

// Melt --------------------------------------------------------------------------------------------------------

void MeltEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("enemy", _enemy);
    fields.Optional("mainRenderer", _mainRenderer);
    fields.Optional("shadowOffPower", _shadowOffPower);
    fields.Optional("pool", _poolPrefab);
    fields.Optional("poolPivot", _poolPivot);
    fields.Optional("poolOffset", _poolOffset);
}

void MeltEnemyFX::RemovePuddle() {
    _pool.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

void MeltEnemyFX::SetPower(float power) {
    if (engine::MeshRenderer* renderer = _mainRenderer.TryGet()) {
        // The flag remembers the present state, so the renderer is told only when the power
        // crosses the threshold, in either direction, and not at every call.
        if (power >= _shadowOffPower && _shadowsEnabled) {
            _shadowsEnabled = false;
            renderer->SetCastShadows(false);
        } else if (power < _shadowOffPower && !_shadowsEnabled) {
            _shadowsEnabled = true;
            renderer->SetCastShadows(true);
        }
    }
    if (power > 0) {
        Owner().SetActive(true);
        MeltPool* puddle = _pool.Get();
        if (!puddle) {
            puddle = TakePooled(_poolPrefab, _pool);
            // Placed at once: a robot melted in one go never gives the per-frame pass a chance to bring it over.
            // Also after the melting has completed: a puddle taken again follows its robot like the first.
            if (puddle) {
                FollowPivot(*puddle);
                foundation::UpdateSystem::StartUpdate(*this);
            }
        }
        if (!puddle)
            return;
        // The puddle spreads as it sinks: power 0.3 gives a width of 0.3 and a height of 0.7, and
        // power 1 gives a width of 1 and the minimum height of 0.05, so it never becomes
        // completely flat.
        puddle->SetLocalScale({power, std::clamp(1 - power, kMinPuddleHeight, 1.0f), power});
        Enemy* enemy = _enemy.TryGet();
        // Here the roles change over. Until now the puddle followed the enemy's pivot; from now on
        // it moves as a physics body and the enemy follows it. This effect's updates must end, or
        // FollowPivot would keep pulling the puddle back to a pivot that is itself being dragged.
        // DragTarget has registered the puddle's own updates, which go on. The flag keeps later
        // calls from repeating the change.
        if (enemy && enemy->IsMelted() && !_meltingCompleted) {
            _meltingCompleted = true;
            puddle->TogglePhysics(true);
            puddle->DragTarget(enemy->Owner());
            foundation::UpdateSystem::StopUpdate(*this);
        }
        return;
    }
    RemovePuddle();
    Owner().SetActive(false);
}

void MeltEnemyFX::OnSystemUpdate(float) {
    MeltPool* puddle = _pool.Get();
    if (!puddle) {
        _pool.Forget();
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    FollowPivot(*puddle);
}

// Without a pivot the puddle stays where the pool put it. The offset is added along the world's
// axes, so a tilted pivot does not swing the puddle sideways.
void MeltEnemyFX::FollowPivot(MeltPool& puddle) const {
    if (engine::SceneObject* pivot = _poolPivot.TryGet()) {
        puddle.Owner().SetRotation(engine::math::FromToRotation(engine::math::kUp, pivot->Up()));
        puddle.Owner().SetPosition(pivot->Position() + _poolOffset);
    }
}

void MeltEnemyFX::Play() {
    EnemyFX::Play();
    SetPower(1);
}

void MeltEnemyFX::Stop() {
    EnemyFX::Stop();
    // Power 0 also gives the puddle back and, with a threshold above 0, lets the renderer cast
    // shadows again.
    SetPower(0);
}

void MeltEnemyFX::OnDisable() {
    RemovePuddle();
}

// Pump --------------------------------------------------------------------------------------------------------

void PumpEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("renderers", _renderers);
    fields.Optional("blendShapeIndex", _blendShapeIndex);
    fields.Optional("particles", _particlesPrefab);
    fields.Optional("pivot", _pivot);
    fields.Optional("offset", _offset);
    fields.Optional("icon", _icon);
    fields.Optional("iconOrigin", _iconOrigin);
    fields.Optional("iconDest", _iconDest);
    fields.Optional("maskTrm", _maskTrm);
    fields.Optional("maskStartScale", _maskStartScale);
    fields.Optional("maskStartLocalPos", _maskStartLocalPos);
    fields.Optional("maskEndScale", _maskEndScale);
    fields.Optional("maskEndLocalPos", _maskEndLocalPos);
}

void PumpEnemyFX::SetPower(float power) {
    Owner().SetActive(power > 0);
    // Particles belong only to the pumping itself. At 0 nothing has begun and at 1 it is finished,
    // so both ends give them back, and the next power in between borrows them anew.
    if (power > 0 && power < 1) {
        if (!_particles) {
            if (ParticleFX* particles = TakePooled(_particlesPrefab, _particles)) {
                particles->SetLocalScale(ScaleByFX(particles->LocalScale(), FXScale));
                foundation::UpdateSystem::StartUpdate(*this);
            }
        }
    } else {
        _particles.Return();
        foundation::UpdateSystem::StopUpdate(*this);
    }
    // Blend shape weights run from 0 to 100, so power 0.25 becomes a weight of 25. The icon and
    // the mask below use the clamped power and therefore stay between their two end poses.
    constexpr float kFullWeight = 100;
    for (auto& reference : _renderers)
        if (engine::MeshRenderer* renderer = reference.TryGet())
            BlendShapes::SetWeight(*renderer, _blendShapeIndex, power * kFullWeight);
    const float p = engine::math::Clamp01(power);
    if (engine::SceneObject* icon = _icon.TryGet())
        icon->SetLocalPosition(glm::mix(_iconOrigin, _iconDest, p));
    if (engine::SceneObject* mask = _maskTrm.TryGet()) {
        mask->SetLocalScale(engine::Vec3(engine::math::Lerp(_maskStartScale, _maskEndScale, p)));
        mask->SetLocalPosition(glm::mix(_maskStartLocalPos, _maskEndLocalPos, p));
    }
}

void PumpEnemyFX::OnSystemUpdate(float) {
    ParticleFX* particles = _particles.Get();
    if (!particles) {
        _particles.Forget();
        foundation::UpdateSystem::StopUpdate(*this);
        return;
    }
    if (engine::SceneObject* pivot = _pivot.TryGet()) {
        particles->Owner().SetRotation(engine::math::FromToRotation(engine::math::kUp, pivot->Up()));
        particles->SetPosition(pivot->Position() + _offset);
    }
}

void PumpEnemyFX::Play() {
    EnemyFX::Play();
    // Full power shows the swollen shape at once and without particles, since those run only
    // between 0 and 1.
    SetPower(1);
}

void PumpEnemyFX::Stop() {
    EnemyFX::Stop();
    SetPower(0);
}

void PumpEnemyFX::OnDisable() {
    _particles.Return();
    foundation::UpdateSystem::StopUpdate(*this);
}

// Water -------------------------------------------------------------------------------------------------------

void WaterEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("waterPoolFX", _waterPoolFX);
    fields.Optional("delay", _delay);
    fields.Optional("groundLayers", _groundLayers);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("raycastOffset", _raycastOffset);
}

// The first puddle is tried at once and the timer starts full, so the second attempt comes a whole
// delay later. Whether an attempt finds ground does not matter to the timing.
void WaterEnemyFX::Play() {
    EnemyFX::Play();
    _timer = _delay;
    TryPuddle();
    foundation::UpdateSystem::StartUpdate(*this);
}

void WaterEnemyFX::Stop() {
    EnemyFX::Stop();
    foundation::UpdateSystem::StopUpdate(*this);
}

void WaterEnemyFX::OnDisable() {
    _isPlaying = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void WaterEnemyFX::OnSystemUpdate(float deltaTime) {
    // The timer is tested before it is lowered, so a puddle comes on the update after the one that
    // used the time up. With a delay of 1 and steps of 0.4 the timer goes 0.6, 0.2, -0.2, and the
    // fourth update lays the puddle.
    if (_timer <= 0) {
        _timer = _delay;
        TryPuddle();
    }
    _timer -= deltaTime;
}

bool WaterEnemyFX::TryPuddle() {
    const engine::Template* puddle = _waterPoolFX.TryGet();
    if (!puddle)
        return false;
    engine::RaycastHit hit;
    const engine::Vec3 origin = Owner().Position() + _raycastOffset;
    // The ray is lengthened by the height it starts at, so maxDistance counts from the object
    // itself: raised by 1 with a distance of 2, it is 3 long and reaches 2 below the object.
    if (!engine::Physics::Raycast(origin, -engine::math::kUp, hit, _raycastOffset.y + _maxDistance,
                                  static_cast<uint32_t>(_groundLayers)))
        return false;
    const engine::Vec3 difference = hit.normal - engine::math::kUp;
    // Two unit vectors pointing the same way differ by nothing. A slope of one degree already
    // differs by about 0.017, or 0.0003 squared, far above the tolerance, so slopes get no puddle.
    if (glm::dot(difference, difference) >= kFlatGroundTolerance)
        return false;
    // The puddle is not held in a lease: it plays on where it was laid, and neither Stop nor
    // OnDisable takes it back.
    foundation::PoolingExt::Pool<ParticleFX>(*puddle, hit.point + engine::math::kUp * kPuddleLift).Play();
    return true;
}

// Electricity -------------------------------------------------------------------------------------------------

void ElectricityEnemyFX::Describe(engine::Fields& fields) {
    AnimationEnemyFX::Describe(fields);
    fields.Optional("renderers", _renderers);
    fields.Optional("loopDuration", _loopDuration);
}

void ElectricityEnemyFX::AddRenderer(engine::MeshRenderer& renderer) {
    AddUnique(_renderers, renderer);
}

void ElectricityEnemyFX::RemoveRenderer(engine::MeshRenderer& renderer) {
    Remove(_renderers, renderer);
}

void ElectricityEnemyFX::Play() {
    AnimationEnemyFX::Play();
    for (auto& reference : _renderers) {
        if (engine::MeshRenderer* renderer = reference.TryGet()) {
            renderer->Owner().SetActive(true);
            // The flicker may have left a renderer disabled when the effect last ended, so it is
            // enabled again along with its object.
            renderer->SetEnabled(true);
        }
    }
    _timer = _loopDuration;
    foundation::UpdateSystem::StartUpdate(*this);
}

void ElectricityEnemyFX::Stop() {
    AnimationEnemyFX::Stop();
    for (auto& reference : _renderers)
        if (engine::MeshRenderer* renderer = reference.TryGet())
            renderer->Owner().SetActive(false);
    foundation::UpdateSystem::StopUpdate(*this);
}

// Only the flicker ends here; the renderers and the animator's parameter stay as they are until
// Stop.
void ElectricityEnemyFX::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void ElectricityEnemyFX::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0)
        return;
    for (auto& reference : _renderers)
        if (engine::MeshRenderer* renderer = reference.TryGet())
            renderer->SetEnabled(!renderer->IsEnabled());
    // The timer starts again from the full duration and the overshoot is dropped, so the flicker
    // keeps to whole updates: a duration of 0.1 with steps of 0.03 switches at every fourth
    // update, which is every 0.12 seconds.
    _timer = _loopDuration;
}

// Dissolve ----------------------------------------------------------------------------------------------------

void DissolveEnemyFX::Describe(engine::Fields& fields) {
    EnemyFX::Describe(fields);
    fields.Optional("renderers", _renderers);
    fields.Optional("dissolveMaterial", _dissolveMaterial);
    fields.Optional("shaderValueName", _shaderValueName);
    fields.Optional("duration", _duration);
    fields.Optional("objectsToDisable", _objectsToDisable);
}

void DissolveEnemyFX::AddRenderer(engine::MeshRenderer& renderer) {
    AddUnique(_renderers, renderer);
}

void DissolveEnemyFX::RemoveRenderer(engine::MeshRenderer& renderer) {
    Remove(_renderers, renderer);
}

void DissolveEnemyFX::Play() {
    EnemyFX::Play();
    for (auto& reference : _objectsToDisable)
        if (engine::SceneObject* object = reference.TryGet())
            object->SetActive(false);
    // The material is exchanged before the updates begin to write the dissolve value. Without a
    // dissolve material the renderers keep their own, and the value is written to those.
    if (_dissolveMaterial)
        for (auto& reference : _renderers)
            if (engine::MeshRenderer* renderer = reference.TryGet())
                renderer->SetMaterialAsset(_dissolveMaterial);
    _timeStart = engine::Time::GameTime();
    foundation::UpdateSystem::StartUpdate(*this);
}

// Ends the progress but leaves the exchanged material and the hidden objects as they are.
void DissolveEnemyFX::Stop() {
    EnemyFX::Stop();
    foundation::UpdateSystem::StopUpdate(*this);
}

void DissolveEnemyFX::OnDestroy() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void DissolveEnemyFX::OnSystemUpdate(float) {
    const double elapsed = engine::Time::GameTime() - _timeStart;
    // Half a second into a duration of 2 gives 0.25. A duration of 0 or less counts as fully
    // dissolved on the first update. After reaching 1 the value is still written at every update
    // until the effect is stopped or destroyed.
    const float t = _duration > 0 ? engine::math::Clamp01(static_cast<float>(elapsed / _duration)) : 1.0f;
    const int id = foundation::ShaderProperty::PropertyToID(_shaderValueName);
    for (auto& reference : _renderers)
        if (engine::MeshRenderer* renderer = reference.TryGet())
            foundation::MaterialBlockLookup::SetFloat(*renderer, id, t);
}

}  // namespace world
