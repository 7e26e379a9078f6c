/*
 * Runs the stop props that act on enemies or the player once activated. They share the base prop's
 * steps: Describe reads the fields, a reset or disable puts the prop back to waiting, and Activate
 * starts the effect. The tower and the black hole take their targets from StopEnemies and follow
 * them through UpdateSystem until a timer or an empty list ends the work. The others switch on an
 * animator or physics bodies and act later, from contacts, animation events or delayed routines.
 * Since props are pooled, whatever Activate starts needs a matching step that ends it.
 */
#include "world/environment/hazard_props.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/contact.h"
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
using foundation::UpdateSystem;

namespace {

// The sound may have gone back to its pool by itself, so only one still commissioned is told to
// end. The reference is emptied either way, which makes a second call do nothing.
void ReleaseSound(Ref<foundation::AudioObject>& sound) {
    if (foundation::AudioObject* playing = sound.TryGet(); playing && playing->IsCommissioned())
        playing->DelayedDecommission();
    sound.Reset();
}

// Plays at a fixed point, unlike the looping sounds below that are given the owner object. A
// missing event is allowed and gives nullptr.
foundation::AudioObject* PlayAt(const Ref<foundation::AudioEvent>& sound, const Vec3& position) {
    if (foundation::AudioEvent* event = sound.TryGet())
        return foundation::AudioEventExt::PoolPlay(event, position);
    return nullptr;
}

}  // namespace

// ElectricityTower ---------------------------------------------------------------------------------------------

ElectricityTower::ElectricityTower() {
    // Defaults for a prop whose data has no "condition". The duration also sets how long the beams
    // stay, through `_timer`.
    _condition.Duration = 3;
    _condition.DamagePerSecond = 15;
    _condition.IsImmobilizing = true;
}

void ElectricityTower::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("condition", _condition);
    fields.Required("rayOrigin", _rayOrigin);
    fields.Required("beamPrefab", _beamPrefab);
    fields.Optional("availablityFX", _availablityFX);
    fields.Optional("sound", _sound);
}

void ElectricityTower::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    if (engine::SceneObject* fx = _availablityFX.TryGet())
        fx->SetActive(true);
    StopZapping();
}

// Ends the effect both when the timer runs out and on a reset. Beams and enemies are cleared
// together because they are paired by index.
void ElectricityTower::StopZapping() {
    UpdateSystem::StopUpdate(*this);
    for (PoolLease<BeamFX>& beam : _beams)
        beam.Return();
    _beams.clear();
    _targetEnemies.clear();
    if (engine::AudioSource* sound = _sound.TryGet())
        sound->Stop();
}

void ElectricityTower::Activate() {
    IInteractableTargetPoint* point = TargetPoint().TryGet();
    // With no enemies at the stop nothing starts, and the availability effect stays on.
    if (!point || !point->HasEnemies())
        return;
    if (engine::SceneObject* fx = _availablityFX.TryGet())
        fx->SetActive(false);
    _timer = _condition.Duration;
    if (engine::AudioSource* sound = _sound.TryGet())
        sound->Play();
    StopEnemies(_targetEnemies);
    // Pruning comes before the beams are made, so that beam i and enemy i belong together and each
    // entry can be dereferenced below.
    std::erase_if(_targetEnemies, [](const Ref<Enemy>& enemy) { return !enemy || !enemy->IsActive(); });
    const Vec3 origin = _rayOrigin->Position();
    for (size_t i = 0; i < _targetEnemies.size(); ++i) {
        BeamFX& beam = foundation::PoolingExt::Pool<BeamFX>(*_beamPrefab);
        beam.SetStart(origin);
        beam.SetEnd(_targetEnemies[i]->Body().MiddleSpine().Position());
        _beams.emplace_back(beam);
    }
    for (const Ref<Enemy>& enemy : _targetEnemies) {
        // Asked again because applying the condition to one enemy may have consequences for the
        // next.
        if (enemy->IsActive())
            enemy->ApplyCondition(_condition);
    }
    UpdateSystem::StartUpdate(*this);
}

