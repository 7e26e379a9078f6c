// The effects an enemy's body shows for its elements: burning, freezing, melting, glass, liquid metal, inflating,
// wet, electrified and dissolving, plus plain particle and animation effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/content/content.h"
#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/update/updatable.h"
#include "world/effects/crumble_fx.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace world {

class Enemy;

/// Keeps the body's renewal call apart from the engine's per-frame callback of the same name.
class EnemyFXFace : public IEnemyFX {
public:
    void OnUpdate() final { OnRenewed(); }

protected:
    /// A condition of the effect's element was renewed.
    virtual void OnRenewed() {}
};

/// The base of every enemy effect: playing shows its object, stopping hides it. Pooled parts are scaled by
/// `FXScale`, which the body sets to the enemy's scale.
class EnemyFX : public engine::Component, public EnemyFXFace {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void SetFXScale(const engine::Vec3& scale) override { FXScale = scale; }
    void SetPower(float) override {}
    bool IsPlaying() const { return _isPlaying; }
    static engine::Vec3 ScaleByFX(const engine::Vec3& value, const engine::Vec3& fxScale) { return value * fxScale; }

    engine::Vec3 FXScale{1};

protected:
    void OnCreate() override;

    bool _isPlaying = false;
};

/// Which kind of animator parameter an animation effect drives.
enum class AnimParameterType : int32_t { Integer = 0, Bool = 1, Trigger = 2 };

/// Starts an animator parameter when played: an integer counts plays, a bool is held, a trigger fires.
class AnimationEnemyFX : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

protected:
    void OnRenewed() override;
    void StartAnimation();
    void StopAnimation();

    engine::Ref<engine::Animator> _animator;
    std::string _animParameter;
    AnimParameterType _animParameterType = AnimParameterType::Bool;
    bool _triggerOnUpdate = false;
    bool _animIsPlaying = false;
};

/// Flames: the animation plus pooled particles that follow a pivot at an offset in the effect's own axes.
class FireEnemyFX final : public AnimationEnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    ParticleFX* Particles() const { return _particles.Get(); }

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Template> _particlesPrefab;
    engine::Ref<engine::SceneObject> _pivot;
    engine::Vec3 _offset{0};
    PoolLease<ParticleFX> _particles;
    engine::Vec3 _currentOffset{0};
};

/// Pooled particles that follow a pivot at a world offset, with an optional animation.
class ParticleEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    ParticleFX* Particles() const { return _particles.Get(); }

protected:
    void OnRenewed() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Template> _particlesPrefab;
    engine::Ref<engine::SceneObject> _pivot;
    engine::Vec3 _offset{0};
    bool _playAnimation = false;
    engine::Ref<engine::Animator> _animator;
    std::string _animParameter;
    AnimParameterType _animParameterType = AnimParameterType::Bool;
    bool _triggerOnUpdate = false;
    PoolLease<ParticleFX> _particles;
    bool _animIsPlaying = false;
};

/// A shell over the body whose shader value follows the power: hidden at 0, value 1 − power otherwise.
class ShellEnemyFX : public EnemyFX {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void SetPower(float power) override;
    float Power() const { return _power; }
    void AddRenderer(engine::MeshRenderer& renderer);
    void RemoveRenderer(engine::MeshRenderer& renderer);

protected:
    /// The shader value at a power in (0, 1].
    virtual float ValueAt(float power) const { return 1 - power; }
    /// Applies the shell for a clamped power; false when the power is 0 (the shell is hidden).
    bool ApplyShell(float power);

    std::string _shaderValueName = "dissolve";
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    float _power = 0;
};

/// Turning to glass.
class GlassEnemyFX final : public ShellEnemyFX {};

/// Turning to liquid metal: the shader value follows a curve of the power.
class MetalLiquidEnemyFX final : public ShellEnemyFX {
public:
    MetalLiquidEnemyFX();
    void Describe(engine::Fields& fields) override;

protected:
    float ValueAt(float power) const override { return _powerToValue.Evaluate(power); }

private:
    engine::Curve _powerToValue;
};

