// Everything physical and visible about one enemy: its bones, animator and controllers, renderers, shards, shield,
// balance test, freezing and frozen statue, and the effects of its conditions and powers.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "foundation/data/symbol.h"
#include "foundation/pooling/pool_element.h"
#include "foundation/presentation/audio_event.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace engine {
class MaterialAsset;
class MeshRenderer;
class RagdollPuppet;
}  // namespace engine

namespace world {

// Declarations are enough here, since this header holds these types through references, pointers
// and handles; code that calls into them includes their own headers.
class Enemy;
class EnemyBone;
// Defined further down in this header; declared early because EnemyBody holds a lease on it and
// hands out a pointer to it.
class EnemyFrozenModel;
class ProtectiveElement;

/// Effects played while a condition of one element lasts.
struct ConditionFX {
    engine::Ref<foundation::Symbol> Element;
    engine::Ref<IEnemyFX> FX;

    // Both keys are required: an entry with an effect but no element could not be matched to a
    // condition.
    void Describe(engine::Fields& fields) {
        fields.Required("element", Element);
        fields.Required("fx", FX);
    }
};

/// Rate-limited hit and crack sounds of one enemy.
class EnemySoundsPlayer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void PlayHit();
    void PlayCrack();
    int HitCount() const { return _hitCount; }
    int CrackCount() const { return _crackCount; }

private:
    engine::Ref<foundation::AudioEvent> _hitSound, _hitVoiceSound, _crackSound;
    float _hitSoundsInterval = 0.6f;
    float _crackSoundInterval = 0.5f;
    // Starts far before any game time, so an interval counted from it cannot hold back the first
    // sound.
    double _lastHitSoundTime = -1e9;
    double _lastCrackSoundTime = -1e9;
    int _hitCount = 0, _crackCount = 0;
};

/// The ragdoll body of an enemy.
class EnemyBody final : public engine::Component {
public:
    static constexpr float kHeadBalanceFactor = 0.8f;
    static constexpr float kFreezeConditionPower = 0.95f;
    static constexpr float kMeltedHeightScale = 0.05f;
    // These three strings must match parameter names in the animator controllers the body uses;
    // renaming one here means renaming it there as well.
    static constexpr const char* kMeltAnimParameter = "IsMelting";
    static constexpr const char* kBlackHoleAnimParameter = "IsBlackHole";
    static constexpr const char* kVinesAnimParameter = "IsVines";

    void Describe(engine::Fields& fields) override;

    // Shield
    void RaiseShield();
    void LowerShield();
    bool ShieldRaised() const { return _shieldRaised; }
    ProtectiveElement* Shield() const;

    // Shards and protection
    void BreakShards(bool withForce);
    void BreakProtection();
    void BreakShardsAndProtection(bool withForce);
    bool HasUnbrokenShards() const;
    bool HasUnbrokenShardsOrProtection() const;
    void PushShards(const engine::Vec3& force, engine::ForceMode mode);
    void PushProtectionShards(const engine::Vec3& force, engine::ForceMode mode);
    void EnableShardsAndProtection();
    void DisableShardsAndProtection();

    // Physics
    void ToggleGravity(bool state);
    void SetTrigger(bool state);
    void DisablePhysics();
    // TeleportToStartPosIfTooFar zeroes the velocities of the live bones before it calls this with
    // the enemy root's own position and rotation, so the ragdoll does not arrive with its old
    // speed.
    void Teleport(const engine::Vec3& position, const engine::Quat& rotation);
    void SetKinematic(bool state);
    void Stun();
    void BreakStun();

    // Appearance
    void ApplyDeadAppearance();
    void SetAnimatorController(engine::Ref<engine::RuntimeAnimatorController> controller);
    void SetDefaultAnimatorController();
    void AddAdditionalRenderer(engine::Ref<engine::MeshRenderer> renderer);
    void RemoveAdditionalRenderer(engine::Ref<engine::MeshRenderer> renderer);
    // Multiplies component by component, so each axis is stretched on its own: (1, 2, 1) with an
    // effect scale of (2, 0.5, 1) gives (2, 1, 1).
    static engine::Vec3 ScaleByFX(const engine::Vec3& value, const engine::Vec3& fxScale) { return value * fxScale; }
    const engine::Vec3& FXScale() const { return _fxScale; }
    // Stores the scale and nothing more; a caller that wants to see it must read FXScale and apply
    // it, for example through ScaleByFX.
    void SetFXScale(const engine::Vec3& scale) { _fxScale = scale; }