void ElectricityTower::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    // With a duration of 3 and updates of 0.5, the sixth update brings the timer to 0 and ends the
    // effect.
    if (_timer <= 0) {
        StopZapping();
        return;
    }
    // A robot destroyed meanwhile, or a beam a cleanup took back, is skipped: the other beams keep following.
    for (size_t i = 0; i < _beams.size() && i < _targetEnemies.size(); ++i) {
        BeamFX* beam = _beams[i].Get();
        Enemy* enemy = _targetEnemies[i].TryGet();
        if (beam && enemy)
            beam->SetEnd(enemy->Body().MiddleSpine().Position());
    }
}

// InteractableBlackHole ----------------------------------------------------------------------------------------

void InteractableBlackHole::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Required("scaleTarget", _scaleTarget);
    fields.Optional("startScale", _startScale);
    fields.Optional("maxScale", _maxScale);
    fields.Required("pullPivot", _pullPivot);
    fields.Optional("pullSpeed", _pullSpeed);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Optional("killDistance", _killDistance);
    fields.Optional("startParticles", _startParticels);
    fields.Optional("startSound", _startSound);
    fields.Optional("idleSound", _idleSound);
    fields.Optional("idleSoundDelay", _idleSoundDelay);
    // At zero speed a robot would never get nearer to the pivot, so the pull would never finish
    // and the fixed update would keep running.
    fields.Check(_pullSpeed > 0, "pullSpeed must be positive");
}

void InteractableBlackHole::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    if (engine::ParticleSystem* particles = _startParticels.TryGet())
        particles->Owner().SetActive(false);
    if (engine::SceneObject* target = _scaleTarget.TryGet())
        target->SetLocalScale(Vec3(_startScale));
    // The pull ends before the held robots are released, so no later step moves them again.
    UpdateSystem::StopFixedUpdate(*this);
    // Robots still on their way in would stay stunned and weightless, and their stop could never be passed.
    for (const Ref<Enemy>& held : _targetEnemies) {
        if (Enemy* enemy = held.TryGet())
            LetGo(*enemy);
    }
    _targetEnemies.clear();
}

// The base takes the hit first, so the scale follows the health that is left. With a start scale
// of 1, a maximum of 3 and 25 of 100 health left, `grown` is 0.75 and the scale becomes 1 + 0.75 *
// 2 = 2.5.
void InteractableBlackHole::TakeDamage(float damage) {
    InteractableObject::TakeDamage(damage);
    const float grown = 1 - _currentHealth / _maxHealth;
    if (engine::SceneObject* target = _scaleTarget.TryGet())
        target->SetLocalScale(Vec3(_startScale + grown * (_maxScale - _startScale)));
}

