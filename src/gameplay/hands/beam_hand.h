// Beam hands: a continuous ray from the palm towards the aim while the side is held, and the element beams that add
// their element's power to every enemy the ray holds.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/loop_sound.h"
#include "gameplay/hands/beam_modules.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/hands/hazards.h"

namespace gameplay {

/// Fires its ray module from the palm at the aim every frame of aiming, loops its sound, can merge its ray with the
/// other hand's and can leave ground patches where the ray meets the ground.
class BeamHand : public AimHand {
public:
    static constexpr float kDefaultMaxDistance = 25;  // metres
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

    /// The delta time of the latest TakeAim; the element powers are dosed by it.
    float DeltaTime() const { return _deltaTime; }
    RayBeamModule& MainBeam() const { return *_mainBeamModule; }
    RayBeamModule* SyncBeam() const { return _syncBeamModule.TryGet(); }
    float MaxDistance() const { return _maxDistance; }

protected:
    void OnCreate() override { OnHandCreated(); }
    /// Configures the modules and subscribes the hazard spawner; element hands add their power after it.
    virtual void OnHandCreated();
    const foundation::BeamHandConfig& Config() const { return *_config; }
    const foundation::BeamHandConfig* ConfigIfSet() const { return _config.TryGet(); }

private:
    engine::Vec3 RayOrigin() const;
    void SpawnHazard(const engine::RaycastHit& hit);

    engine::Ref<foundation::BeamHandConfig> _config;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<RayBeamModule> _mainBeamModule;
    engine::Ref<engine::SceneObject> _rayOrigin;
    float _maxDistance = kDefaultMaxDistance;
    bool _isSyncCompatible = false;
    engine::Ref<RayBeamModule> _syncBeamModule;
    bool _spawnHazards = false;
    engine::Ref<HazardSpawnModule> _hazardSpawnModule;
    engine::Ref<foundation::LoopSoundPlayer> _soundPlayer;
    float _deltaTime = 0;
};

/// An element beam: the base hand, plus a rule run for every enemy its rays hold in a frame.
template <class ConfigType>
class ElementBeamHand : public BeamHand {
public:
    void Describe(engine::Fields& fields) override {
        BeamHand::Describe(fields);
        const foundation::BeamHandConfig* config = ConfigIfSet();
        fields.Check(!config || dynamic_cast<const ConfigType*>(config), "config must be of this hand's kind");
    }

protected:
    void OnHandCreated() override {
        BeamHand::OnHandCreated();
        MainBeam().HitEnemy.Subscribe(this, [this](const engine::Ref<world::Enemy>& enemy) { OnEnemyHit(enemy); });
        if (IsSyncCompatible() && SyncBeam())
            SyncBeam()->HitEnemy.Subscribe(this, [this](const engine::Ref<world::Enemy>& enemy) { OnEnemyHit(enemy); });
    }
    const ConfigType& ElementConfig() const { return dynamic_cast<const ConfigType&>(Config()); }
    virtual void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) = 0;
};

/// Freezes the enemies it holds.
class IceHand final : public ElementBeamHand<foundation::IceHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Melts the enemies it holds.
class MeltHand final : public ElementBeamHand<foundation::MeltHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Coats the enemies it holds in liquid metal.
class MetalLiquidHand final : public ElementBeamHand<foundation::MetalLiquidHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Turns the enemies it holds to glass.
class GlassHand final : public ElementBeamHand<foundation::GlassHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Grows vines on the enemies it holds.
class ForestHand final : public ElementBeamHand<foundation::ForestHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Opens a black hole under the enemies it holds.
class BlackHoleHand final : public ElementBeamHand<foundation::BlackHoleHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};
/// Dissolves the enemies it holds once they are weak enough.
class DarkHand final : public ElementBeamHand<foundation::DarkHandConfig> {
    void OnEnemyHit(const engine::Ref<world::Enemy>& enemy) override;
};

}  // namespace gameplay
