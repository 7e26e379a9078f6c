// The typhoon: aiming its hand asks for whirlwinds every frame; a controller beside the player lets a batch go at
// most every spawn delay, from ahead and to the side, running back past the player, plus one at a living boss and
// one at a stunned pet (a typhoon heals the pet it touches).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/physics/physics.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/update/updatable.h"
#include "foundation/util/detectors.h"
#include "gameplay/hands/hand_bases.h"
#include "world/environment/pet_links.h"
#include "world/environment/pooled_world_object.h"

namespace gameplay {

/// One whirlwind: it runs straight for its lifetime and, every physics step, damages, conditions and pushes what
/// its upright capsule overlaps.
class Typhoon final : public world::PooledWorldObject, public foundation::IFixedUpdatable {
public:
    static constexpr int kBufferSize = 32;

    void Describe(engine::Fields& fields) override;

    void Commission() override;
    void Decommission() override;
    void OnSystemFixedUpdate(float deltaTime) override;

    engine::Vec3 Position() const { return Owner().Position(); }
    void SetPosition(const engine::Vec3& position) { Owner().SetPosition(position); }
    const engine::Vec3& Direction() const { return _direction; }
    /// Keeps the horizontal part, normalised (a tiny one becomes zero), and turns the typhoon to face it.
    void SetDirection(const engine::Vec3& direction);
    /// One overlap check of a physics step of `deltaTime` seconds, where the typhoon stands.
    void CheckOverlaps(float deltaTime);

    engine::Ref<foundation::Symbol> Element;
    float Lifetime = 0;
    float Speed = 0;
    uint32_t Layers = 0;
    foundation::Condition Condition;
    /// Per second.
    float Damage = 0;
    /// Per second.
    float PetHealPower = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Push(engine::Collider& collider);

    float _radius = 1;
    float _height = 2;
    float _puppetPushForce = 500;
    float _puppetFlyForce = 500;
    float _pushForce = 25;
    float _flyForce = 25;
    float _torque = 25;
    foundation::Condition _condition;

    engine::Vec3 _direction{0, 0, 1};
    std::array<engine::Ref<engine::Collider>, kBufferSize> _buffer;
    std::vector<engine::ObjectHandle> _damagedTargets;
};

/// Lets a batch of typhoons go on request, at most one batch every spawn delay.
class TyphoonController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// A batch, unless the last one left less than the spawn delay ago.
    void TrySpawn();
    double LastSpawnTime() const { return _lastSpawnTime; }

protected:
    void OnCreate() override;

private:
    engine::Vec3 RandomOrigin() const;
    void Spawn(const engine::Vec3& origin, const engine::Vec3& direction);

    engine::Ref<foundation::HandConfig> _handConfig;
    engine::Ref<engine::Template> _typhoonPrefab;
    float _spawnDelay = 0.3f;
    int32_t _countInBatch = 2;
    float _offsetX = 4;
    float _radiusX = 1;
    float _offsetZ = 8;
    float _radiusZ = 3;
    foundation::DetectorLayers _layers;
    float _lifetime = 3;
    float _speed = 15;
    float _damage = 100;
    engine::Ref<foundation::Symbol> _element;
    engine::Ref<world::IPlayerPetSource> _petSpawner;
    double _lastSpawnTime = 0;
};

/// Sends typhoons every frame its side is held, with a wind shown on the hand and its howl.
class TyphoonHand final : public AimHand {
public:
    static constexpr const char* kAttackingParameter = "IsAttacking";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    bool IsSyncCompatible() const override { return false; }
    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim) override;
    void TakeAim(Aim& aim, float deltaTime) override;
    /// Not a beam: the merge never asks it, and a call is a programming error.
    void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) override;
    void ToggleFX(bool state);

private:
    engine::Ref<foundation::HandConfig> _config;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _fx;
    engine::Ref<foundation::LoopSoundPlayer> _soundPlayer;
};

}  // namespace gameplay