    // Powers, freezing and effects
    void SetMetallicPower(float power);
    void SetGlassPower(float power);
    void SetIcePower(float power);
    void SetPumpPower(float power);
    void SetMeltPower(float power);
    void SetBlackHolePower(float power);
    void SetVinesPower(float power);
    void SetFreeze(bool state);
    void CheckFreezeState();
    void ToggleEffect(const engine::Ref<foundation::Symbol>& element, bool state);
    void UpdateEffect(const engine::Ref<foundation::Symbol>& element);
    void Dissolve();
    void Crumble();
    void CollapseBlackHole();
    bool CanBeCrumbled() const { return _canBeCrumbled; }
    // Other code branches on this: EnemyBone::HitMuscle drops pushes on a frozen body, and
    // SpiderController::OnDeath leaves the rope attached when the enemy died frozen.
    bool IsFrozen() const { return _isFrozen; }
    bool IsFrozenModelSpawned() const { return _isFrozenModelSpawned; }
    /// The statue this body left, while it stands.
    EnemyFrozenModel* FrozenModel() const { return _frozenModel.Get(); }
    // The body keeps the lease, so callers borrow this pointer and must not release it or hold on
    // to it.
    IEnemyBlackHole* AttachedBlackHole() const { return _blackHole.Get(); }
    IEnemyVines* AttachedVines() const { return _vines.Get(); }

    // Views
    const std::vector<engine::Ref<EnemyBone>>& AllBones() const { return _allBones; }
    // This accessor and the two below dereference their handle without a check, so the bones must
    // be assigned and alive. The pointer accessors that use TryGet, such as BodyAnimator, can
    // answer null instead.
    EnemyBone& RootBone() const { return *_rootBone; }
    EnemyBone& Head() const { return *_headBone; }
    EnemyBone& MiddleSpine() const { return *_middleSpineBone; }
    engine::MeshRenderer* ModelRederer() const;
    // Null when the enemy has no sounds player, so callers test the result before playing
    // anything.
    EnemySoundsPlayer* SoundsPlayer() const { return _soundsPlayer.TryGet(); }
    Enemy& Self() const { return *_self; }
    engine::RagdollPuppet& Puppet() const;
    engine::Animator* BodyAnimator() const { return _animator.TryGet(); }
    engine::SceneObject& ModelRoot() const;
    engine::SceneObject& RootRig() const { return *_rootRig; }
    bool IsCrackable() const { return _isCrackable; }
    // EnemyBone::Crack ignores impulses below this and scales damage linearly from here up to
    // MaxCrackImpulse. With the defaults 85, 250 and 100, an impulse of 167.5 is halfway and deals
    // 50.
    float MinCrackImpulse() const { return _minCrackImpulse; }
    float MaxCrackImpulse() const { return _maxCrackImpulse; }
    float MaxCrackDamage() const { return _maxCrackDamage; }
    const engine::Ref<engine::Template>& CrackBlood() const { return _crackBlood; }
    // Kept on the body, not on a bone, so that the bones share one cooldown: when a fall makes
    // several of them strike the ground together, the first crack holds back the others for the
    // interval.
    double LastCrackTime() const { return _lastCrackTime; }
    void SetLastCrackTime(double time) { _lastCrackTime = time; }
    bool HasBalance() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetupFX();
    void FindShield();
    void CheckShield();
    void FreezeTest();
    void StatueTest(const engine::Ref<engine::Template>& statue);
    // The template handle is taken by value on purpose. A routine copies its value parameters into
    // its own frame, so the handle survives a suspension, while a reference could outlive what it
    // refers to.
    engine::Routine SpawnStatue(engine::Ref<engine::Template> statue);
    void SetAnimatorSpeedAtMost(float speed);
    void ReviseVines(float power);
    void ReviseBlackHole(float power);
    // Static because it works on the effect it is given and reads no state of the body.
    static void SetEffectPower(const engine::Ref<IEnemyFX>& fx, float power);

