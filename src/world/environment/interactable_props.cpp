/*
 * Runs four props that act once their health pool is empty: a barrel that explodes, a fan, a
 * flamethrower and a hydrant. The barrel does its work in one go, while the others set a timer,
 * register with the update system and deal damage scaled by the step's length. Barrel and fan take
 * their targets from the stop; flamethrower and hydrant find theirs with physics casts. The first
 * three use a set of health pools so that a target with several damageable parts is not hit once
 * per part. The hydrant hands its visuals to a separate break animation with its own timer.
 */
#include "world/environment/interactable_props.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "foundation/util/referencing_utility.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace world {

using engine::Ref;
using engine::Vec3;
using foundation::IDamagable;
using foundation::UpdateSystem;

namespace {

// Damageables that share a health pool give the same handle, which is what lets the hit sets treat
// them as one target.
engine::ObjectHandle PoolOf(const IDamagable& target) {
    return target.HealthTarget().Handle();
}

/// Adds the target's pool to the set; false when it was there already.
bool FirstHitOf(HitPools& hit, const IDamagable& target) {
    return hit.insert(PoolOf(target)).second;
}

// Goes through the pool, not the damageable itself, so a part whose pool is an enemy also leads to
// that enemy. Gives null for any other pool or one that is gone.
Enemy* EnemyOf(const IDamagable& target) {
    Ref<foundation::IHealth> pool = target.HealthTarget();
    return dynamic_cast<Enemy*>(pool.TryGet());
}

void PlayAt(const Ref<foundation::AudioEvent>& sound, const Vec3& position) {
    if (foundation::AudioEvent* event = sound.TryGet())
        foundation::AudioEventExt::PoolPlay(event, position);
}

void PlayEffect(const Ref<engine::Template>& effect, const Vec3& position) {
    if (const engine::Template* source = effect.TryGet())
        foundation::PoolingExt::Pool<ParticleFX>(*source, position).Play();
}

/// Lets a playing idle sound fade out and go back to its pool.
void ReleaseSound(Ref<foundation::AudioObject>& sound) {
    // A sound that has already gone back to its pool is not sent there again. The reference is
    // dropped either way, so this prop cannot later fade an object that is playing for someone
    // else.
    if (foundation::AudioObject* playing = sound.TryGet(); playing && playing->IsCommissioned())
        playing->DelayedDecommission();
    sound.Reset();
}

}  // namespace

// ExplosiveBarrel ----------------------------------------------------------------------------------------------

void ExplosiveBarrel::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("element", _element);
    fields.Optional("damage", _damage);
    fields.Optional("condition", _condition);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("explosionFX", _explosionFX);
    fields.Optional("groundFX", _groundFX);
    _groundLayers.Describe(fields, "groundLayers", false);
    fields.Optional("maxFXDistance", _maxFXDisatnce);
    fields.Optional("groundFXRadius", _groundFXRadius);
    fields.Optional("raysCount", _raysCount);
    fields.Optional("raycastPoint", _raycastPoint);
    fields.Required("model", _model);
    fields.Optional("explosionSound", _explosionSound);
    fields.Optional("piecesBlastImpulse", _piecesBlastImpulse);
    // Without the point SpawnGroundFX returns silently, so content that sets the effect alone is
    // reported here.
    fields.Check(_groundFX.IsAlive() == false || _raycastPoint.IsAlive(), "a ground effect needs a raycastPoint");
}

void ExplosiveBarrel::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    if (BreakableModel* model = _model.TryGet())
        model->ResetToInitialState();
}

