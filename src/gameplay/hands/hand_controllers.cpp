/*
 * Turns touch input into the movement and actions of a hand. While a pointer is held,
 * AimHandController moves the Aim target inside its box, leans and turns the hand towards it, then
 * lets the hand act; on release it ends the aim once. TapHandController instead subscribes to
 * clicks and passes each one to its hand as a camera ray. Both act only while control is enabled,
 * and the aiming controller also needs its aim and input to be set.
 */
#include "gameplay/hands/hand_controllers.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/update/update_system.h"

namespace gameplay {

// Aim ----------------------------------------------------------------------------------------------------------

void Aim::Describe(engine::Fields& fields) {
    fields.Required("target", _target);
    fields.Required("radius", _radius);
    // The hand's lean divides by the box's width and height.
    fields.Check(_radius.x > 0 && _radius.y > 0, "radius must be positive on x and y");
    fields.Check(_radius.z >= 0, "radius cannot be negative on z");
}

engine::SceneObject& Aim::Target() const {
    return *_target;
}

engine::Vec3 Aim::TargetPosition() const {
    return _target->Position();
}

engine::Vec3 Aim::ClampByRadius(const engine::Vec3& localPosition) const {
    // With a radius of (2, 1, 0), the point (3, -0.5, 1) becomes (2, -0.5, 0); a zero z radius
    // keeps the target in a plane.
    return glm::clamp(localPosition, -_radius, _radius);
}

void Aim::SaveLocalPos() {
    _savedPos = _target->LocalPosition();
}

void Aim::TranslateFromSavedPos(const engine::Vec3& translation) {
    // Starts from the saved point, not the current one, so the translation must be the whole drag
    // so far; adding it to the current position would pile it up every frame.
    _target->SetLocalPosition(ClampByRadius(_savedPos + translation));
}

void Aim::SetWorldPosition(const engine::Vec3& worldPosition) {
    // The owner's local space is used as the target's parent space, so the target is expected to
    // sit directly under this object.
    _target->SetLocalPosition(ClampByRadius(Owner().InverseTransformPoint(worldPosition)));
}

engine::Vec3 Aim::GetNormalizedTargetPosition() const {
    const engine::Vec3& local = _target->LocalPosition();
    // Describe refuses a zero width or height, so neither division can fail. At radius 4, a local
    // x of 1 gives 0.25.
    return {local.x / _radius.x, local.y / _radius.y, 0};
}

// Hand bases ---------------------------------------------------------------------------------------------------

void AimHand::ResetToInitialState() {
    if (IsSynchronized)
        EndSynchronization();
    Owner().SetLocalPosition(engine::Vec3(0));
    Owner().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void TapHand::ResetToInitialState() {
    Owner().SetLocalPosition(engine::Vec3(0));
    Owner().SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

// AimHandController --------------------------------------------------------------------------------------------

void AimHandController::Describe(engine::Fields& fields) {
    fields.Required("hand", _hand);
    fields.Optional("aimSensitivity", _aimSensitivity);
    fields.Optional("positiveMoveLimit", _positiveMoveLimit);
    fields.Optional("negativeMoveLimit", _negativeMoveLimit);
}

void AimHandController::OnCreate() {
    _hand->ResetToInitialState();
}

void AimHandController::OnEnable() {
    // The control flag survives a disable, so a controller that had control resumes its updates
    // here.
    if (_controlEnabled)
        foundation::UpdateSystem::StartSecondUpdate(*this);
}

void AimHandController::OnDisable() {
    foundation::UpdateSystem::StopSecondUpdate(*this);
}

void AimHandController::ToggleControl(bool state) {
    // A repeated call must not reset a hand that is already off or register its updates again.
    if (state == _controlEnabled)
        return;
    _controlEnabled = state;
    if (state) {
        foundation::UpdateSystem::StartSecondUpdate(*this);
        return;
    }
    foundation::UpdateSystem::StopSecondUpdate(*this);
    _takesAim = false;
    // A controller that was never given its aim has never aimed: there is nothing to end.
    if (Aim* aim = _aim.TryGet())
        _hand->ResetControl(*aim);
    _isWorking = false;
}

void AimHandController::OnSystemSecondUpdate(float deltaTime) {
    if (!_controlEnabled || !_aim || !_handInput)
        return;
    // Release is noticed by polling: the first update without a held pointer ends the aim, and
    // _takesAim keeps later ones from ending it again.
    if (_handInput->IsPointerHeld())
        TakeAim(deltaTime);
    else if (_takesAim)
        StopAiming();
}

void AimHandController::StopAiming() {
    _takesAim = false;
    _hand->EndAiming(*_aim);
    _isWorking = false;
}

void AimHandController::TakeAim(float deltaTime) {
    Aim& aim = *_aim;
    if (!_takesAim) {
        _takesAim = true;
        // Saved before the target first moves, so the drag begins where the last one left it
        // instead of jumping.
        aim.SaveLocalPos();
        _hand->StartAiming(aim);
        _isWorking = true;
    }
    const engine::Vec2 delta = _handInput->Delta();
    // With the default sensitivity, a delta of (0.1, 0.1) moves the target by 0.9 across and 0.6
    // up.
    aim.TranslateFromSavedPos({delta.x * _aimSensitivity.x, delta.y * _aimSensitivity.y, 0});
    // After the target has moved and before the hand acts, so the hand works from this frame's
    // pose.
    PoseHand();
    _hand->TakeAim(aim, deltaTime);
}

void AimHandController::PoseHand() {
    const engine::Vec3 n = _aim->GetNormalizedTargetPosition();
    // The limits are sizes and n gives the sign: by default 0.5 leans the hand 0.1 to the right,
    // and -0.5 leans it 0.075 to the left.
    const float x = n.x * (n.x > 0 ? _positiveMoveLimit.x : _negativeMoveLimit.x);
    const float y = n.y * (n.y > 0 ? _positiveMoveLimit.y : _negativeMoveLimit.y);
    engine::SceneObject& hand = _hand->Owner();
    hand.SetLocalPosition({x, y, 0});
    // Measured after the lean, since moving the hand changes the direction to the target. A zero
    // vector has no direction, so the hand then keeps its rotation.
    const engine::Vec3 toTarget = _aim->TargetPosition() - hand.Position();
    if (glm::dot(toTarget, toTarget) > 0)
        hand.SetForward(toTarget);
}

void AimHandController::ResetAim() {
    // The hand goes first, because the aim is placed by the hand's rest position, clamped to the
    // box.
    _hand->ResetToInitialState();
    if (Aim* aim = _aim.TryGet())
        aim->SetWorldPosition(_hand->Owner().Position());
}

bool AimHandController::SimulateBeam(engine::Vec3& start, engine::Vec3& end) {
    // Without an aim, start and end are left untouched and the caller must not use them.
    Aim* aim = _aim.TryGet();
    if (!aim)
        return false;
    _hand->SimulateBeam(*aim, start, end);
    return true;
}

// TapHandController --------------------------------------------------------------------------------------------

void TapHandController::Describe(engine::Fields& fields) {
    fields.Required("hand", _hand);
}

void TapHandController::OnCreate() {
    _hand->ResetToInitialState();
}

void TapHandController::ToggleControl(bool state) {
    if (state == _controlEnabled)
        return;
    _controlEnabled = state;
    // Dropping any earlier subscription first keeps a tap from being handled twice.
    DisposeInputEvents();
    if (!state)
        return;
    // The input is read only here, so SetInput has to come before control is switched on; a later
    // input takes effect at the next off and on.
    if (FullScreenInput* input = _input.TryGet())
        _events = input->Click.Subscribe(this, [this](const PointerEvent& pointer) { OnClick(pointer); });
}

void TapHandController::DisposeInputEvents() {
    _events.Dispose();
}

void TapHandController::OnClick(const PointerEvent& pointer) {
    if (!_controlEnabled || !pointer)
        return;
    // The view's camera at the moment of the tap, so that a camera that took over the view is the one aimed from.
    const engine::Ray ray = engine::RenderSystem::ScreenPointToRay(pointer->position);
    _hand->Tap(ray);
}

}  // namespace gameplay
