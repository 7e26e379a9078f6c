// The whip chain: a chain cast along the aim that grabs the first ordinary robot it touches and drags it about on a
// joint while it takes damage.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/util/detectors.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/hands/hazards.h"

namespace world {
class BeamFX;
class Enemy;
class EnemyBone;
}  // namespace world

namespace gameplay {

/// Casts a chain from the palm towards the aim while the side is held. The first robot it touches that is not a
/// boss is grabbed by its middle spine and held on a joint at the chain's length, following the aim and taking
/// damage, until the aim ends; everything else the chain touches is damaged and pushed. It never merges.
class WhipchainHand : public AimHand {
public:
    static constexpr float kDefaultMaxDistance = 25;   // metres
    static constexpr float kGroundProbeRadius = 0.5f;  // metres
    static constexpr const char* kAttackingParameter = "IsAttacking";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    bool IsSyncCompatible() const override { return false; }
    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim) override;
    void TakeAim(Aim& aim, float deltaTime) override;
    /// Not a beam that merges: the merge never asks it, and a call is a programming error.
    void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) override;

    /// Shows or hides the chain, and hides the chain's end at a held robot.
    virtual void ToggleFX(bool state);
    /// What the chain does to a collider it meets that is not the held robot.
    virtual void OnHitCollider(const engine::RaycastHit& hit, const engine::Vec3& direction, float deltaTime);

    bool IsEnemyGrabbed() const { return _isEnemyGrabbed; }
    world::Enemy* TargetEnemy() const { return _targetEnemy.TryGet(); }
    float StartDistanceToTarget() const { return _startDistanceToTarget; }
    float CurrentDistanceToTarget() const { return _currentDistanceToTarget; }
    const engine::Vec3& TargetPos() const { return _targetPos; }

protected:
    void OnCreate() override;

private:
    engine::Vec3 Origin() const;
    void UpdateChainLength(const engine::Vec3& aimPoint);
    void Hold(const engine::Vec3& aimPoint, float deltaTime);
    void MakeBeam(const engine::Vec3& aimPoint, float deltaTime);
    void GiveDamage(foundation::IDamagable& target, float deltaTime);
    void Grab(world::Enemy& enemy);
    void Release();
    void DrawChain(const engine::Vec3& from, const engine::Vec3& to);

    engine::Ref<foundation::BeamHandConfig> _config;
    engine::Ref<engine::SceneObject> _rayOrigin;
    float _maxDistance = kDefaultMaxDistance;
    foundation::DetectorLayers _layers;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Joint> _joint;
    engine::Ref<engine::SceneObject> _targetChain;
    foundation::DetectorLayers _groundLayers;
    bool _spawnHazards = false;
    engine::Ref<HazardSpawnModule> _hazardSpawnModule;
    engine::Ref<world::BeamFX> _beamFX;
    engine::Ref<foundation::LoopSoundPlayer> _soundPlayer;

    bool _isEnemyGrabbed = false;
    engine::Ref<world::Enemy> _targetEnemy;
    engine::Ref<world::EnemyBone> _targetEnemyBone;
    engine::Vec3 _targetPos{0};
    float _startDistanceToTarget = 0;
    float _currentDistanceToTarget = 0;
};

}  // namespace gameplay