void InteractableBlackHole::Activate() {
    StopEnemies(_targetEnemies);
    // Robots already held by a black hole are left out, so two holes never pull the same one.
    std::erase_if(_targetEnemies, [](const Ref<Enemy>& enemy) {
        return !enemy || !enemy->IsAlive() || !enemy->IsActive() || enemy->IsInBlackHole();
    });
    for (const Ref<Enemy>& enemy : _targetEnemies) {
        // LetGo reverses these four changes; a change added here needs its counterpart there.
        enemy->SetInBlackHole(true);
        enemy->Stun();
        enemy->Body().ToggleGravity(false);
        enemy->Body().SetTrigger(true);
    }
    if (engine::ParticleSystem* particles = _startParticels.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    // Kept so that OnDisable can stop the routine while it is still waiting for the idle sound.
    _soundRoutine = StartRoutine(PlaySounds());
    UpdateSystem::StartFixedUpdate(*this);
}

engine::Routine InteractableBlackHole::PlaySounds() {
    PlayAt(_startSound, Owner().Position());
    co_await engine::Seconds(_idleSoundDelay);
    if (foundation::AudioEvent* idle = _idleSound.TryGet())
        _idleSoundObject = Ref<foundation::AudioObject>(foundation::AudioEventExt::PoolPlay(idle, Owner()));
}

void InteractableBlackHole::OnSystemFixedUpdate(float deltaTime) {
    // Walked from the end because finished robots are erased on the way. A robot leaves the list
    // when it is gone or when Pull returns true.
    for (size_t i = _targetEnemies.size(); i-- > 0;) {
        Enemy* enemy = _targetEnemies[i].TryGet();
        if (!enemy || Pull(*enemy, deltaTime))
            _targetEnemies.erase(_targetEnemies.begin() + static_cast<ptrdiff_t>(i));
    }
    // This also ends the update on its first step when Activate found nobody to pull.
    if (_targetEnemies.empty())
        UpdateSystem::StopFixedUpdate(*this);
}

// Moves one robot a step nearer and returns true once it needs no more pulling, whether it died or
// was let go. The distance is tested before the move, so a robot that arrives in this step is
// dealt with in the next.
bool InteractableBlackHole::Pull(Enemy& enemy, float deltaTime) {
    const Vec3 pivot = _pullPivot->Position();
    EnemyBone& root = enemy.Body().RootBone();
    const Vec3 position = root.Position();
    if (glm::distance(position, pivot) <= _killDistance) {
        // The damage equals all the health the robot has left, yet it may survive, so its state is
        // asked afterwards rather than assumed.
        enemy.TakeDamage(enemy.CurrentHealth());
        // A robot that cannot be hurt now stays in the fight, or its stop could never be passed.
        if (enemy.IsAlive())
            LetGo(enemy);
        else
            enemy.Owner().SetActive(false);
        return true;
    }
    const Vec3 up = root.Up();
    // The up vector moves a limited step towards the offset to the pivot and is then normalised.
    // From (0, 1, 0) towards (3, -3, 0), a distance of 5, a step of 0.5 gives (0.3, 0.6, 0), which
    // becomes about (0.45, 0.89, 0).
    const Vec3 turned = SafeDirection(engine::math::MoveTowards(up, pivot - position, _rotationSpeed * deltaTime));
    // A zero vector has no direction to turn to, so the rotation is left alone for this step.
    if (turned != Vec3(0))
        root.SetRotation(engine::math::FromToRotation(up, turned) * root.Rotation());
    // The step is limited by speed and time: a speed of 5 over 0.02 seconds moves the root 0.1
    // units, and it stops at the pivot instead of passing it.
    root.SetPosition(engine::math::MoveTowards(position, pivot, _pullSpeed * deltaTime));
    return false;
}

// Returns a robot to normal physics and ends its stun. Used for a robot that survives the pivot
// and for those still on their way when the prop resets.
void InteractableBlackHole::LetGo(Enemy& enemy) {
    enemy.Body().SetTrigger(false);
    enemy.Body().ToggleGravity(true);
    enemy.SetInBlackHole(false);
    enemy.BreakStun();
}

void InteractableBlackHole::OnDisable() {
    UpdateSystem::StopFixedUpdate(*this);
    // Without this, a routine still in its delay could start the idle sound after the prop was
    // disabled.
    StopRoutine(_soundRoutine);
    ReleaseSound(_idleSoundObject);
}

// PatrolSaw ----------------------------------------------------------------------------------------------------

void PatrolSaw::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("damage", _damage);
    fields.Optional("damageInterval", _damageInterval);
    fields.Optional("enterPuppetPushForce", _enterPuppetPushForce);
    fields.Optional("stayPuppetPushForce", _stayPuppetPushForce);
    fields.Required("animator", _animator);
    fields.Optional("bodyCollider", _bodyCollider);
    fields.Optional("bloodFX", _bloodFX);
    fields.Optional("sound", _sound);
}

void PatrolSaw::OnCreate() {
    InteractableObject::ResetToInitialState();
    // The blade's pose has to be recorded before Idle runs, because Idle puts the blade back to
    // it.
    if (auto* blade = Owner().GetComponentInChildren<PatrolSawBlade>(true)) {
        _blade = engine::Ref<engine::SceneObject>(&blade->Owner());
        _bladeStartPosition = blade->Owner().LocalPosition();
        _bladeStartRotation = blade->Owner().LocalRotation();
    }
    Idle();
}

void PatrolSaw::OnDisable() {
    Idle();
}

