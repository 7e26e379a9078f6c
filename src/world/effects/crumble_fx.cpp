/*
 * Throws apart rigid fragments posed on an enemy's bones, and runs the puddle that can drag an
 * enemy along. EnemyCrumbleFX must be commissioned before TakeTheForm, which resets, poses and
 * pushes the fragments and registers for updates; OnSystemUpdate then waits, shrinks them and
 * decommissions the effect by itself. MeltPool is driven from outside: its user scales it, turns
 * its physics on and calls DragTarget, after which the puddle's own updates move the target.
 */
#include "world/effects/crumble_fx.h"

#include "engine/content/fields.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/update/update_system.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"

namespace world {

void EnemyFragment::Describe(engine::Fields& fields) {
    fields.Optional("boneIndex", _boneIndex);
    fields.Optional("rigidbdy", _rigidbdy);
    fields.Optional("renderer", _renderer);
    fields.Check(_boneIndex >= 0, "boneIndex cannot be negative");
}

EnemyBone* EnemyFragment::FindBone(EnemyBody& body) const {
    const auto& bones = body.AllBones();
    // An index equal to the bone count is already out of range: three bones accept 0 to 2, and a
    // body without bones gives nullptr for every index.
    if (_boneIndex < 0 || static_cast<size_t>(_boneIndex) >= bones.size())
        return nullptr;
    return bones[static_cast<size_t>(_boneIndex)].TryGet();
}

bool EnemyFragment::FindAndCopyBone(EnemyBody& body) {
    EnemyBone* bone = FindBone(body);
    if (!bone)
        return false;
    Owner().SetPositionAndRotation(bone->Owner().Position(), bone->Owner().Rotation());
    return true;
}

void EnemyFragment::AddForce(const engine::Vec3& force, engine::ForceMode mode) {
    if (engine::Rigidbody* body = _rigidbdy.TryGet())
        body->AddForce(force, mode);
}

void EnemyFragment::TakeMaterialOf(const engine::MeshRenderer* renderer) {
    engine::MeshRenderer* own = _renderer.TryGet();
    if (!own || !renderer || !renderer->GetMaterialAsset())
        return;
    own->SetMaterialAsset(renderer->GetMaterialAsset());
}

void EnemyFragment::Still() {
    if (engine::Rigidbody* body = _rigidbdy.TryGet()) {
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
}

void EnemyCrumbleFX::Describe(engine::Fields& fields) {
    fields.Optional("fragments", _fragments);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("fadeoutDelay", _fadeoutDelay);
    fields.Optional("fadeoutDuration", _fadeoutDuration);
    fields.Check(_fadeoutDuration > 0, "fadeoutDuration must be positive");
}

void EnemyCrumbleFX::TakeTheForm(EnemyBody& body) {
    // Taken during a cleanup, the effect is already back in its pool and must not be set flying.
    if (!IsCommissioned())
        return;
    const engine::Vec3 centre = body.ModelRoot().Position();
    for (auto& reference : _fragments) {
        EnemyFragment* fragment = reference.TryGet();
        if (!fragment)
            continue;
        // A reused fragment can still carry the speed and the shrunken scale of its last flight,
        // so both are reset before the new push.
        fragment->Still();
        fragment->StartScale = body.FXScale();
        fragment->Owner().SetLocalScale(fragment->StartScale);
        fragment->FindAndCopyBone(body);
        fragment->TakeMaterialOf(body.ModelRederer());
        // Measured after the bone's pose is copied, so that each crumb flies away from the model's
        // root along its own line. A fragment exactly at the root has no direction and gets no
        // push.
        const engine::Vec3 direction = engine::math::Normalized(fragment->Position() - centre);
        if (direction != engine::Vec3(0))
            fragment->AddForce(direction * _pushForce, engine::ForceMode::Impulse);
    }
    _fadeoutTimer = _fadeoutDelay;
    _fadeoutStartTime = foundation::UpdateSystem::TimeTotal + _fadeoutDelay;
    foundation::UpdateSystem::StartUpdate(*this);
}

void EnemyCrumbleFX::OnSystemUpdate(float deltaTime) {
    if (_fadeoutTimer >= 0) {
        _fadeoutTimer -= deltaTime;
        return;
    }
    // With a delay of 0.8 and a duration of 0.5, t is 0.5 at 1.05 seconds after TakeTheForm and
    // the crumbs are at half size. The wait is counted from deltaTime but t from TimeTotal, so t
    // can begin slightly below 0; the clamp keeps the crumbs from growing then.
    const float t = (foundation::UpdateSystem::TimeTotal - _fadeoutStartTime) / _fadeoutDuration;
    if (t >= 1) {
        foundation::UpdateSystem::StopUpdate(*this);
        Decommission();
        return;
    }
    for (auto& reference : _fragments) {
        if (EnemyFragment* fragment = reference.TryGet())
            fragment->Owner().SetLocalScale(glm::mix(fragment->StartScale, engine::Vec3(0), engine::math::Clamp01(t)));
    }
}

void EnemyCrumbleFX::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void EnemyCrumbleFX::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
}

void EnemyCrumbleFX::Decommission() {
    if (!BeginDecommission())
        return;
    Owner().SetActive(false);
    FinishDecommission();
}

void MeltPool::Describe(engine::Fields& fields) {
    fields.Optional("collider", _collider);
    fields.Optional("rigidbody", _rigidbody);
}

void MeltPool::TogglePhysics(bool state) {
    if (engine::Collider* collider = _collider.TryGet())
        collider->SetEnabled(state);
    if (engine::Rigidbody* body = _rigidbody.TryGet())
        body->SetKinematic(!state);
}

void MeltPool::DragTarget(engine::SceneObject& target) {
    _target = engine::Ref<engine::SceneObject>(&target);
    // A puddle at x 2 with its target at x 3 stores an offset of 1; once the puddle has slid to x
    // 5, the target is put at x 6. Rotation is not followed.
    _targetOffset = target.Position() - Owner().Position();
    foundation::UpdateSystem::StartUpdate(*this);
}

void MeltPool::OnSystemUpdate(float) {
    if (engine::SceneObject* target = _target.TryGet())
        target->SetPosition(Owner().Position() + _targetOffset);
}

void MeltPool::Commission() {
    if (!BeginCommission())
        return;
    _scaleAtCommission = Owner().LocalScale();
    TogglePhysics(false);
    Owner().SetActive(true);
}

void MeltPool::Decommission() {
    if (!BeginDecommission())
        return;
    Owner().SetActive(false);
    // The scale is changed from outside during use, and the next Commission records whatever it
    // finds, so the starting scale has to be back before the puddle is handed over.
    Owner().SetLocalScale(_scaleAtCommission);
    foundation::UpdateSystem::StopUpdate(*this);
    _target.Reset();
    FinishDecommission();
}

}  // namespace world
