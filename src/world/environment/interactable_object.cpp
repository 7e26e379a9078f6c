/*
 * Takes props from damage to effect and back to their starting state. Damage drains a prop's pool;
 * once it is empty the prop locks itself, runs its kind's effect and tells subscribers, and a
 * reset opens it to damage again. A breakable model swaps its whole look for loose pieces, then
 * uses updates to wait and shrink them until they are hidden. A deadly obstacle is driven by fixed
 * updates and turns the impulse of a contact into damage. Disabling a model or an obstacle ends
 * its updates.
 */
#include "world/environment/interactable_object.h"

#include "engine/physics/contact.h"
#include "foundation/presentation/haptics.h"
#include "foundation/update/update_system.h"
#include "foundation/util/referencing_utility.h"

namespace world {

using engine::Ref;
using foundation::UpdateSystem;

engine::Vec3 SafeDirection(const engine::Vec3& vector) {
    const float length = glm::length(vector);
    // A zero vector comes back instead of a division by zero, so a force built from the result is
    // simply no force.
    if (length <= engine::math::kEpsilon)
        return engine::Vec3(0);
    return vector / length;
}

// InteractableObject -------------------------------------------------------------------------------------------

void InteractableObject::Describe(engine::Fields& fields) {
    fields.Required("maxHealth", _maxHealth);
    fields.Optional("damageSettings", _damageSettings);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
}

// The prop is its own health pool, so code that tells targets apart by pool sees each prop as one
// target. The cast is needed because this getter is const while the reference is to a mutable
// pool.
Ref<foundation::IHealth> InteractableObject::HealthTarget() const {
    return Ref<foundation::IHealth>(const_cast<InteractableObject*>(this));
}

void InteractableObject::ResetToInitialState() {
    _isActivated = false;
    _currentHealth = _maxHealth;
}

void InteractableObject::TakeDamage(float damage, const Ref<foundation::Symbol>& element) {
    // Goes on to the virtual one-argument overload, so a kind that overrides that one also
    // receives elemental damage, already multiplied.
    TakeDamage(_damageSettings.GetMultiplier(element) * damage);
}

void InteractableObject::TakeDamage(float damage) {
    // A spent prop ignores further damage, which keeps the effect to one run per reset. With a
    // pool of 10, hits of 4 and 6 leave 6 and then 0, and the second one activates.
    if (_isActivated)
        return;
    _currentHealth -= damage;
    if (_currentHealth > 0)
        return;
    // Set before the effect runs: damage that the effect sends back to this prop then stops at the
    // check above instead of activating it again.
    _isActivated = true;
    Activate();
    Activated.Publish();
    foundation::Haptics::Medium();
}

void InteractableObject::Heal(float health) {
    // A pool at zero or below cannot be healed; a spent prop comes back through
    // ResetToInitialState alone.
    if (_currentHealth > 0)
        _currentHealth += health;
}

void InteractableObject::Commission() {
    if (!BeginCommission())
        return;
    // No reset is needed here, since OnCreate and Decommission have already left the prop in its
    // starting state.
    Owner().SetActive(true);
}

void InteractableObject::Decommission() {
    if (!BeginDecommission())
        return;
    // The reset comes before the object is switched off, so parts that an effect has detached are
    // back in place by the time the prop is inactive.
    ResetToInitialState();
    Owner().SetActive(false);
    FinishDecommission();
}

void InteractableObject::StopDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) const {
    // Cleared even without a stop; otherwise a caller that reuses its buffer would act on the
    // targets of an earlier call.
    buffer.clear();
    if (IInteractableTargetPoint* point = _targetPoint.TryGet())
        point->GetDamagables(buffer);
}

void InteractableObject::StopEnemies(std::vector<Ref<Enemy>>& buffer) const {
    buffer.clear();
    if (IInteractableTargetPoint* point = _targetPoint.TryGet())
        point->GetEnemies(buffer);
}

// BreakableModel -----------------------------------------------------------------------------------------------

void ShardData::Describe(engine::Fields& fields) {
    fields.Required("piece", PieceObject);
    fields.Optional("body", PieceBody);
    fields.Optional("startParent", StartParent);
    fields.Optional("startPosition", StartPosition);
    fields.Optional("startRotation", StartRotation);
}

