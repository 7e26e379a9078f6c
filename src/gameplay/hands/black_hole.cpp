#include "gameplay/hands/black_hole.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

namespace {
// A throw goes to the camera's right or left with equal chance: an odd draw of 0..99 means left.
constexpr int kSideDraws = 100;
}  // namespace

// BlackHole ----------------------------------------------------------------------------------------------------

void BlackHole::Describe(engine::Fields& fields) {
    fields.Required("inputHole", _inputHole);
    fields.Required("outputHole", _outputHole);
    fields.Optional("outputYOffset", _outputYOffset);
    fields.Optional("outputForwardOffset", _outputForwardOffset);
    fields.Optional("outputXRange", _outputXRange);
    _groundLayers.Describe(fields, "groundLayers", true);
    fields.Optional("rayDistance", _rayDistance);
    fields.Required("pullPivot", _pullPivot);
    fields.Optional("pullSpeed", _pullSpeed);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Optional("outputExpandDuration", _outputExpandDuration);
    fields.Optional("throwDelay", _throwDelay);
    fields.Optional("throwDistance", _throwDistance);
    fields.Optional("throwForce", _throwForce);
    fields.Optional("killDelay", _killDelay);
    fields.Optional("collapseDelay", _collapseDelay);
    fields.Optional("collapseDuration", _collapseDuration);
    fields.Check(_pullSpeed > 0, "pullSpeed must be positive");
    fields.Check(_rayDistance > 0, "rayDistance must be positive");
    fields.Check(_outputXRange >= 0, "outputXRange cannot be negative");
}

void BlackHole::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
}

void BlackHole::Decommission() {
    if (!BeginDecommission())
        return;
    // A closing or an opening still running would act on this object's next use.
    _collapse.Kill();
    _collapse = {};
    _expand.Kill();
    foundation::UpdateSystem::StopFixedUpdate(*this);
    Owner().SetActive(false);
    _isActivated = false;
    _hasTarget = false;
    _enemy.Reset();
    FinishDecommission();
}

void BlackHole::OnDisable() {
    foundation::UpdateSystem::StopFixedUpdate(*this);
}

void BlackHole::SetTarget(world::Enemy& enemy) {
    _enemy = engine::Ref<world::Enemy>(&enemy);
    _hasTarget = true;
    // Until ground is found under the enemy, the hole opens at its feet.
    _inputHole->SetPosition(enemy.Owner().Position());
    PlaceInputHole();
    _inputHole->SetActive(true);
    _outputHole->SetActive(false);
}

void BlackHole::SetSize(float size) {
    _inputHole->SetLocalScale(engine::Vec3(size));
}

void BlackHole::DropTarget() {
    _hasTarget = false;
    _enemy.Reset();
}

void BlackHole::OnPhysicsStep() {
    if (_hasTarget && !_isActivated)
        PlaceInputHole();
}

void BlackHole::PlaceInputHole() {
    world::Enemy* enemy = _enemy.TryGet();
    if (!enemy)
        return;
    const engine::Vec3 from = enemy->Body().RootBone().Position();
    engine::RaycastHit hit;
    // No ground within reach: the hole stays where it was.
    if (engine::Physics::Raycast(from, -engine::math::kUp, hit, _rayDistance, _groundLayers.Mask(*this)))
        _inputHole->SetPosition(hit.point);
}

void BlackHole::Activate() {
    if (!IsCommissioned() || _isActivated)
        return;
    world::Enemy* enemy = _enemy.TryGet();
    if (!enemy)
        return;
    _isActivated = true;
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    // Only the level parts of the camera's axes count: the hole stands at a fixed height above the camera.
    const engine::Vec3 forward = camera.Forward() * engine::Vec3(1, 0, 1);
    const engine::Vec3 right = camera.Right() * engine::Vec3(1, 0, 1);
    engine::Vec3 at =
        camera.position + forward * _outputForwardOffset + right * engine::Random::Range(-_outputXRange, _outputXRange);
    at.y = camera.position.y + _outputYOffset;
    _outputHole->SetPosition(at);
    _outputHole->SetLocalScale(engine::Vec3(0));
    _outputHole->SetActive(true);
    _expand = engine::Tweens::Scale(*_outputHole, 1.0f, _outputExpandDuration);

    enemy->SetInBlackHole(true);
    enemy->Stun();
    enemy->Body().ToggleGravity(false);
    enemy->Body().SetTrigger(true);
    foundation::UpdateSystem::StartFixedUpdate(*this);
}