// The waiting state, entered on creation and again on each disable. Activate swaps the two
// switches: the animator goes on and the body collider off.
void PatrolSaw::Idle() {
    if (engine::Collider* collider = _bodyCollider.TryGet())
        collider->SetEnabled(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetEnabled(false);
    // The patrol stops wherever it was; a saw taken from its pool again waits with its blade where it started.
    if (engine::SceneObject* blade = _blade.TryGet())
        blade->SetLocalPose(_bladeStartPosition, _bladeStartRotation);
    // Hit times from the last use must not hold back damage in the next one.
    _damageTimes.clear();
    ReleaseSound(_soundObject);
}

void PatrolSaw::Activate() {
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetEnabled(true);
    if (engine::Collider* collider = _bodyCollider.TryGet())
        collider->SetEnabled(false);
    if (foundation::AudioEvent* sound = _sound.TryGet())
        _soundObject = Ref<foundation::AudioObject>(foundation::AudioEventExt::PoolPlay(sound, Owner()));
}

// Called for the first touch and for each contact that lasts; `entering` only selects the push
// force. Contacts before activation, or without a collider or a point, are ignored.
void PatrolSaw::OnBladeContact(const engine::Contact& contact, bool entering) {
    if (!IsActivated() || !contact.collider || contact.pointCount == 0)
        return;
    const Vec3 point = contact.FirstPoint().point;
    const float force = entering ? _enterPuppetPushForce : _stayPuppetPushForce;
    if (auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(*contact.collider)) {
        // Times are kept per health target, so colliders that share one also share the interval.
        // With an interval of 0.5 and a hit at 10.0, a contact by another limb at 10.3 does no
        // damage, and one at 10.5 does.
        const engine::ObjectHandle pool = target->HealthTarget().Handle();
        const double now = engine::Time::GameTime();
        // An entry that already exists keeps its time; the 0.0 goes only into a new one.
        auto [last, added] = _damageTimes.try_emplace(pool, 0.0);
        if (now >= last->second + _damageInterval) {
            target->TakeDamage(_damage);
            last->second = now;
            if (const engine::Template* blood = _bloodFX.TryGet())
                foundation::PoolingExt::Pool<ParticleFX>(*blood, point).Play();
        }
    }
    // The push lies outside the interval test: it comes with every accepted contact on a bone,
    // even when no damage is due.
    if (auto* bone = contact.collider->Owner().GetComponent<EnemyBone>())
        bone->HitMuscle(engine::math::kUp * force, point);
}

void PatrolSawBlade::Describe(engine::Fields& fields) {
    fields.Required("saw", _saw);
}

void PatrolSawBlade::OnContactEnter(const engine::Contact& contact) {
    if (PatrolSaw* saw = _saw.TryGet())
        saw->OnBladeContact(contact, true);
}

void PatrolSawBlade::OnContactStay(const engine::Contact& contact) {
    if (PatrolSaw* saw = _saw.TryGet())
        saw->OnBladeContact(contact, false);
}

// SpringTrap ---------------------------------------------------------------------------------------------------

void SpringTrap::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Required("animationEvents", _animationEvents);
    fields.Required("detector", _detector);
    fields.Required("animator", _animator);
    fields.Optional("jumpSound", _jumpSound);
}

void SpringTrap::OnCreate() {
    InteractableObject::ResetToInitialState();
    // The push is timed by the animation: Activate enables the animator, and its event calls Push.
    if (foundation::SpringTrapAnimationEvents* events = _animationEvents.TryGet())
        events->PushEvent.Subscribe(this, [this] { Push(); });
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetEnabled(false);
}

void SpringTrap::OnDisable() {
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetEnabled(false);
}

void SpringTrap::Activate() {
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetEnabled(true);
}

void SpringTrap::Push() {
    PlayAt(_jumpSound, Owner().Position());
    foundation::OverlapDetector* detector = _detector.TryGet();
    if (!detector)
        return;
    // Only the first `count` entries belong to this detection; the loop must not read further into
    // the buffer.
    const int32_t count = detector->Detect(_buffer);
    for (int32_t i = 0; i < count; ++i) {
        engine::Collider* collider = _buffer[static_cast<size_t>(i)].TryGet();
        if (!collider)
            continue;
        // The push is given per detected bone and at the bone's own position, so a robot with
        // several bones in the area is pushed several times.
        if (auto* bone = collider->Owner().GetComponent<EnemyBone>())
            bone->HitMuscle(engine::math::kUp * _puppetPushForce, bone->Position());
    }
}

// DeadlyObstaclesBox -------------------------------------------------------------------------------------------

void DeadlyObstaclesBox::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Required("mainColliderGO", _mainColliderGO);
    fields.Optional("shardsRigidbodies", _shardsRigidbodies);
    fields.Optional("breakableModels", _breakableModels);
    fields.Required("obstacles", _obstacles);
    fields.Optional("moveToPlayer", _moveToPlayer);
    fields.Optional("moveAcceleration", _moveAcceleration);
    fields.Optional("moveDelay", _moveDelay);
    fields.Optional("moveDuration", _moveDuration);
    fields.Optional("breakSound", _breakSound);
    fields.Optional("impactSound", _impactSound);
    fields.Optional("impactSoundDelay", _impactSoundDelay);
}