    engine::Ref<Enemy> _self;
    engine::Ref<EnemySoundsPlayer> _soundsPlayer;
    bool _raiseShieldOnStart = true;
    bool _invulnerableWithShield = false;
    bool _isCrackable = true;
    // Must stay below the maximum impulse: EnemyBone::Crack divides by the difference of the two,
    // and equal values would divide by zero.
    float _minCrackImpulse = 85;
    float _maxCrackImpulse = 250;
    float _maxCrackDamage = 100;
    engine::Ref<engine::Template> _crackBlood;
    engine::Ref<engine::RuntimeAnimatorController> _defaultController, _shieldController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _rootRig, _headRig;
    engine::Ref<engine::MeshRenderer> _renderer;
    std::vector<engine::Ref<engine::MeshRenderer>> _additionalRenderers;
    engine::Ref<engine::MaterialAsset> _deadMaterial;
    engine::Ref<engine::RagdollPuppet> _puppet;
    engine::Ref<EnemyBone> _rootBone, _middleSpineBone, _headBone;
    std::vector<engine::Ref<EnemyBone>> _allBones;

    float _breakingPumpPower = 0.3f;
    float _breakingMeltPower = 0.2f;
    std::vector<ConditionFX> _conditionsFX;
    engine::Ref<IEnemyFX> _metalLiquidFX, _glassFX, _iceFX, _pumpFX, _meltFX, _blackHoleFX, _dissolveFX;
    engine::Ref<engine::Template> _metalFrozenModelPrefab, _glassFrozenModelPrefab, _iceFrozenModelPrefab;
    engine::Ref<engine::Template> _blackHolePrefab, _vinesPrefab, _crumbleFXPrefab;

    float _metallicPower = 0, _glassPower = 0, _pumpPower = 0, _icePower = 0, _meltPower = 0, _blackHolePower = 0,
          _vinesPower = 0;
    bool _isFrozen = false;
    bool _isKinematic = false;
    InterfaceLease<IEnemyBlackHole> _blackHole;
    bool _hasBlackHole = false;
    InterfaceLease<IEnemyVines> _vines;
    bool _hasVines = false;
    bool _isFrozenModelSpawned = false;
    // A lease and not a plain handle, because the statue is pooled: its object can return to the
    // pool and serve again while this body still exists.
    PoolLease<EnemyFrozenModel> _frozenModel;
    // One value fills all three components, so this is the neutral scale (1, 1, 1) and not (1, 0,
    // 0).
    engine::Vec3 _originalScale{1};
    bool _canBeCrumbled = false;
    // Far in the past, so the first crack passes the cooldown test whatever the game time is.
    double _lastCrackTime = -1e9;
    bool _shieldRaised = false;
    // Starts neutral, so ScaleByFX returns its input unchanged until SetFXScale is called.
    engine::Vec3 _fxScale{1};
    engine::Ref<ProtectiveElement> _shield;
    bool _hasUnbrokenShield = false;
    float _minHeadBalanceDistance = kHeadBalanceFactor;
    // Starts at -1, which is no valid index, so it must not be used for a lookup before it is set.
    int _headMuscle = -1;
};

/// Plays an effect and a sound where an enemy dies.
class EnemyDeathFXSpawner final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void OnDied();

    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::SceneObject> _pivot;
    engine::Vec3 _offset{0};
    engine::Ref<engine::Template> _fxPrefab;
    engine::Ref<foundation::AudioEvent> _sound;
};

/// The pooled statue left where an enemy died frozen: it copies the pose of the enemy's rig.
class EnemyFrozenModel final : public PooledWorldObject {
public:
    void Describe(engine::Fields& fields) override;
    /// Copies each rig transform's world pose onto the statue's, depth first. Throws std::runtime_error when the
    /// two trees differ in size, before moving anything.
    void TakeTheForm(engine::SceneObject& targetHips);
    // Answers true in whatever state the statue is, so this test does not hold it back from reuse.
    bool IsAvailable() const override { return true; }
    void Commission() override;
    void Decommission() override;
    const std::vector<engine::Ref<engine::SceneObject>>& Hips() const { return _hips; }

private:
    // Appends to the given list. Poses are paired by position in the walk, so rig and statue must
    // be visited in the same order and have children in the same order.
    static void CollectDepthFirst(engine::SceneObject& node, std::vector<engine::SceneObject*>& out);

    std::vector<engine::Ref<engine::SceneObject>> _hips;
    // Raw pointers that keep nothing alive: they hold good only while the tree they were collected
    // from exists, so a later use must collect them afresh.
    std::vector<engine::SceneObject*> _trmBuffer;
    engine::Ref<engine::SceneObject> _hipsRoot;
};

/// Keeps a bone from drifting away from its parent.
class BoneDistanceFixer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _tolerance = 0.2f;
    float _maxDistance = 0;
    float _maxSqrDistance = 0;
};

}  // namespace world