void ShardData::Restore() const {
    engine::SceneObject* piece = PieceObject.TryGet();
    if (!piece)
        return;
    piece->SetParent(StartParent.TryGet(), false);
    piece->SetLocalPose(StartPosition, StartRotation);
    // A fade may have left the piece shrunk, and the local pose does not cover scale.
    piece->SetLocalScale(engine::Vec3(1));
    if (engine::Rigidbody* body = PieceBody.TryGet()) {
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
    // Pieces stay hidden while the model is whole; Break shows them.
    piece->SetActive(false);
}

void BreakableModel::Describe(engine::Fields& fields) {
    fields.Optional("mainRigidbody", _mainRigidbody);
    fields.Optional("alwaysKinematic", _alwaysKinematic);
    fields.Optional("mainCollider", _mainCollider);
    fields.Optional("mainRenderer", _mainRenderer);
    fields.Optional("objectsToDisable", _objectsToDisable);
    fields.Optional("shards", _shards);
    fields.Optional("fadeoutDelay", _fadeoutDelay);
    fields.Optional("fadeoutDuration", _fadeoutDuration);
    fields.Check(_fadeoutDelay >= 0, "fadeoutDelay cannot be negative");
    fields.Check(_fadeoutDuration >= 0, "fadeoutDuration cannot be negative");
}

void BreakableModel::OnCreate() {
    ResetToInitialState();
}

void BreakableModel::TakeStartPlaces() {
    // Content names only the pieces; where each sits while whole is read from the model as it was built. Taken on
    // the first reset, whoever calls it: a prop above may reset this model before the model itself is created, and
    // a place taken after that reset would be wherever the reset had put the piece.
    if (_startPlacesTaken)
        return;
    _startPlacesTaken = true;
    for (ShardData& shard : _shards) {
        engine::SceneObject* piece = shard.PieceObject.TryGet();
        // A piece whose parent is given in content keeps the whole place given there; only the
        // others are measured.
        if (!piece || shard.StartParent)
            continue;
        shard.StartParent = Ref<engine::SceneObject>(piece->Parent());
        shard.StartPosition = piece->LocalPosition();
        shard.StartRotation = piece->LocalRotation();
    }
}

void BreakableModel::OnDisable() {
    UpdateSystem::StopUpdate(*this);
}

void BreakableModel::ResetToInitialState() {
    // Must come before the pieces are restored, because Restore puts them at the places recorded
    // here.
    TakeStartPlaces();
    UpdateSystem::StopUpdate(*this);
    if (engine::Collider* collider = _mainCollider.TryGet())
        collider->SetEnabled(true);
    if (engine::MeshRenderer* renderer = _mainRenderer.TryGet())
        renderer->SetEnabled(true);
    if (engine::Rigidbody* body = _mainRigidbody.TryGet(); body && !_alwaysKinematic)
        body->SetKinematic(false);
    // What a break hid comes back, so that a model taken from its pool again is whole.
    for (const Ref<engine::SceneObject>& object : _objectsToDisable) {
        if (engine::SceneObject* hidden = object.TryGet())
            hidden->SetActive(true);
    }
    for (const ShardData& shard : _shards)
        shard.Restore();
}

void BreakableModel::Break() {
    if (engine::Collider* collider = _mainCollider.TryGet())
        collider->SetEnabled(false);
    if (engine::MeshRenderer* renderer = _mainRenderer.TryGet())
        renderer->SetEnabled(false);
    for (const Ref<engine::SceneObject>& object : _objectsToDisable) {
        if (engine::SceneObject* hidden = object.TryGet())
            hidden->SetActive(false);
    }
    // With its collider off, the main body would fall away under gravity, so it is frozen until
    // the reset. A model marked always kinematic is left alone in both directions.
    if (engine::Rigidbody* body = _mainRigidbody.TryGet(); body && !_alwaysKinematic)
        body->SetKinematic(true);
    _fadeoutTimer = _fadeoutDelay;
    _startScale = engine::Vec3(1);
    // The shrink is timed from the clock, not from the timer. Broken at time 10 with a delay of
    // 0.8 and a duration of 0.5, the pieces start shrinking at 10.8, are at half size at 11.05 and
    // are hidden from 11.3.
    _fadeoutStartTime = UpdateSystem::TimeTotal + _fadeoutDelay;
    for (const ShardData& shard : _shards) {
        if (engine::SceneObject* piece = shard.PieceObject.TryGet()) {
            piece->SetActive(true);
            // Without a parent, the pieces no longer follow the model if it moves or turns.
            piece->SetParent(nullptr, true);
        }
    }
    UpdateSystem::StartUpdate(*this);
}

void BreakableModel::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    // A shrink of no time hides the pieces at once instead of scaling them by 0/0.
    const float f = _fadeoutDuration > 0 ? (UpdateSystem::TimeTotal - _fadeoutStartTime) / _fadeoutDuration : 1.0f;
    if (f >= 1) {
        for (const ShardData& shard : _shards) {
            if (engine::SceneObject* piece = shard.PieceObject.TryGet())
                piece->SetActive(false);
        }
        UpdateSystem::StopUpdate(*this);
        return;
    }
    const engine::Vec3 scale = _startScale * (1 - engine::math::Clamp01(f));
    for (const ShardData& shard : _shards) {
        if (engine::SceneObject* piece = shard.PieceObject.TryGet())
            piece->SetLocalScale(scale);
    }
}