// Points evenly spaced on a flat circle, each made by turning the last one about the vertical
// axis. Four points at radius 1 are (0,0,1), (-1,0,0), (0,0,-1) and (1,0,0). A count of zero gives
// an empty list, and the max keeps the angle's division valid.
std::vector<Vec3> ExplosiveBarrel::GroundRayOffsets(int count, float radius) {
    std::vector<Vec3> offsets;
    const float angle = 2 * static_cast<float>(M_PI) / static_cast<float>(std::max(count, 1));
    const float c = std::cos(angle), s = std::sin(angle);
    Vec3 v(0, 0, radius);
    for (int i = 0; i < count; ++i) {
        offsets.push_back(v);
        v = Vec3(v.x * c - v.z * s, 0, v.z * c + v.x * s);
    }
    return offsets;
}

void ExplosiveBarrel::Activate() {
    // Taken first, because ThrowPieces and IsTooFar both measure from it.
    _selfPos = Owner().Position();
    PlayEffect(_explosionFX, _selfPos);
    if (_groundFX)
        SpawnGroundFX();
    PlayAt(_explosionSound, _selfPos);
    if (BreakableModel* model = _model.TryGet()) {
        // Break has to come before the throw: until then the pieces are inactive and still
        // attached to the model.
        model->Break();
        ThrowPieces(*model);
    }

    _damagedTargets.clear();
    StopDamagables(_targets);
    for (const Ref<IDamagable>& reference : _targets) {
        IDamagable* target = reference.TryGet();
        // The pool is recorded only after a target passes every test. A part that is too far away
        // or inactive therefore does not use up the hit, and a nearer part with the same pool can
        // still take it.
        if (!target || _damagedTargets.contains(PoolOf(*target)) || IsTooFar(*target) || !target->IsActive())
            continue;
        _damagedTargets.insert(PoolOf(*target));
        target->TakeDamage(_damage, _element);
        target->ApplyCondition(_condition);
        if (Enemy* enemy = EnemyOf(*target)) {
            // Not normalised: a robot farther off is thrown harder, which reads well at the edge of the blast.
            EnemyBone& spine = enemy->Body().MiddleSpine();
            spine.HitMuscle((spine.Position() - Owner().Position()) * _puppetPushForce);
        }
    }
}

void ExplosiveBarrel::ThrowPieces(BreakableModel& model) const {
    // A blast that leaves its staves standing where the barrel stood does not read as one: they fly out and up,
    // tumbling.
    if (_piecesBlastImpulse <= 0)
        return;
    for (const ShardData& shard : model.Shards()) {
        engine::Rigidbody* body = shard.PieceBody.TryGet();
        if (!body)
            continue;
        Vec3 out = body->WorldCenterOfMass() - _selfPos;
        out.y = 0;
        // The outward part has length 1 before the lift is added, so every piece flung sideways
        // climbs at the same angle of about 50 degrees, however near the centre it began. A piece
        // thrown along x gets (1, 1.2, 0), normalised to about (0.64, 0.77, 0).
        const Vec3 direction = engine::math::Normalized(engine::math::Normalized(out) + Vec3(0, 1.2f, 0));
        body->AddForce(direction * _piecesBlastImpulse, engine::ForceMode::Impulse);
        // The cross product gives a horizontal axis at right angles to the flight, so the piece
        // tumbles end over end instead of spinning like a top.
        body->AddTorque(glm::cross(engine::math::kUp, direction) * _piecesBlastImpulse * 0.3f,
                        engine::ForceMode::Impulse);
    }
}

bool ExplosiveBarrel::IsTooFar(const IDamagable& target) const {
    const auto* component = dynamic_cast<const engine::Component*>(&target);
    // A target that is not a component has no position to measure and counts as within reach.
    if (!component)
        return false;
    return glm::distance(component->Owner().Position(), _selfPos) > _maxDistance;
}