void DeadlyObstaclesBox::OnCreate() {
    _playerController = PlayerLink::Find();
    for (const Ref<DeadlyObstacle>& reference : _obstacles) {
        ObstaclePlace place;
        if (DeadlyObstacle* obstacle = reference.TryGet()) {
            engine::SceneObject& object = obstacle->Owner();
            place = {Ref<engine::SceneObject>(object.Parent()), object.LocalPosition(), object.LocalRotation()};
        }
        // A missing obstacle still gets an empty place, which keeps the index the same in both
        // lists for the reset.
        _obstaclePlaces.push_back(place);
    }
    // Set only after the places are recorded; until then the prop's own reset stops after the base
    // part.
    _created = true;
    InteractableObject::ResetToInitialState();
    SetWhole();
}

void DeadlyObstaclesBox::ResetToInitialState() {
    InteractableObject::ResetToInitialState();
    // A crate taken from its pool again must not show up already burst, its obstacles lying where they fell.
    if (!_created)
        return;
    // An impact sound or obstacle move still waiting from the last burst would otherwise go off on
    // the restored crate.
    StopAllRoutines();
    for (const Ref<BreakableModel>& model : _breakableModels) {
        if (BreakableModel* breakable = model.TryGet())
            breakable->ResetToInitialState();
    }
    for (size_t i = 0; i < _obstacles.size() && i < _obstaclePlaces.size(); ++i) {
        DeadlyObstacle* obstacle = _obstacles[i].TryGet();
        if (!obstacle)
            continue;
        const ObstaclePlace& place = _obstaclePlaces[i];
        // The parent comes first because the recorded pose is local to it. Halt follows, so the
        // obstacle is stopped in its restored place.
        obstacle->Owner().SetParent(place.parent.TryGet(), false);
        obstacle->Owner().SetLocalPose(place.position, place.rotation);
        obstacle->Halt();
    }
    SetWhole();
}

// Kinematic shards are not driven by forces or gravity, so they hold still until Activate reverses
// both settings.
void DeadlyObstaclesBox::SetWhole() {
    if (engine::SceneObject* collider = _mainColliderGO.TryGet())
        collider->SetActive(true);
    for (const Ref<engine::Rigidbody>& reference : _shardsRigidbodies) {
        if (engine::Rigidbody* body = reference.TryGet())
            body->SetKinematic(true);
    }
}

void DeadlyObstaclesBox::Activate() {
    if (engine::SceneObject* collider = _mainColliderGO.TryGet())
        collider->SetActive(false);
    for (const Ref<engine::Rigidbody>& reference : _shardsRigidbodies) {
        if (engine::Rigidbody* body = reference.TryGet())
            body->SetKinematic(false);
    }
    for (const Ref<BreakableModel>& model : _breakableModels) {
        if (BreakableModel* breakable = model.TryGet())
            breakable->Break();
    }
    PlayAt(_breakSound, Owner().Position());
    // Both routines count their delay from activation and run independently, so the impact sound
    // does not wait for the obstacles.
    StartRoutine(PlayImpactSound());
    if (_moveToPlayer)
        StartRoutine(MoveObstacles());
}

engine::Routine DeadlyObstaclesBox::PlayImpactSound() {
    co_await engine::Seconds(_impactSoundDelay);
    PlayAt(_impactSound, Owner().Position());
}

engine::Routine DeadlyObstaclesBox::MoveObstacles() {
    co_await engine::Seconds(_moveDelay);
    // The player may not have been found on creation, or may be gone since, so the link is looked
    // up again after the delay. If there is still none, the obstacles are not moved.
    if (!_playerController)
        _playerController = PlayerLink::Find();
    IPlayerPosition* player = _playerController.TryGet();
    if (!player)
        co_return;
    // Where the player stands now, once: obstacles that followed the player would be unfair to dodge.
    const Vec3 target = player->PlayerPosition();
    for (const Ref<DeadlyObstacle>& reference : _obstacles) {
        if (DeadlyObstacle* obstacle = reference.TryGet())
            obstacle->Move(target, _moveAcceleration, _moveDuration);
    }
}

}  // namespace world