// DeadlyObstacle -----------------------------------------------------------------------------------------------

void DeadlyObstacle::Describe(engine::Fields& fields) {
    fields.Required("maxDamage", _maxDamage);
    fields.Required("maxImpulse", _maxImpulse);
    fields.Required("rigidbody", _rigidbody);
    fields.Check(_maxImpulse > 0, "maxImpulse must be positive");
}

void DeadlyObstacle::OnContactEnter(const engine::Contact& contact) {
    if (!contact.collider)
        return;
    // A blow of _maxImpulse or more does full damage and a weaker one its share: an impulse of 5
    // against a maximum of 20 gives strength 0.25, so 25 of 100 damage.
    DamageStep(*contact.collider, engine::math::Clamp01(glm::length(contact.impulse) / _maxImpulse));
}

void DeadlyObstacle::DamageStep(const engine::Collider& collider, float strength) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!target || target->Type() == foundation::TargetType::Pet)
        return;
    target->TakeDamage(_maxDamage * strength);
}

void DeadlyObstacle::Move(const engine::Vec3& destination, float acceleration, float duration) {
    _moveDest = destination;
    _moveAcceleration = acceleration;
    _moveTimer = duration;
    // The same number serves twice: here as an impulse, whose effect depends on mass (35 on a body
    // of mass 7 adds a speed of 5), and in the fixed updates as an acceleration, which does not.
    if (engine::Rigidbody* body = _rigidbody.TryGet())
        body->AddForce(SafeDirection(destination - body->Position()) * acceleration, engine::ForceMode::Impulse);
    UpdateSystem::StartFixedUpdate(*this);
}

void DeadlyObstacle::OnSystemFixedUpdate(float deltaTime) {
    if (engine::Rigidbody* body = _rigidbody.TryGet()) {
        // The direction is worked out anew at each step, so a body that overshoots the point is
        // pulled back towards it.
        body->AddForce(SafeDirection(_moveDest - body->Position()) * _moveAcceleration,
                       engine::ForceMode::Acceleration);
    }
    _moveTimer -= deltaTime;
    // Only the drive ends here; the body keeps the speed it has gained. Halt is the call that also
    // brings it to rest.
    if (_moveTimer <= 0)
        UpdateSystem::StopFixedUpdate(*this);
}

void DeadlyObstacle::Halt() {
    _moveTimer = 0;
    UpdateSystem::StopFixedUpdate(*this);
    if (engine::Rigidbody* body = _rigidbody.TryGet()) {
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
}

void DeadlyObstacle::OnDisable() {
    _moveTimer = 0;
    UpdateSystem::StopFixedUpdate(*this);
}

}  // namespace world