/// Freezing: the ice shell, and a pooled ice rock that grows over the last part of the power range.
class IceEnemyFX final : public ShellEnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void SetPower(float power) override;
    void OnSystemUpdate(float deltaTime) override;
    BaseDynamicObject* IceRock() const { return _iceRock.Get(); }

protected:
    void OnDisable() override;

private:
    void RemoveRock();

    float _startPowerForRock = 0.8f;
    float _endPowerForRock = 0.95f;
    engine::Ref<engine::Template> _iceRockPrefab;
    engine::Ref<engine::SceneObject> _iceRockPivot;
    PoolLease<BaseDynamicObject> _iceRock;
};

/// Melting: the shadow goes at high power, a puddle spreads under the enemy and, once it counts as melted, turns
/// physical and carries the remains.
class MeltEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void SetPower(float power) override;
    void OnSystemUpdate(float deltaTime) override;
    MeltPool* Puddle() const { return _pool.Get(); }
    bool MeltingCompleted() const { return _meltingCompleted; }

protected:
    void OnDisable() override;

private:
    void RemovePuddle();
    void FollowPivot(MeltPool& puddle) const;

    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::MeshRenderer> _mainRenderer;
    float _shadowOffPower = 0.85f;
    engine::Ref<engine::Template> _poolPrefab;
    engine::Ref<engine::SceneObject> _poolPivot;
    engine::Vec3 _poolOffset{0};
    bool _shadowsEnabled = true;
    PoolLease<MeltPool> _pool;
    bool _meltingCompleted = false;
};

/// Inflating: blend shape, icon and mask follow the power, with particles while it is between 0 and 1.
class PumpEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void SetPower(float power) override;
    void OnSystemUpdate(float deltaTime) override;
    ParticleFX* Particles() const { return _particles.Get(); }

protected:
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    int32_t _blendShapeIndex = 1;
    engine::Ref<engine::Template> _particlesPrefab;
    engine::Ref<engine::SceneObject> _pivot;
    engine::Vec3 _offset{0};
    engine::Ref<engine::SceneObject> _icon;
    engine::Vec3 _iconOrigin{0}, _iconDest{0};
    engine::Ref<engine::SceneObject> _maskTrm;
    float _maskStartScale = 1;
    engine::Vec3 _maskStartLocalPos{0};
    float _maskEndScale = 1.6f;
    engine::Vec3 _maskEndLocalPos{0};
    PoolLease<ParticleFX> _particles;
};

/// Wet: a puddle effect under the enemy every `delay` seconds, only on flat ground.
class WaterEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    /// Casts down for flat ground and, when found, plays a puddle there; true when one was placed.
    bool TryPuddle();

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Template> _waterPoolFX;
    float _delay = 0.8f;
    int32_t _groundLayers = -1;
    float _maxDistance = 0.2f;
    engine::Vec3 _raycastOffset{0, 0.05f, 0};
    float _timer = 0;
};

/// Electrified: the animation and a shell that blinks every `loopDuration` seconds.
class ElectricityEnemyFX final : public AnimationEnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    void AddRenderer(engine::MeshRenderer& renderer);
    void RemoveRenderer(engine::MeshRenderer& renderer);

protected:
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    float _loopDuration = 0.1f;
    float _timer = 0;
};

/// Dissolving: the body takes the dissolve material and its shader value runs from 0 to 1 over `duration`.
class DissolveEnemyFX final : public EnemyFX, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;
    void OnSystemUpdate(float deltaTime) override;
    void AddRenderer(engine::MeshRenderer& renderer);
    void RemoveRenderer(engine::MeshRenderer& renderer);

protected:
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    engine::Ref<engine::MaterialAsset> _dissolveMaterial;
    std::string _shaderValueName = "dissolve";
    float _duration = 1;
    std::vector<engine::Ref<engine::SceneObject>> _objectsToDisable;
    double _timeStart = 0;
};

}  // namespace world

SCRAPSTORM_ENUM_NAMES(world::AnimParameterType, {0, "Integer"}, {1, "Bool"}, {2, "Trigger"});