void ExplosiveBarrel::SpawnGroundFX() {
    engine::SceneObject* point = _raycastPoint.TryGet();
    if (!point)
        return;
    const Vec3 origin = point->Position();
    const Vec3 down(0, -1, 0);
    // The rays reach half a unit beyond the configured distance.
    const float length = _maxFXDisatnce + 0.5f;
    const uint32_t mask = _groundLayers.Mask(*this);
    engine::RaycastHit hit;
    // The centre ray decides whether there is an effect at all: with no ground straight below the
    // point, the ring is not tried.
    if (!engine::Physics::Raycast(origin, down, hit, length, mask))
        return;
    if (_raysCount < 2) {
        PlayEffect(_groundFX, hit.point);
        return;
    }
    Vec3 sum(0);
    int hits = 0;
    // The effect goes to the mean of the ring's hits, which evens out uneven ground: heights of 0,
    // 0 and 0.3 give 0.1. Rays that miss add neither to the sum nor to the count.
    for (const Vec3& offset : GroundRayOffsets(_raysCount, _groundFXRadius)) {
        if (engine::Physics::Raycast(origin + offset, down, hit, length, mask)) {
            sum += hit.point;
            ++hits;
        }
    }
    // All ring rays can miss even though the centre ray hit, and the mean would then divide by
    // zero.
    if (hits > 0)
        PlayEffect(_groundFX, sum / static_cast<float>(hits));
}

// Fan ----------------------------------------------------------------------------------------------------------

void Fan::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("duration", _duration);
    fields.Optional("element", _element);
    fields.Optional("damage", _damage);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("torque", _torque);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("puppetFlyForce", _puppetFlyForce);
    fields.Optional("angleForSidePush", _angleForSidePush);
    fields.Optional("angleForForwardPush", _angleForForwardPush);
    fields.Optional("rotator", _rotator);
    fields.Optional("gust", _gust);
    fields.Optional("startSound", _startSound);
    fields.Optional("idleSound", _idleSound);
    fields.Optional("idleSoundDelay", _idleSoundDelay);
    fields.Check(_duration > 0, "duration must be positive");
}

void Fan::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    // A fan that is still registered finds the empty timer at its next fixed step and unregisters
    // itself.
    _timer = 0;
    ToggleFanRotation(false);
}

void Fan::ToggleFanRotation(bool state) {
    if (foundation::Rotator* rotator = _rotator.TryGet())
        rotator->SetEnabled(state);
    // The wind is seen only while the blades turn: a still fan blows nothing.
    if (engine::SceneObject* gust = _gust.TryGet())
        gust->SetActive(state);
}

void Fan::Activate() {
    _timer = _duration;
    // The wind is fixed at this moment for the whole run; turning the fan later does not turn
    // these vectors.
    const Vec3 forward = Owner().Forward();
    _mainDirection = forward;
    _forceVector = forward * _pushForce;
    // A plain body spins about the axis across the wind: x and z trade places.
    _torqueVector = Vec3(forward.z, forward.y, forward.x) * _torque;
    _puppetFlyVector = engine::math::kUp * _puppetFlyForce;
    ToggleFanRotation(true);
    // Kept so that OnDisable can cancel the routine while it is still waiting to start the idle
    // sound.
    _soundRoutine = StartRoutine(PlaySounds());
    UpdateSystem::StartFixedUpdate(*this);
}

engine::Routine Fan::PlaySounds() {
    PlayAt(_startSound, Owner().Position());
    co_await engine::Seconds(_idleSoundDelay);
    if (foundation::AudioEvent* idle = _idleSound.TryGet())
        _idleSoundObject = Ref<foundation::AudioObject>(foundation::AudioEventExt::PoolPlay(idle, Owner()));
}

