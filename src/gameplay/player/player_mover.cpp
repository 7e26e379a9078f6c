/*
 * Carries the player along a spline. A controller object does the riding, and the body copies its
 * position and level heading in each late update. When the controller reaches a stop that still
 * counts, the ride is paused, a routine waits until the controller faces along the route, and the
 * arrival is published; the speed then stays 0 until ContinueMovement is called. A stunned pet
 * delays that restart. Initialize must come first, since it connects the controller's events and
 * records whether the controller is on.
 */
#include "gameplay/player/player_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_components.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "foundation/hub/hub.h"
#include "gameplay/levels/control_point.h"
#include "world/pets/pet_spawner.h"

namespace gameplay {

using engine::Ref;

namespace {

constexpr float kParallelDot = 0.999999f;

/// The angle between two rotations in degrees, 0 when they are all but equal.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rotations 90
    // degrees apart give 0.7071, whose arc cosine is 45 degrees, doubled to 90.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > kParallelDot)
        return 0;
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

// The result is not normalised and is zero for a vertical direction, which MoveBody tests for.
engine::Vec3 Flat(const engine::Vec3& direction) {
    return {direction.x, 0, direction.z};
}

}  // namespace

void PlayerMover::Describe(engine::Fields& fields) {
    fields.Required("body", _body);
    fields.Required("splineController", _splineController);
    fields.Optional("movementSpeed", _movementSpeed);
    fields.Optional("movementSound", _movementSound);
    _groundLayers.Describe(fields, "groundLayers", false);
    fields.Optional("groundCheckDistance", _groundCheckDistance);
}

void PlayerMover::Initialize() {
    // A second run would add the listener again, and each stop would be handled twice.
    if (_initialized)
        return;
    _initialized = true;
    // From here on the flag mirrors the controller's active state, so changes must go through
    // ToggleSplineController to keep the two alike.
    _splineControllerState = _splineController->Owner().IsActiveSelf();
    _splineController->controlPointReached.AddListener(
        this, [this](int32_t index, Ref<engine::SceneObject> point) { OnControllerReachedPoint(index, point); });
    if (engine::AudioSource* sound = _movementSound.TryGet()) {
        // The sound belongs to the ride: RideOn and CheckGround start it, and it loops because a
        // ride has no fixed length.
        sound->playOnEnable = false;
        sound->loop = true;
        if (sound->IsPlaying())
            sound->Stop();
    }
    // Turning is blended from a finished level or a death until the next start; during play the
    // body takes the controller's heading directly.
    foundation::Hub::WorldGenerationStarted.Subscribe(this, [this] { _smoothRotation = false; });
    foundation::Hub::LevelStarted.Subscribe(this, [this] { _smoothRotation = false; });
    foundation::Hub::LevelComplete.Subscribe(this, [this] { _smoothRotation = true; });
}

bool PlayerMover::IsMoving() const {
    // A controller that is switched off counts as standing, whatever speed it still holds.
    return _splineControllerState && _splineController->Speed() != 0;
}

engine::Vec3 PlayerMover::Position() const {
    return _body->Position();
}

engine::Vec3 PlayerMover::Forward() const {
    return _body->Forward();
}

engine::Vec3 PlayerMover::Right() const {
    return _body->Right();
}

engine::Spline* PlayerMover::Route() const {
    return _spline.TryGet();
}

void PlayerMover::SetRouteSpline(Ref<engine::Spline> spline, bool rotateImmediate, bool translateImmediate) {
    // The ride stops even when the route is unchanged. In that case the progress along it is kept,
    // while a new route begins at 0.
    Pause();
    if (spline == _spline)
        return;
    _spline = spline;
    _splineController->SetSpline(spline, 0);
    if (rotateImmediate)
        _splineController->SnapRotation();
    // The body takes the controller's position either way; the argument only decides whether its
    // heading may be blended.
    MoveBody(translateImmediate);
}

void PlayerMover::PlaceOnSegment(const engine::SplineSegment& segment) {
    _splineController->PlaceOnControlPoint(segment.Index());
    const engine::Vec3 position = segment.ControlPoint().Position();
    // Controller and body are both moved, so the body is in place without waiting for the next
    // late update. The speed is left as it was.
    _splineController->Owner().SetPosition(position);
    _body->SetPosition(position);
    _splineController->SnapRotation();
}

namespace {
/// The player does not ride on while its pet lies stunned: it waits for the hands to recharge it.
bool PetHoldsTheRide() {
    const world::PetSpawner* pets = world::PetSpawner::Instance().TryGet();
    return pets && pets->PetIsSpawned() && pets->PetIsStunned();
}
}  // namespace

void PlayerMover::ContinueMovement() {
    if (PetHoldsTheRide()) {
        // An earlier wait is replaced, so repeated calls while the pet is stunned lead to one
        // restart.
        StopRoutine(_waitForPet);
        _waitForPet = StartRoutine(WaitForPet());
        return;
    }
    RideOn();
}

engine::Routine PlayerMover::WaitForPet() {
    // The pet is checked once a frame. Pause stops this routine, so a ride halted during the wait
    // does not start when the pet recovers.
    while (PetHoldsTheRide())
        co_await engine::NextFrame();
    RideOn();
}

void PlayerMover::RideOn() {
    _splineController->SetSpeed(_movementSpeed);
    if (engine::AudioSource* sound = _movementSound.TryGet())
        sound->Play();
    if (world::PetSpawner* pets = world::PetSpawner::Instance().TryGet())
        pets->MoveCurrentPetToNextPoint();
}

void PlayerMover::StopPetAtPoint() {
    if (world::PetSpawner* pets = world::PetSpawner::Instance().TryGet())
        pets->StopMovingCurrentPetToPoint();
}

void PlayerMover::Pause() {
    // The wait goes first, or the pet's recovery would set the speed again after the pause.
    StopRoutine(_waitForPet);
    _splineController->SetSpeed(0);
    if (engine::AudioSource* sound = _movementSound.TryGet())
        sound->Stop();
}

void PlayerMover::ToggleSplineController(bool state) {
    _splineControllerState = state;
    _splineController->Owner().SetActive(state);
}

void PlayerMover::SetPosition(const engine::Vec3& position) {
    // With the controller on, a position given to the body alone would be overwritten at the next
    // late update, so the controller is moved and the body follows. With it off, nothing
    // overwrites the body. SetForward works the same way.
    if (!_splineControllerState) {
        _body->SetPosition(position);
        return;
    }
    _splineController->Owner().SetPosition(position);
    MoveBody(true);
}

void PlayerMover::SetForward(const engine::Vec3& forward) {
    if (!_splineControllerState) {
        _body->SetForward(forward);
        return;
    }
    _splineController->Owner().SetForward(forward);
    MoveBody(true);
}

void PlayerMover::OnLateUpdate() {
    if (!_splineControllerState)
        return;
    MoveBody(false);
    if (IsMoving())
        CheckGround();
}

void PlayerMover::MoveBody(bool immediate) {
    engine::SceneObject& controller = _splineController->Owner();
    _body->SetPosition(controller.Position());
    const engine::Vec3 target = Flat(controller.Forward());
    // A controller pointing straight up or down gives no level heading, so the body keeps the one
    // it has.
    if (glm::dot(target, target) <= 0)
        return;
    if (immediate || !_smoothRotation) {
        _body->SetForward(target);
        return;
    }
    // Each call turns the body a fixed share of the way. Opposite headings can cancel out in the
    // mix, and then the old heading stays for this call.
    const engine::Vec3 turned = glm::mix(_body->Forward(), target, kSmoothRotationFactor);
    if (glm::dot(turned, turned) > 0)
        _body->SetForward(turned);
}

void PlayerMover::CheckGround() {
    engine::AudioSource* sound = _movementSound.TryGet();
    if (!sound)
        return;
    engine::RaycastHit hit;
    // The probe starts above the body and its length grows by the same lift, so it still reaches
    // _groundCheckDistance below. With a lift of 0.5 and a distance of 0.2 it would travel 0.7 and
    // end 0.2 under the body.
    const engine::Vec3 origin = _body->Position() + engine::math::kUp * kGroundProbeLift;
    const bool grounded =
        engine::Physics::SphereCast(origin, kGroundProbeRadius, -engine::math::kUp, hit,
                                    _groundCheckDistance + kGroundProbeLift, _groundLayers.Mask(*this));
    // The sound is touched only when contact with the ground changes, so it does not restart every
    // frame.
    if (grounded && !sound->IsPlaying())
        sound->Play();
    else if (!grounded && sound->IsPlaying())
        sound->Stop();
}

void PlayerMover::OnControllerReachedPoint(int32_t index, const Ref<engine::SceneObject>& point) {
    engine::Spline* route = _spline.TryGet();
    if (!route || !point)
        return;
    ControlPoint* stop = point->GetComponent<ControlPoint>();
    // Control points without a stop, and stops already passed or marked to be skipped, are ridden
    // through without a pause.
    if (stop && !stop->IsPassed() && !stop->ShoudBeSkipped()) {
        Pause();
        StartRoutine(CheckDirection(Ref<ControlPoint>(stop), index));
    }
    // On a route of 5 control points this is index 4. The end is published whether or not a stop
    // stands there.
    if (index == route->ControlPointCount() - 1)
        SplineFinished.Publish(_spline);
}

engine::Quat PlayerMover::RouteRotationAt(int32_t index) const {
    const engine::Spline& route = *_spline;
    return route.RotationAtDistance(route.DistanceOfControlPoint(index));
}

engine::Routine PlayerMover::CheckDirection(Ref<ControlPoint> point, int32_t index) {
    _isCheckingDirection = true;
    // The heading to wait for is read from the route itself, once, and does not change during the
    // wait.
    const engine::Quat target = RouteRotationAt(index);
    if (index >= _spline->ControlPointCount() - 1) {
        // The route ends here: nothing to face along, so the arrival is announced at once. The body stays where the
        // ride left it and the pet keeps its run, as no later stop follows for it to be sent on to.
        ControlPointReached.Publish(point);
        co_return;
    }
    while (AngleBetween(_splineController->Owner().Rotation(), target) > kFacingToleranceDegrees)
        co_await engine::NextFrame();
    // The body is brought up to date before the arrival is published, so listeners that read its
    // position and direction get the final ones.
    MoveBody(false);
    ControlPointReached.Publish(point);
    _isCheckingDirection = false;
    StopPetAtPoint();
}

}  // namespace gameplay