void BlackHole::OnSystemFixedUpdate(float deltaTime) {
    world::Enemy* enemy = _enemy.TryGet();
    if (!enemy) {
        foundation::UpdateSystem::StopFixedUpdate(*this);
        return;
    }
    world::EnemyBone& root = enemy->Body().RootBone();
    const engine::Vec3 pivot = _pullPivot->Position();
    const engine::Vec3 bone = root.Position();
    if (glm::distance(bone, pivot) <= _throwDistance) {
        foundation::UpdateSystem::StopFixedUpdate(*this);
        enemy->Owner().SetActive(false);
        StartRoutine(Throw());
        return;
    }
    // The body turns head first into the hole as it sinks.
    const engine::Vec3 up = root.Up();
    const engine::Vec3 turned = engine::math::MoveTowards(up, pivot - bone, _rotationSpeed * deltaTime);
    if (glm::dot(turned, turned) > engine::math::kEpsilon)
        root.SetRotation(engine::math::FromToRotation(up, turned) * root.Rotation());
    // Moved by its velocity rather than put in place, so that the joints bring the rest of the body along instead
    // of pulling the bone back to it.
    const engine::Vec3 next = engine::math::MoveTowards(bone, pivot, _pullSpeed * deltaTime);
    root.SetVelocity(deltaTime > 0 ? (next - bone) / deltaTime : engine::Vec3(0));
}

engine::Routine BlackHole::Throw() {
    co_await engine::Seconds(_throwDelay);
    world::Enemy* enemy = _enemy.TryGet();
    if (!enemy) {
        Collapse(_collapseDelay);
        co_return;
    }
    enemy->Owner().SetActive(true);
    world::EnemyBody& body = enemy->Body();
    body.RootBone().SetPosition(_outputHole->Position());
    body.ToggleGravity(true);
    body.SetTrigger(false);
    enemy->KillWithDelay(_killDelay);
    const bool left = engine::Random::Range(0, kSideDraws) % 2 == 1;
    // The camera as it is now: the player may have ridden on and turned while the robot was being pulled in.
    const engine::Vec3 cameraRight = engine::RenderSystem::MainCamera().Right();
    const engine::Vec3 side = left ? -cameraRight : cameraRight;
    body.RootBone().HitMuscle(side * _throwForce);
    Collapse(_collapseDelay);
}

void BlackHole::Collapse(float delay) {
    DropTarget();
    if (!IsCommissioned() || _collapse.IsActive())
        return;
    _collapse = engine::Tweens::CreateSequence(this);
    _collapse.AppendInterval(delay);
    _collapse.Append(engine::Tweens::Scale(*_inputHole, 0.0f, _collapseDuration));
    if (_outputHole->IsActiveSelf()) {
        _expand.Kill();
        _collapse.Join(engine::Tweens::Scale(*_outputHole, 0.0f, _collapseDuration));
    }
    _collapse.AppendCallback(this, [this] { Decommission(); });
}

// Vines --------------------------------------------------------------------------------------------------------

void Vines::Describe(engine::Fields& fields) {
    fields.Required("upperObject", _upperObject);
    fields.Optional("upperOffset", _upperOffset);
    fields.Required("lowerObject", _lowerObject);
    fields.Optional("lowerOffset", _lowerOffset);
    fields.Optional("startRotationY", _startRotationY);
    fields.Optional("endRotationY", _endRotationY);
    fields.Optional("startScale", _startScale);
    fields.Optional("endScale", _endScale);
}

void Vines::Commission() {
    if (!BeginCommission())
        return;
    _originalScale = Owner().LocalScale();
    Owner().SetActive(true);
}

void Vines::Decommission() {
    if (!BeginDecommission())
        return;
    // Forgotten at once: the pool hands these vines to another enemy, and the last one must not steer them.
    _target.Reset();
    Owner().SetLocalScale(_originalScale);
    Owner().SetActive(false);
    FinishDecommission();
}

engine::Vec3 Vines::LocalScale() const {
    return Owner().LocalScale();
}

void Vines::SetLocalScale(const engine::Vec3& scale) {
    Owner().SetLocalScale(scale);
}

void Vines::SetTarget(world::Enemy& enemy) {
    _target = engine::Ref<world::Enemy>(&enemy);
}

void Vines::SetSize(float size) {
    const float s = std::clamp(size, 0.0f, 1.0f);
    _rotationY = _startRotationY + s * (_endRotationY - _startRotationY);
    const engine::Vec3 scale = _startScale + s * (_endScale - _startScale);
    _upperObject->SetLocalScale(scale);
    _lowerObject->SetLocalScale(scale);
}

void Vines::OnUpdate() {
    if (!IsCommissioned() || !_target)
        return;
    world::Enemy& enemy = *_target;
    if (!enemy.Owner().IsActiveInHierarchy()) {
        Decommission();
        return;
    }
    const world::EnemyBone& spine = enemy.Body().MiddleSpine();
    const world::EnemyBone& root = enemy.Body().RootBone();
    Follow(*_upperObject, spine.Position(), spine.Up(), _upperOffset);
    Follow(*_lowerObject, root.Position(), root.Up(), _lowerOffset);
}

void Vines::Follow(engine::SceneObject& object, const engine::Vec3& bonePosition, const engine::Vec3& boneUp,
                   const engine::Vec3& offset) const {
    object.SetPosition(bonePosition + offset);
    // Set afresh each frame, so that the twist is the power's and does not add up from frame to frame.
    object.SetRotation(engine::math::FromToRotation(engine::math::kUp, boneUp));
    object.RotateAround(bonePosition, boneUp, _rotationY);
}

}  // namespace gameplay