void Fan::OnSystemFixedUpdate(float deltaTime) {
    // Tested before the step is taken off, so the last step still blows in full: with 0.03 left
    // and steps of 0.02, two more steps act and the third one stops the fan.
    if (_timer <= 0) {
        UpdateSystem::StopFixedUpdate(*this);
        ToggleFanRotation(false);
        return;
    }
    _timer -= deltaTime;
    _damagedTargets.clear();
    StopDamagables(_targets);
    for (const Ref<IDamagable>& reference : _targets) {
        IDamagable* target = reference.TryGet();
        // FirstHitOf stands last because it also records the pool; an inactive part must not claim
        // it ahead of an active one.
        if (!target || !target->IsActive() || !FirstHitOf(_damagedTargets, *target))
            continue;
        // The damage is a rate per second: 10 at a step of 0.02 takes 0.2.
        target->TakeDamage(_damage * deltaTime, _element);
        if (Enemy* enemy = EnemyOf(*target)) {
            PushEnemy(*enemy);
            continue;
        }
        // The pool is looked up after the damage, which may just have emptied it; a target that is
        // dead by now is not pushed.
        Ref<foundation::IHealth> pool = target->HealthTarget();
        foundation::IHealth* health = pool.TryGet();
        if (!health || !health->IsAlive())
            continue;
        if (auto* body = health->Root().GetComponentInChildren<engine::Rigidbody>()) {
            body->AddForce(_forceVector);
            body->AddTorque(_torqueVector);
        }
    }
}

// Chooses the push from the signed angle between the wind and the target. With limits of 60 for
// the side and 20 for forward, a target at 70 is pushed to the fan's right, one at -70 to its
// left, one at 40 straight along the wind, and one at 10 directly away from the fan. The side test
// must come first, since a wide angle would pass the forward test as well.
Vec3 Fan::PushDirection(const Vec3& toTarget) const {
    const float angle = engine::math::SignedAngle(_mainDirection, toTarget, engine::math::kUp);
    if (angle > _angleForSidePush)
        return Owner().Right();
    if (angle < -_angleForSidePush)
        return -Owner().Right();
    if (std::abs(angle) > _angleForForwardPush)
        return _mainDirection;
    return toTarget;
}

void Fan::PushEnemy(Enemy& enemy) {
    EnemyBody& body = enemy.Body();
    const Vec3 spine = body.MiddleSpine().Position();
    const Vec3 offset = spine - Owner().Position();
    // Height is left out so that the push is level; the lift comes from _puppetFlyVector alone.
    const Vec3 direction = PushDirection(SafeDirection(Vec3(offset.x, 0, offset.z)));
    const Vec3 force = direction * _puppetPushForce + _puppetFlyVector;
    for (const Ref<EnemyBone>& reference : body.AllBones()) {
        EnemyBone* bone = reference.TryGet();
        // Only bones lower than the middle of the spine are pushed, each with the full force, so
        // the robot is swept from below. The spine bone itself fails this test.
        if (bone && bone->Position().y < spine.y)
            bone->HitMuscle(force, bone->Position(), _element);
    }
}

void Fan::OnDisable() {
    UpdateSystem::StopFixedUpdate(*this);
    // Stopped before the sound is released; a routine left waiting could start the idle sound
    // afterwards, with nothing here left to release it.
    StopRoutine(_soundRoutine);
    ReleaseSound(_idleSoundObject);
}

// Flamethrower -------------------------------------------------------------------------------------------------

void Flamethrower::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("damage", _damage);
    fields.Optional("condition", _condition);
    fields.Optional("duration", _duration);
    fields.Optional("interval", _interval);
    fields.Optional("sound", _sound);
    fields.Required("detectors", _detectors);
    fields.Optional("fxObjects", _fxObjects);
    fields.Check(_duration > 0 && _interval > 0, "duration and interval must be positive");
}

void Flamethrower::OnCreate() {
    InteractableObject::ResetToInitialState();
    // The flames begin hidden, whatever state the content left them in.
    ToggleFX(false);
}

void Flamethrower::OnDisable() {
    ToggleFX(false);
    // This is what ends the cycle of fire and pause: OnSystemUpdate never unregisters itself.
    UpdateSystem::StopUpdate(*this);
}

void Flamethrower::ToggleFX(bool state) {
    for (const Ref<engine::SceneObject>& object : _fxObjects) {
        if (engine::SceneObject* fx = object.TryGet())
            fx->SetActive(state);
    }
}

