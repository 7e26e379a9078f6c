// Area hands: a wide blast along the hand's forward axis that acts on everything it sweeps, and its two air forms,
// the hand that wraps weakened robots in bubbles and the pump that inflates robots until they float away.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/update/updatable.h"
#include "gameplay/hands/beam_modules.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/hands/hazards.h"
#include "world/environment/pooled_world_object.h"

namespace world {
class Enemy;
}

namespace gameplay {

/// Blows its area module along the hand's forward axis, which the controller turns to the aim, every frame of
/// aiming; loops its sound, can merge its blast with the other hand's beam and can leave ground patches.
class AreaHand : public AimHand {
public:
    static constexpr const char* kAttackingParameter = "IsAttacking";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    bool IsSyncCompatible() const override { return _isSyncCompatible; }
    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim) override;
    void TakeAim(Aim& aim, float deltaTime) override;
    void StartSynchronization() override;
    void EndSynchronization() override;
    void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) override;

    /// The delta time of the latest TakeAim; the air forms dose their powers by it.
    float DeltaTime() const { return _deltaTime; }
    AreaBeamModule& MainBeam() const { return *_mainBeamModule; }
    AreaBeamModule* SyncBeam() const { return _syncBeamModule.TryGet(); }

protected:
    void OnCreate() override { OnHandCreated(); }
    /// Configures the modules and subscribes the hazard spawner; the air forms add their rules after it.
    virtual void OnHandCreated();
    const foundation::AreaHandConfig& Config() const { return *_config; }
    const foundation::AreaHandConfig* ConfigIfSet() const { return _config.TryGet(); }
    /// Runs `rule` for every enemy either module damages.
    template <class Rule>
    void OnEveryEnemyHit(Rule rule) {
        _mainBeamModule->HitEnemy.Subscribe(this, rule);
        if (_isSyncCompatible)
            _syncBeamModule->HitEnemy.Subscribe(this, rule);
    }

private:
    void SpawnHazard(const engine::RaycastHit& hit);

    engine::Ref<foundation::AreaHandConfig> _config;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AreaBeamModule> _mainBeamModule;
    engine::Ref<AreaBeamModule> _syncBeamModule;
    bool _isSyncCompatible = false;
    bool _spawnHazards = false;
    engine::Ref<HazardSpawnModule> _hazardSpawnModule;
    engine::Ref<foundation::LoopSoundPlayer> _soundPlayer;
    float _deltaTime = 0;
};

/// A bubble that wraps an enemy floating up to its death, following its middle spine.
class AirBubble final : public world::PooledWorldObject, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Commission() override;
    void Decommission() override;
    /// Wraps the enemy: placed at its middle spine, scaled with it, with a sound.
    void Enfold(world::Enemy& enemy);
    void OnSystemFixedUpdate(float deltaTime) override;
    bool HasEnemy() const { return static_cast<bool>(_enemy); }

protected:
    void OnDisable() override;

private:
    engine::Vec3 _centerOffset{0, 0.5f, 0};
    engine::Ref<foundation::AudioEvent> _sound;
    engine::Ref<world::Enemy> _enemy;
    engine::Vec3 _originalScale{1};
};

/// An area blast that wraps every robot it weakens far enough in a bubble, which floats it up until it dies.
class AirHand final : public AreaHand {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnHandCreated() override;

private:
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy);
    const foundation::AirHandConfig& AirConfig() const;

    engine::Ref<engine::Template> _bubblePrefab;
};

/// An area blast that inflates every robot it holds until the robot floats away and dies.
class PumpHand final : public AreaHand {
public:
    void Describe(engine::Fields& fields) override;
    void TakeAim(Aim& aim, float deltaTime) override;

protected:
    void OnHandCreated() override;

private:
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy);
    const foundation::PumpHandConfig& PumpConfig() const;

    /// The robots pumped this frame: the main and the merged blast pump a robot once between them.
    std::vector<engine::Ref<world::Enemy>> _pumpedEnemies;
};

}  // namespace gameplay
