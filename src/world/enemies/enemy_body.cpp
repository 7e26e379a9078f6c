/*
 * Turns an enemy's powers, shield and death into what is seen and simulated: animator state,
 * effects, puppet mode, scale, broken shards and pooled props. Each power setter stores its value
 * and updates the animator or an effect; metallic, glass, ice and melt then share one freeze
 * decision. The frozen flag blocks shield changes and, once the enemy is dead, lets a pooled
 * statue take its place. Vines and black holes are borrowed from pools and tracked by a handle
 * plus a flag. Small companion components cover hit sounds, death effects, the statue's pose and
 * overstretched bones.
 */
#include "world/enemies/enemy_body.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/render/render_components.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/protective_element.h"

namespace world {

namespace {
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// The live bones of a list, copied, so that a walk survives handlers that change the list.
std::vector<EnemyBone*> LiveBones(const std::vector<engine::Ref<EnemyBone>>& bones) {
    std::vector<EnemyBone*> live;
    live.reserve(bones.size());
    for (const auto& bone : bones) {
        if (auto* pointer = bone.TryGet())
            live.push_back(pointer);
    }
    return live;
}
}  // namespace

void EnemySoundsPlayer::Describe(engine::Fields& fields) {
    fields.Optional("hitSound", _hitSound);
    fields.Optional("hitVoiceSound", _hitVoiceSound);
    fields.Optional("crackSound", _crackSound);
    fields.Optional("hitSoundsInterval", _hitSoundsInterval);
    fields.Optional("crackSoundInterval", _crackSoundInterval);
}

// Hits inside the interval are dropped, not queued, and do not prolong the wait, because the time
// is stored only for a hit that passes. With an interval of 0.5 and the last sound at 1.0, a hit
// at 1.3 is silent and one at 1.6 plays.
void EnemySoundsPlayer::PlayHit() {
    const double now = engine::Time::GameTime();
    if (now < _lastHitSoundTime + _hitSoundsInterval)
        return;
    _lastHitSoundTime = now;
    // Counts the hits that passed the interval, even when no sound is assigned.
    ++_hitCount;
    if (_hitSound)
        foundation::AudioEventExt::PoolPlay(_hitSound.TryGet(), Owner().Position());
    if (_hitVoiceSound)
        foundation::AudioEventExt::PoolPlay(_hitVoiceSound.TryGet(), Owner().Position());
}

// Keeps its own timer and interval, so a hit that has just sounded does not silence a crack.
void EnemySoundsPlayer::PlayCrack() {
    const double now = engine::Time::GameTime();
    if (now < _lastCrackSoundTime + _crackSoundInterval)
        return;
    _lastCrackSoundTime = now;
    ++_crackCount;
    if (_crackSound)
        foundation::AudioEventExt::PoolPlay(_crackSound.TryGet(), Owner().Position());
}

// Body ----------------------------------------------------------------------------------------------------------

void EnemyBody::Describe(engine::Fields& fields) {
    // The self, animator, puppet and rig references are dereferenced below without a test, which
    // is why they are Required. Making one optional means adding a test at each use.
    fields.Required("self", _self);
    fields.Optional("soundsPlayer", _soundsPlayer);
    fields.Optional("raiseShieldOnStart", _raiseShieldOnStart);
    fields.Optional("invulnerableWithShield", _invulnerableWithShield);
    fields.Optional("isCrackable", _isCrackable);
    fields.Optional("minCrackImpulse", _minCrackImpulse);
    fields.Optional("maxCrackImpulse", _maxCrackImpulse);
    fields.Optional("maxCrackDamage", _maxCrackDamage);
    fields.Optional("crackBlood", _crackBlood);
    fields.Optional("defaultController", _defaultController);
    fields.Optional("shieldController", _shieldController);
    fields.Required("animator", _animator);
    fields.Required("rootRig", _rootRig);
    fields.Required("headRig", _headRig);
    fields.Optional("renderer", _renderer);
    fields.Optional("additionalRenderers", _additionalRenderers);
    fields.Optional("deadMaterial", _deadMaterial);
    fields.Required("puppet", _puppet);
    fields.Required("rootBone", _rootBone);
    fields.Required("middleSpineBone", _middleSpineBone);
    fields.Required("headBone", _headBone);
    fields.Optional("allBones", _allBones);
    fields.Optional("breakingPumpPower", _breakingPumpPower);
    fields.Optional("breakingMeltPower", _breakingMeltPower);
    fields.Optional("conditionsFX", _conditionsFX);
    fields.Optional("metalLiquidFX", _metalLiquidFX);
    fields.Optional("glassFX", _glassFX);
    fields.Optional("iceFX", _iceFX);
    fields.Optional("pumpFX", _pumpFX);
    fields.Optional("meltFX", _meltFX);
    fields.Optional("blackHoleFX", _blackHoleFX);
    fields.Optional("dissolveFX", _dissolveFX);
    fields.Optional("metalFrozenModelPrefab", _metalFrozenModelPrefab);
    fields.Optional("glassFrozenModelPrefab", _glassFrozenModelPrefab);
    fields.Optional("iceFrozenModelPrefab", _iceFrozenModelPrefab);
    fields.Optional("blackHolePrefab", _blackHolePrefab);
    fields.Optional("vinesPrefab", _vinesPrefab);
    fields.Optional("crumbleFXPrefab", _crumbleFXPrefab);
    fields.Method("RaiseShield", this, &EnemyBody::RaiseShield);
    fields.Method("LowerShield", this, &EnemyBody::LowerShield);
    fields.Method("EnableShardsAndProtection", this, &EnemyBody::EnableShardsAndProtection);
    fields.Method("DisableShardsAndProtection", this, &EnemyBody::DisableShardsAndProtection);
    fields.Method("CheckFreezeState", this, &EnemyBody::CheckFreezeState);
    fields.Method("CollapseBlackHole", this, &EnemyBody::CollapseBlackHole);
    // The crack damage divides by the span of the two impulses.
    // Reversed limits would turn every crack into healing, equal ones divide by nothing.
    fields.Check(_maxCrackImpulse > _minCrackImpulse, "maxCrackImpulse must exceed minCrackImpulse");
}

void EnemyBody::OnCreate() {
    // Taken before melting can change the scale. SetMeltPower computes from this value, so it must
    // stay the unmelted one.
    _originalScale = Owner().LocalScale();
    // The allowed head offset grows with the body's height: a vertical scale of 2 permits twice
    // the offset of a scale of 1.
    _minHeadBalanceDistance = _originalScale.y * kHeadBalanceFactor;
    _canBeCrumbled = static_cast<bool>(_crumbleFXPrefab);
    SetupFX();
    if (_defaultController)
        _animator->SetController(_defaultController);
}

void EnemyBody::SetupFX() {
    // This is the scale of the enemy's root object, whereas _originalScale comes from the object
    // this component sits on. ReviseVines applies it to its prop as well.
    _fxScale = _self->Owner().LocalScale();
    for (const ConditionFX& entry : _conditionsFX) {
        if (auto* fx = entry.FX.TryGet())
            fx->SetFXScale(_fxScale);
    }
    for (auto* fx : {&_glassFX, &_dissolveFX, &_iceFX, &_pumpFX, &_meltFX, &_blackHoleFX}) {
        if (auto* live = fx->TryGet())
            live->SetFXScale(_fxScale);
    }
}

void EnemyBody::OnStart() {
    FindShield();
    // An index into the puppet's muscles. HasBalance takes a negative value to mean that there is
    // no head muscle.
    _headMuscle = _puppet->FindMuscle(*_headRig);
}

void EnemyBody::OnUpdate() {
    CheckShield();
}

engine::RagdollPuppet& EnemyBody::Puppet() const {
    return *_puppet;
}

engine::SceneObject& EnemyBody::ModelRoot() const {
    return _animator->Owner();
}

engine::MeshRenderer* EnemyBody::ModelRederer() const {
    return _renderer.TryGet();
}

// Balance means the physical head is still close to where the puppet wants it. Without a head
// muscle or a live head bone nothing can be measured, and the body counts as balanced so that it
// is not treated as fallen.
bool EnemyBody::HasBalance() const {
    if (_headMuscle < 0 || !_headBone)
        return true;
    const engine::Muscle& muscle = _puppet->Muscles().at(static_cast<size_t>(_headMuscle));
    return glm::length(_headBone->Position() - muscle.TargetPosition()) < _minHeadBalanceDistance;
}

// Shield ----------------------------------------------------------------------------------------------------------

void EnemyBody::FindShield() {
    // The first live shield in bone order wins, and any further shield is ignored.
    for (EnemyBone* bone : LiveBones(_allBones)) {
        ProtectiveElement* element = bone->Protection();
        if (element && element->IsAlive() && element->GetProtectionType() == ProtectionType::Shield) {
            _shield = element;
            // Has to be set before RaiseShield, which returns at once while it is false.
            _hasUnbrokenShield = true;
            if (_raiseShieldOnStart)
                RaiseShield();
            return;
        }
    }
}

ProtectiveElement* EnemyBody::Shield() const {
    return _shield.TryGet();
}

void EnemyBody::CheckShield() {
    if (!_hasUnbrokenShield)
        return;
    ProtectiveElement* shield = _shield.TryGet();
    if (shield && shield->IsAlive())
        return;
    // Must come before the flag is cleared: LowerShield does nothing without an unbroken shield,
    // so the reverse order would leave the shield animations and the invulnerability in place.
    // Once the flag is false, later updates return at the first test.
    LowerShield();
    _hasUnbrokenShield = false;
}

void EnemyBody::RaiseShield() {
    // A second raise is ignored, and so is one on a frozen body; the request is not remembered for
    // the thaw.
    if (!_hasUnbrokenShield || _shieldRaised || _isFrozen)
        return;
    _shieldRaised = true;
    if (_shieldController)
        _animator->SetController(_shieldController);
    if (_invulnerableWithShield)
        _self->SetInvulnerability(true);
}

void EnemyBody::LowerShield() {
    if (!_hasUnbrokenShield || !_shieldRaised || _isFrozen)
        return;
    _shieldRaised = false;
    SetDefaultAnimatorController();
    if (_invulnerableWithShield)
        _self->SetInvulnerability(false);
}

// Shards and protection -------------------------------------------------------------------------------------

void EnemyBody::BreakShards(bool withForce) {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->BreakShards(withForce);
}

void EnemyBody::BreakProtection() {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->BreakProtection();
}

void EnemyBody::BreakShardsAndProtection(bool withForce) {
    for (EnemyBone* bone : LiveBones(_allBones)) {
        // The force flag applies to the shards; protection breaks the same way in either case.
        bone->BreakProtection();
        bone->BreakShards(withForce);
    }
}

bool EnemyBody::HasUnbrokenShards() const {
    for (EnemyBone* bone : LiveBones(_allBones)) {
        if (bone->HasUnbrokenShards())
            return true;
    }
    return false;
}

bool EnemyBody::HasUnbrokenShardsOrProtection() const {
    for (EnemyBone* bone : LiveBones(_allBones)) {
        if (bone->HasUnbrokenShards() || bone->HasUnbrokenProtection())
            return true;
    }
    return false;
}

void EnemyBody::PushShards(const engine::Vec3& force, engine::ForceMode mode) {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->PushShards(force, mode);
}

void EnemyBody::PushProtectionShards(const engine::Vec3& force, engine::ForceMode mode) {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->PushProtectionShards(force, mode);
}

void EnemyBody::EnableShardsAndProtection() {
    for (EnemyBone* bone : LiveBones(_allBones)) {
        bone->EnableShards();
        bone->EnableProtection();
    }
}

void EnemyBody::DisableShardsAndProtection() {
    for (EnemyBone* bone : LiveBones(_allBones)) {
        bone->DisableShards();
        bone->DisableProtection();
    }
    // The statue taken by SpawnStatue goes back as well, since it stands in for this body and
    // would otherwise remain in the scene.
    _frozenModel.Return();
}

// Physics ---------------------------------------------------------------------------------------------------------

void EnemyBody::ToggleGravity(bool state) {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->ToggleGravity(state);
}

void EnemyBody::SetTrigger(bool state) {
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->SetTrigger(state);
}

void EnemyBody::DisablePhysics() {
    _puppet->SetMode(engine::PuppetMode::Kinematic);
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->ToggleCollider(false);
}

void EnemyBody::Teleport(const engine::Vec3& position, const engine::Quat& rotation) {
    _puppet->Teleport(position, rotation);
}

void EnemyBody::SetKinematic(bool state) {
    // Skips the puppet when the wanted mode is already set, so Dissolve can ask for kinematic on a
    // body that freezing has already made so.
    if (_isKinematic == state)
        return;
    _isKinematic = state;
    _puppet->SetMode(state ? engine::PuppetMode::Kinematic : engine::PuppetMode::Active);
}

void EnemyBody::Stun() {
    // Dead is the puppet's state here, not the enemy's: health is untouched, and BreakStun puts
    // the puppet back to Alive.
    _puppet->SetState(engine::PuppetState::Dead);
}
void EnemyBody::BreakStun() {
    _puppet->SetState(engine::PuppetState::Alive);
}

// Appearance ------------------------------------------------------------------------------------------------------

void EnemyBody::ApplyDeadAppearance() {
    if (!_deadMaterial)
        return;
    if (auto* renderer = _renderer.TryGet())
        renderer->SetMaterialAsset(_deadMaterial);
    // Renderers registered through AddAdditionalRenderer before this call change material too; one
    // added later keeps its own.
    for (const auto& renderer : _additionalRenderers) {
        if (auto* live = renderer.TryGet())
            live->SetMaterialAsset(_deadMaterial);
    }
}

void EnemyBody::SetAnimatorController(engine::Ref<engine::RuntimeAnimatorController> controller) {
    _animator->SetController(std::move(controller));
}

void EnemyBody::SetDefaultAnimatorController() {
    if (_defaultController)
        _animator->SetController(_defaultController);
}

void EnemyBody::AddAdditionalRenderer(engine::Ref<engine::MeshRenderer> renderer) {
    _additionalRenderers.push_back(std::move(renderer));
}

void EnemyBody::RemoveAdditionalRenderer(engine::Ref<engine::MeshRenderer> renderer) {
    // Removes every equal entry, so a renderer that was added twice is gone after one call.
    std::erase(_additionalRenderers, renderer);
}

// Powers ----------------------------------------------------------------------------------------------------------

void EnemyBody::SetEffectPower(const engine::Ref<IEnemyFX>& fx, float power) {
    if (auto* live = fx.TryGet())
        live->SetPower(power);
}

// Can only lower the speed, so the strongest slowdown wins whatever the order of calls. From speed
// 1, ice at 0.3 gives 0.7 and glass at 0.6 then gives 0.4; glass first gives 0.4 and ice leaves it
// there.
void EnemyBody::SetAnimatorSpeedAtMost(float speed) {
    _animator->SetSpeed(std::min(_animator->Speed(), speed));
}

void EnemyBody::SetMetallicPower(float power) {
    _metallicPower = Clamp01(power);
    SetAnimatorSpeedAtMost(1 - _metallicPower);
    SetEffectPower(_metalLiquidFX, _metallicPower);
    // Comes before StatueTest, which reads the frozen flag that this call updates. With the two
    // swapped, the call that freezes a dead enemy would not yet bring its statue. The glass and
    // ice setters depend on the same order.
    FreezeTest();
    StatueTest(_metalFrozenModelPrefab);
}

void EnemyBody::SetGlassPower(float power) {
    _glassPower = Clamp01(power);
    SetAnimatorSpeedAtMost(1 - _glassPower);
    SetEffectPower(_glassFX, _glassPower);
    FreezeTest();
    StatueTest(_glassFrozenModelPrefab);
}

void EnemyBody::SetIcePower(float power) {
    _icePower = Clamp01(power);
    SetAnimatorSpeedAtMost(1 - _icePower);
    SetEffectPower(_iceFX, _icePower);
    FreezeTest();
    StatueTest(_iceFrozenModelPrefab);
}

void EnemyBody::SetPumpPower(float power) {
    _pumpPower = Clamp01(power);
    SetEffectPower(_pumpFX, _pumpPower);
    // Pump power neither slows the animator nor counts towards freezing. The breaking repeats on
    // each call at or above the threshold, so bones have to accept being broken again.
    if (_pumpPower >= _breakingPumpPower) {
        BreakProtection();
        BreakShards(true);
    }
}

void EnemyBody::SetMeltPower(float power) {
    _meltPower = Clamp01(power);
    SetEffectPower(_meltFX, _meltPower);
    _animator->SetBool(kMeltAnimParameter, _meltPower > 0);
    // Only the height changes, moving in a straight line from the original at power 0 to
    // kMeltedHeightScale at power 1; at 0.5 it is halfway between. Starting from _originalScale
    // and not from the current scale keeps repeated calls from adding up and lets power 0 restore
    // the full height.
    Owner().SetLocalScale(
        {_originalScale.x, _originalScale.y + _meltPower * (kMeltedHeightScale - _originalScale.y), _originalScale.z});
    if (_meltPower >= _breakingMeltPower) {
        BreakProtection();
        BreakShards(true);
    }
    // Strong melting freezes the body like the other three powers, but it has no statue prefab, so
    // no StatueTest follows.
    FreezeTest();
}

void EnemyBody::SetVinesPower(float power) {
    _vinesPower = power;
    _animator->SetBool(kVinesAnimParameter, power > 0);
    // Runs before the handle is read, so that the first positive power sizes the vines it has just
    // taken, and vines given back at zero are no longer touched.
    ReviseVines(power);
    if (auto* vines = _vines.Get())
        vines->SetSize(power);
}

void EnemyBody::ReviseVines(float power) {
    // Vines that a cleanup took back are no longer ours, even when the pool has handed them on.
    if (_hasVines && !_vines) {
        _vines.Forget();
        _hasVines = false;
    }
    // Also reached right after the clean-up above, so while the power is still positive, vines
    // lost to a cleanup are replaced within the same call.
    if (power > 0 && !_hasVines && _vinesPrefab) {
        auto& vines = foundation::PoolingExt::Pool<IEnemyVines>(*_vinesPrefab);
        engine::SceneObject& object = vines.GameObject();
        object.SetLocalScale(object.LocalScale() * _fxScale);
        vines.SetTarget(*_self);
        _vines.Hold(vines);
        _hasVines = true;
    } else if (power <= 0 && _hasVines) {
        // The handle is read before it is forgotten, as it is the only way to reach the vines and
        // send them back to their pool.
        if (auto* vines = _vines.Get())
            vines->Decommission();
        _vines.Forget();
        _hasVines = false;
    }
}

void EnemyBody::SetBlackHolePower(float power) {
    _blackHolePower = power;
    _animator->SetBool(kBlackHoleAnimParameter, power > 0);
    if (auto* fx = _blackHoleFX.TryGet()) {
        if (power > 0)
            fx->Play();
        else
            fx->Stop();
    }
    // An enemy caught in a black hole gets no hole of its own; the animation and effect above have
    // already been updated by then.
    if (_self->IsInBlackHole())
        return;
    ReviseBlackHole(power);
    if (auto* hole = _blackHole.Get()) {
        hole->SetSize(power);
        // The power is not clamped, so anything from 1 upwards activates the hole, and each
        // further call at that level does so again.
        if (power >= 1)
            hole->Activate();
    }
}

void EnemyBody::ReviseBlackHole(float power) {
    // The same bookkeeping as for vines: the flag says a hole was taken, the handle whether it is
    // still held. If only the flag remains, both are reset before a new hole can be taken.
    if (_hasBlackHole && !_blackHole) {
        _blackHole.Forget();
        _hasBlackHole = false;
    }
    if (power > 0 && !_hasBlackHole && _blackHolePrefab) {
        auto& hole = foundation::PoolingExt::Pool<IEnemyBlackHole>(*_blackHolePrefab);
        hole.SetTarget(*_self);
        _blackHole.Hold(hole);
        _hasBlackHole = true;
    } else if (power <= 0 && _hasBlackHole) {
        if (auto* hole = _blackHole.Get())
            hole->Decommission();
        _blackHole.Forget();
        _hasBlackHole = false;
    }
}

// Unlike the zero-power path, this does not decommission the hole. It is told to collapse and then
// let go, so later power changes no longer reach it and the next positive power takes a new one.
void EnemyBody::CollapseBlackHole() {
    if (auto* hole = _blackHole.Get())
        hole->Collapse();
    _blackHole.Forget();
    _hasBlackHole = false;
}

void EnemyBody::FreezeTest() {
    // The strongest power decides, not the sum: metallic 0.5 with ice 0.5 counts as 0.5. When one
    // power fades, the body stays frozen as long as another still reaches the threshold.
    const float strongest = std::max({_metallicPower, _glassPower, _icePower, _meltPower});
    SetFreeze(strongest >= kFreezeConditionPower);
}

void EnemyBody::CheckFreezeState() {
    FreezeTest();
}

void EnemyBody::SetFreeze(bool state) {
    if (_isFrozen == state)
        return;
    _isFrozen = state;
    // Zero holds against later power changes too, because SetAnimatorSpeedAtMost keeps the smaller
    // speed.
    if (state)
        _animator->SetSpeed(0);
    SetKinematic(state);
}

void EnemyBody::StatueTest(const engine::Ref<engine::Template>& statue) {
    // A living enemy that freezes stays itself; only a dead one becomes a statue. The test runs
    // from the metallic, glass and ice setters, so an enemy that dies while frozen is replaced at
    // the next such call.
    if (!_isFrozen || _isFrozenModelSpawned || _self->IsAlive() || !statue)
        return;
    // Set here and not in the routine, which does its work only at the end of the frame. A second
    // setter called in the same frame would otherwise start a second statue.
    _isFrozenModelSpawned = true;
    StartRoutine(SpawnStatue(statue));
}

// The reference is taken by value because the routine outlives the call that started it; the copy
// stays valid across the wait.
engine::Routine EnemyBody::SpawnStatue(engine::Ref<engine::Template> statue) {
    co_await engine::EndOfFrame();
    // Tested again, since the prefab may have gone away during the wait.
    if (!statue)
        co_return;
    auto& model = foundation::PoolingExt::Pool<EnemyFrozenModel>(*statue);
    _frozenModel.Hold(model);
    model.TakeTheForm(*_rootRig);
    // Comes last, after the pose has been read from the enemy's rig. The enemy is switched off,
    // not destroyed.
    _self->Owner().SetActive(false);
}

void EnemyBody::ToggleEffect(const engine::Ref<foundation::Symbol>& element, bool state) {
    // Walks over a copy, so an effect whose Play or Stop changes the list cannot invalidate the
    // loop. Every entry for the element is switched, as there is no early exit.
    for (const ConditionFX& entry : std::vector(_conditionsFX)) {
        if (!foundation::SameElement(entry.Element, element))
            continue;
        if (auto* fx = entry.FX.TryGet()) {
            if (state)
                fx->Play();
            else
                fx->Stop();
        }
    }
}

void EnemyBody::UpdateEffect(const engine::Ref<foundation::Symbol>& element) {
    for (const ConditionFX& entry : _conditionsFX) {
        if (foundation::SameElement(entry.Element, element)) {
            if (auto* fx = entry.FX.TryGet())
                fx->OnUpdate();
            // Only the first entry for the element is updated, whereas ToggleEffect switches all
            // of them.
            return;
        }
    }
}

// The body is pinned and its colliders are off before anything breaks, and the animation stops so
// that the effect plays on a still figure. The enemy object stays active here, unlike in Crumble.
void EnemyBody::Dissolve() {
    SetKinematic(true);
    for (EnemyBone* bone : LiveBones(_allBones))
        bone->ToggleCollider(false);
    BreakProtection();
    BreakShards(true);
    _animator->SetSpeed(0);
    if (auto* fx = _dissolveFX.TryGet())
        fx->Play();
}

void EnemyBody::Crumble() {
    BreakShardsAndProtection(true);
    if (_crumbleFXPrefab) {
        auto& crumble = foundation::PoolingExt::Pool<ICrumbleFX>(*_crumbleFXPrefab);
        crumble.TakeTheForm(*this);
    }
    // Has to follow TakeTheForm, which copies from this body. Without a crumble prefab the enemy
    // simply disappears once its pieces have broken.
    _self->Owner().SetActive(false);
}

// Companions ----------------------------------------------------------------------------------------------------

void EnemyDeathFXSpawner::Describe(engine::Fields& fields) {
    fields.Required("enemy", _enemy);
    fields.Required("pivot", _pivot);
    fields.Optional("offset", _offset);
    fields.Optional("fxPrefab", _fxPrefab);
    fields.Optional("sound", _sound);
}

void EnemyDeathFXSpawner::OnCreate() {
    _enemy->Died.Subscribe(this, [this](const engine::Ref<Enemy>&) { OnDied(); });
}

void EnemyDeathFXSpawner::OnDied() {
    engine::SceneObject& pivot = *_pivot;
    // The offset follows the pivot's own axes, not the world's: (0, 1, 0) lies one unit along the
    // pivot's up direction, which is sideways when the enemy has fallen over.
    const engine::Vec3 position =
        pivot.Position() + pivot.Right() * _offset.x + pivot.Up() * _offset.y + pivot.Forward() * _offset.z;
    if (_fxPrefab) {
        auto& effect = foundation::PoolingExt::Pool<foundation::IGenericPoolElement>(*_fxPrefab, position);
        effect.GameObject().SetRotation(pivot.Rotation());
        // Playing is optional for a pooled effect: the pointer cast yields null for one without
        // IPlayableFX, which is then just placed.
        if (auto* playable = dynamic_cast<IPlayableFX*>(&effect))
            playable->Play();
    }
    if (_sound)
        foundation::AudioEventExt::PoolPlay(_sound.TryGet(), position);
}

void EnemyFrozenModel::Describe(engine::Fields& fields) {
    fields.Optional("hips", _hips);
    fields.Optional("hipsRoot", _hipsRoot);
}

void EnemyFrozenModel::CollectDepthFirst(engine::SceneObject& node, std::vector<engine::SceneObject*>& out) {
    // A parent is listed before its children, and each child's whole branch before the next child.
    // Hips with a spine and a leg give hips, spine, everything under the spine, then the leg.
    out.push_back(&node);
    for (engine::SceneObject* child : node.Children())
        CollectDepthFirst(*child, out);
}

void EnemyFrozenModel::TakeTheForm(engine::SceneObject& targetHips) {
    _trmBuffer.clear();
    CollectDepthFirst(targetHips, _trmBuffer);
    // Only the number of bones is compared, not their names. _hips therefore has to be listed in
    // the same depth-first order as the enemy's rig, or poses end up on the wrong bones without an
    // error.
    if (_trmBuffer.size() != _hips.size())
        throw std::runtime_error("Error on pose copying: Sceletons dont match!");
    for (size_t i = 0; i < _hips.size(); ++i) {
        // Parents come first, which matters because moving a parent carries its children along;
        // each child is then set to its own world pose. In the reverse order a parent would drag
        // finished children away.
        if (auto* statue = _hips[i].TryGet())
            statue->SetPositionAndRotation(_trmBuffer[i]->Position(), _trmBuffer[i]->Rotation());
    }
}

void EnemyFrozenModel::Commission() {
    // A statue taken while a cleanup runs is already back in its pool: it must not stand up.
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
}

void EnemyFrozenModel::Decommission() {
    // A statue that is already back in its pool stops here, so a repeated call does nothing.
    if (!BeginDecommission())
        return;
    Owner().SetActive(false);
    FinishDecommission();
}

void BoneDistanceFixer::Describe(engine::Fields& fields) {
    fields.Optional("tolerance", _tolerance);
}

void BoneDistanceFixer::OnCreate() {
    // Assumes the bone is at its rest position when created. A rest distance of 0.30 with a
    // tolerance of 0.05 gives a limit of 0.35 from the parent.
    _maxDistance = glm::length(Owner().LocalPosition()) + _tolerance;
    _maxSqrDistance = _maxDistance * _maxDistance;
}

void BoneDistanceFixer::OnUpdate() {
    const engine::Vec3 local = Owner().LocalPosition();
    // Compares squares to spare a root on each update. A bone past the limit keeps its direction
    // but returns to the rest distance, not to the limit: with the numbers above, 0.40 becomes
    // 0.30, which leaves the full tolerance before the next correction. A bone closer than its
    // rest distance is left alone.
    if (glm::dot(local, local) > _maxSqrDistance)
        Owner().SetLocalPosition(engine::math::Normalized(local) * (_maxDistance - _tolerance));
}

}  // namespace world