void Flamethrower::Activate() {
    // Has to be set before CheckSound, which reads it to choose between starting and pausing the
    // sound.
    _throwFire = true;
    _timer = _duration;
    ToggleFX(true);
    CheckSound();
    UpdateSystem::StartUpdate(*this);
}

void Flamethrower::CheckSound() {
    foundation::LoopSoundPlayer* sound = _sound.TryGet();
    if (!sound)
        return;
    if (_throwFire)
        sound->Restart(1);
    else
        sound->SmoothPause();
}

void Flamethrower::OnSystemUpdate(float deltaTime) {
    if (_throwFire) {
        for (const Ref<foundation::CastDetector>& reference : _detectors) {
            foundation::CastDetector* detector = reference.TryGet();
            if (!detector)
                continue;
            // Cleared for each detector, so a target caught by two of them is burnt by both, while
            // several colliders of one target within a single detector count once.
            _damagedTargets.clear();
            // Only the first count entries belong to this cast; the rest of the buffer may hold
            // older hits.
            const int32_t count = detector->Detect(_buffer);
            for (int32_t i = 0; i < count; ++i)
                OnHit(_buffer[static_cast<size_t>(i)], deltaTime);
        }
    }
    _timer -= deltaTime;
    if (_timer > 0)
        return;
    // The flames stay on show through the pauses; only the sound follows the cycle.
    _throwFire = !_throwFire;
    // Each phase starts with a full timer, and any overshoot of the last one is dropped. With a
    // duration of 3 and an interval of 2, the flames burn for 3 seconds, rest for 2 and begin
    // again.
    _timer = _throwFire ? _duration : _interval;
    CheckSound();
}

void Flamethrower::OnHit(const engine::RaycastHit& hit, float deltaTime) {
    engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return;
    auto* target = foundation::ReferencingUtility::GetPhysRef<IDamagable>(*collider);
    if (!target || !FirstHitOf(_damagedTargets, *target))
        return;
    // No element is passed, so a target's elemental multipliers play no part; the burning effect
    // comes from the condition, applied again at each update that hits.
    target->TakeDamage(_damage * deltaTime);
    target->ApplyCondition(_condition);
}

// GidrantBreakAnimation ----------------------------------------------------------------------------------------

void GidrantBreakAnimation::Describe(engine::Fields& fields) {
    fields.Optional("shards", _shards);
    fields.Optional("gayserVFX", _gayserVFX);
    fields.Optional("leftRay", _leftRay);
    fields.Optional("rightRay", _rightRay);
    fields.Optional("linesWidth", _linesWidth);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Optional("breakForce", _breakForce);
    fields.Optional("scale", _scale);
    fields.Optional("scaleDuration", _scaleDuration);
    fields.Optional("scaleTrm", _scaleTrm);
    fields.Optional("sound", _sound);
}

void GidrantBreakAnimation::OnCreate() {
    ResetToInitialState();
}

void GidrantBreakAnimation::TakeStartPlaces() {
    // Taken on the first reset, whoever calls it: the hydrant above resets this animation before the animation
    // itself is created, and a place taken after that reset would be wherever the reset had put the piece.
    if (_startPlacesTaken)
        return;
    _startPlacesTaken = true;
    for (ShardData& shard : _shards) {
        engine::SceneObject* piece = shard.PieceObject.TryGet();
        // A piece with a parent given in content keeps its given place.
        if (!piece || shard.StartParent)
            continue;
        shard.StartParent = Ref<engine::SceneObject>(piece->Parent());
        shard.StartPosition = piece->LocalPosition();
        shard.StartRotation = piece->LocalRotation();
    }
}

void GidrantBreakAnimation::OnDisable() {
    UpdateSystem::StopUpdate(*this);
    UpdateSystem::StopSecondUpdate(*this);
}

void GidrantBreakAnimation::SetLinesWidth(float width) {
    for (const Ref<engine::LineRenderer>& reference : {_leftRay, _rightRay}) {
        if (engine::LineRenderer* line = reference.TryGet())
            line->width = width;
    }
}

