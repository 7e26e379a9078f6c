// The thunder cloud: aiming its hand charges a cloud ahead of and above the player, which strikes everything of the
// current stop at an interval once fully charged, and keeps healing the player's pet. Left alone it fades away;
// when the player rides on it collapses.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/tween/tweens.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/update/updatable.h"
#include "gameplay/hands/hand_bases.h"
#include "world/environment/pet_links.h"
#include "world/environment/pooled_world_object.h"

namespace gameplay {

class PlayerMover;

/// The cloud: it grows with its power and, once activated, strikes the stop's damageables (and the enemies' shots
/// in flight) every hit interval.
class ThunderCloud final : public world::PooledWorldObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void SetSize(float size);
    void Activate();
    /// Stops striking and shrinks away, after a pause when `withDelay`.
    void Collapse(bool withDelay);
    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;

    bool IsActivated() const { return _isActivated; }
    bool IsCollapsing() const { return _isCollapsing; }
    float Size() const { return _size; }
    /// The pet the cloud heals while it is active; empty for none.
    engine::Ref<foundation::IDamagable> PlayerPet;

private:
    void Strike();
    void DamageStep(foundation::IDamagable* target);

    engine::Ref<foundation::Symbol> _element;
    float _creatureDamage = 0;
    float _bossDamage = 0;
    float _protectionDamage = 60;
    float _obstacleDamage = 60;
    float _petHealPower = 50;
    foundation::Condition _creatureCondition{{}, 2, 100, true};
    foundation::Condition _bossCondition{{}, 2, 100, true};
    float _hitInterval = 1;
    float _collapseDelay = 1;
    float _collapseDuration = 2;
    engine::Ref<foundation::LoopSoundPlayer> _loopSound;
    engine::Ref<foundation::AudioEvent> _activationSound;

    bool _isActivated = false;
    bool _isCollapsing = false;
    float _size = 0;
    float _hitTimer = 0;
    std::vector<engine::Ref<foundation::IDamagable>> _targets;
    std::vector<engine::ObjectHandle> _damagedTargets;
    engine::Sequence _collapseSequence;
};

/// Keeps the cloud's power between 0 and 1 from the hand's charges: makes the cloud when the power rises above 0,
/// activates it at full charge, lets the power decay when no charge came for a while, and collapses the cloud when
/// the player rides on.
class ThunderCloudController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ReduceCloudPower(float power);
    float CloudPower() const { return _cloudPower; }
    bool HasCloud() const { return _hasCloud; }
    ThunderCloud* Cloud() const { return _hasCloud ? _cloud.Get() : nullptr; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool PlayerIsRiding() const;
    void AddPower(float power);
    void SetPower(float power);
    void CreateCloud();
    void RemoveCloud();
    void CollapseCloud();

    engine::Ref<PlayerMover> _playerMover;
    engine::Ref<engine::Template> _cloudPrefab;
    float _offsetZ = 5;
    float _offsetY = 3;
    float _cloudReduceSpeed = 0.3f;
    engine::Ref<world::IPlayerPetSource> _petSpawner;
    float _powerReduceDelay = 0;

    world::PoolLease<ThunderCloud> _cloud;
    float _cloudPower = 0;
    bool _hasCloud = false;
    double _powerAddTime = 0;
};

/// Charges the thunder cloud every frame its side is held; it hits nothing itself.
class ThunderCloudsHand final : public AimHand {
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

private:
    void SetAttacking(bool state);

    engine::Ref<foundation::ThunderCloudsHandConfig> _config;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _fx;
};

}  // namespace gameplay