// Puts the pieces back under their parents and freezes them there. Unlike ShardData::Restore it
// leaves them active, so they are not hidden while the hydrant is whole. It can run more than
// once, as both the hydrant's reset and this component's own creation call it.
void GidrantBreakAnimation::ResetToInitialState() {
    TakeStartPlaces();
    for (const ShardData& shard : _shards) {
        engine::SceneObject* piece = shard.PieceObject.TryGet();
        if (!piece)
            continue;
        piece->SetParent(shard.StartParent.TryGet(), false);
        piece->SetLocalPose(shard.StartPosition, shard.StartRotation);
        if (engine::Rigidbody* body = shard.PieceBody.TryGet())
            body->SetKinematic(true);
    }
    if (engine::AudioSource* sound = _sound.TryGet())
        sound->Stop();
    if (engine::SceneObject* geyser = _gayserVFX.TryGet())
        geyser->SetActive(false);
    // The ending narrows the rays almost to nothing, so the next run needs their full width back.
    SetLinesWidth(_linesWidth);
    UpdateSystem::StopUpdate(*this);
    UpdateSystem::StopSecondUpdate(*this);
}

void GidrantBreakAnimation::Play(float duration) {
    // The timer is set before the updates start, because the first of them already counts it down.
    // The hydrant keeps the same order through SetTimer.
    _timer = duration;
    StartAnimation();
    PushShards();
}

void GidrantBreakAnimation::StartAnimation() {
    if (engine::SceneObject* target = _scaleTrm.TryGet()) {
        const Vec3 start = target->LocalScale();
        const float half = _scaleDuration / 2;
        engine::Sequence squash = engine::Tweens::CreateSequence(target);
        // Only the height changes, over half the time each way: with a duration of 0.4, the target
        // takes 0.2 to reach _scale and 0.2 to return to the size it had.
        squash.Append(engine::Tweens::Scale(*target, Vec3(start.x, _scale, start.z), half));
        squash.Append(engine::Tweens::Scale(*target, start, half));
    }
    if (engine::SceneObject* geyser = _gayserVFX.TryGet())
        geyser->SetActive(true);
    if (engine::AudioSource* sound = _sound.TryGet())
        sound->Play();
    UpdateSystem::StartUpdate(*this);
}

void GidrantBreakAnimation::PushShards() {
    const Vec3 centre = Owner().Position();
    for (const ShardData& shard : _shards) {
        engine::SceneObject* piece = shard.PieceObject.TryGet();
        if (!piece)
            continue;
        // Detached first, so that a piece does not go on turning with a parent that the updates
        // rotate.
        piece->SetParent(nullptr, true);
        if (engine::Rigidbody* body = shard.PieceBody.TryGet()) {
            // A kinematic body ignores forces, so it has to be released before the push.
            body->SetKinematic(false);
            body->AddForce(SafeDirection(body->WorldCenterOfMass() - centre) * _breakForce);
        }
    }
}

void GidrantBreakAnimation::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0) {
        Owner().SetEulerAngles(Owner().EulerAngles() + _rotationSpeed * deltaTime);
        return;
    }
    if (engine::AudioSource* sound = _sound.TryGet())
        sound->Stop();
    // Hands over from the first update to the second one: the steady spin ends and a closing phase
    // of length 1 begins, timed from the clock.
    UpdateSystem::StopUpdate(*this);
    _endingDuration = 1;
    _currentRotationSpeed = _rotationSpeed;
    _endingStart = UpdateSystem::TimeTotal;
    UpdateSystem::StartSecondUpdate(*this);
}

void GidrantBreakAnimation::OnSystemSecondUpdate(float deltaTime) {
    // Checked before the progress is worked out, so the last call only hides the geyser and
    // unregisters.
    if (UpdateSystem::TimeTotal >= _endingStart + _endingDuration) {
        if (engine::SceneObject* geyser = _gayserVFX.TryGet())
            geyser->SetActive(false);
        UpdateSystem::StopSecondUpdate(*this);
        return;
    }
    const float e = engine::math::Clamp01((UpdateSystem::TimeTotal - _endingStart) / _endingDuration);
    // Progress runs from 0 to 1, so a quarter of the way through the rays are at 75% of their
    // width.
    SetLinesWidth(_linesWidth * (1 - e));
    Owner().SetEulerAngles(Owner().EulerAngles() + _currentRotationSpeed * deltaTime);
    // Only the turn about y slows down, and the new speed counts from the next update; x and z
    // keep their full speed to the end.
    _currentRotationSpeed.y = _rotationSpeed.y * (1 - e);
}

// Gidrant ------------------------------------------------------------------------------------------------------

void Gidrant::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    _layers.Describe(fields, "layers", false);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("element", _element);
    fields.Optional("damagePerSecond", _damagePerSecond);
    fields.Optional("condition", _condition);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("duration", _duration);
    fields.Required("rayOrigin1", _rayOrigin1);
    fields.Required("rayOrigin2", _rayOrigin2);
    fields.Required("breakAnimation", _breakAnimation);
}

void Gidrant::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    // The animation may not have been created yet when the hydrant's own creation gets here, so it
    // records its pieces' places on whichever reset comes first.
    if (GidrantBreakAnimation* animation = _breakAnimation.TryGet())
        animation->ResetToInitialState();
    UpdateSystem::StopUpdate(*this);
}

void Gidrant::OnDisable() {
    UpdateSystem::StopUpdate(*this);
}

void Gidrant::Activate() {
    _timer = _duration;
    if (GidrantBreakAnimation* animation = _breakAnimation.TryGet()) {
        // The animation counts the same duration on its own timer, and its closing phase then goes
        // on after the water has stopped doing damage.
        animation->SetTimer(_duration);
        animation->StartAnimation();
        animation->PushShards();
    }
    UpdateSystem::StartUpdate(*this);
}

void Gidrant::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    // Tested after the step is taken off, so the update that empties the timer does no damage: a
    // duration of 1 in steps of 0.25 gives three updates of water.
    if (_timer <= 0) {
        UpdateSystem::StopUpdate(*this);
        return;
    }
    DoLogic(deltaTime);
}

// The two rays are independent and share no hit set, so a target standing in both takes damage
// from each.
void Gidrant::DoLogic(float deltaTime) {
    if (engine::SceneObject* origin = _rayOrigin1.TryGet())
        WaterRay(*origin, deltaTime);
    if (engine::SceneObject* origin = _rayOrigin2.TryGet())
        WaterRay(*origin, deltaTime);
}

void Gidrant::WaterRay(const engine::SceneObject& origin, float deltaTime) {
    engine::RaycastHit hit;
    const Vec3 forward = origin.Forward();
    // Only the nearest collider on the chosen layers is hit, so whatever stands in front shields
    // what is behind it.
    if (!engine::Physics::Raycast(origin.Position(), forward, hit, _maxDistance, _layers.Mask(*this)))
        return;
    engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return;
    if (auto* target = foundation::ReferencingUtility::GetPhysRef<IDamagable>(*collider)) {
        target->TakeDamage(_damagePerSecond * deltaTime, _element);
        target->ApplyCondition(_condition);
    }
    // A bone is pushed through its muscle and never as a plain body, even when the puppet force is
    // zero; the other branch is for loose objects.
    if (auto* bone = collider->Owner().GetComponent<EnemyBone>()) {
        if (_puppetPushForce != 0)
            bone->HitMuscle(forward * _puppetPushForce, hit.point, _element);
    } else if (engine::Rigidbody* body = hit.rigidbody.TryGet()) {
        // Applied at the point of impact, so a hit away from the centre of mass turns the body as
        // well as pushing it.
        body->AddForceAtPosition(forward * _pushForce, hit.point);
    }
}

}  // namespace world
