/*
 * Builds looping tween sequences that move, turn or scale an object around its resting pose. For
 * the four offer animations the base class drives the order: OnStart creates the sequence, the
 * subclass appends one cycle through BuildMoves, then the ease and the loops are set. After that,
 * enabling and disabling only play and pause that one sequence, and destruction kills it.
 * VipImproveButtonAnimation stands apart: it builds a new sequence on every enabling and kills it
 * on disabling.
 */
#include "foundation/presentation/attention_animations.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"

namespace foundation {
namespace {

/// A tween of the vertical anchored position alone.
engine::TweenHandle MoveAnchoredY(engine::RectTransform& rect, float y, float duration) {
    // The setter reads x afresh at each step, so a horizontal move made elsewhere survives the
    // tween. Both lambdas hold a bare pointer, so the rectangle must outlive the tween.
    engine::RectTransform* target = &rect;
    return engine::Tweens::To<float>(
        target, [target] { return target->AnchoredPosition().y; },
        [target](const float& value) {
            target->SetAnchoredPosition({target->AnchoredPosition().x, value});
        },
        y, duration);
}

// x and y come from the pose captured when the loop was built, not from the current one; only z
// differs between the moves.
engine::TweenHandle RotateLocalZ(engine::SceneObject& object, const engine::Vec3& rest, float z, float duration) {
    return engine::Tweens::RotateLocal(object, {rest.x, rest.y, z}, duration, engine::RotateMode::Fast);
}

}  // namespace

// AttentionAnimation ---------------------------------------------------------------------------------------------

void AttentionAnimation::Describe(engine::Fields& fields) {
    fields.Optional("duration", _duration);
    fields.Optional("ease", _ease);
    fields.Optional("rectTrm", _rectTrm);
}

engine::RectTransform& AttentionAnimation::Target() const {
    // The rectangle from content wins over the object's own. Every BuildMoves calls this, so an
    // object with neither throws from OnStart.
    if (engine::RectTransform* rect = _rectTrm.TryGet())
        return *rect;
    engine::RectTransform* own = Owner().GetComponent<engine::RectTransform>();
    if (!own)
        throw std::runtime_error("an attention animation needs a rectangle to move");
    return *own;
}

void AttentionAnimation::OnStart() {
    // A sequence that is still active is kept, so a second call cannot stack another loop on the
    // same object.
    if (_sequence.IsActive())
        return;
    _sequence = engine::Tweens::CreateSequence(this);
    BuildMoves(_sequence);
    _sequence.SetEase(_ease);
    SetLoops(_sequence);
}

void AttentionAnimation::OnEnable() {
    _sequence.Play();
}

void AttentionAnimation::OnDisable() {
    _sequence.Pause();
}

void AttentionAnimation::OnDestroy() {
    _sequence.Kill();
}

// The four loops -------------------------------------------------------------------------------------------------

void ScaleAnimation::Describe(engine::Fields& fields) {
    AttentionAnimation::Describe(fields);
    fields.Optional("scaleTo", _scaleTo);
    fields.Optional("loopType", _loopType);
}

void ScaleAnimation::BuildMoves(engine::Sequence& sequence) {
    // The sequence holds only the way out. With the default yoyo the next loop is the way back, so
    // a duration of 1 gives 0.5 s out and 0.5 s back; with Restart the scale jumps back every 0.5
    // s instead.
    sequence.Append(engine::Tweens::Scale(Target().Owner(), _scaleTo, _duration / 2));
}

void ShakePositionAnimation::Describe(engine::Fields& fields) {
    AttentionAnimation::Describe(fields);
    fields.Optional("offsetY", _offsetY);
    fields.Optional("interval", _interval);
}

void ShakePositionAnimation::BuildMoves(engine::Sequence& sequence) {
    engine::RectTransform& rect = Target();
    // The targets are absolute heights measured from this one reading, so repeated cycles do not
    // drift. With the default offset of 8 and duration of 1.5 the hops go to rest +8, -8, +4, -3.2
    // and rest, 0.3 s apiece; the pause of 1 s makes the cycle 2.5 s.
    const float rest = rect.AnchoredPosition().y;
    const float step = _duration / 5;
    // Each hop lower than the one before, so the button settles.
    for (const float share : {1.0f, -1.0f, 0.5f, -0.4f, 0.0f})
        sequence.Append(MoveAnchoredY(rect, rest + share * _offsetY, step));
    sequence.AppendInterval(_interval);
}

void ShakeRotationAnimation::Describe(engine::Fields& fields) {
    AttentionAnimation::Describe(fields);
    fields.Required("angle", _angle);
    fields.Optional("interval", _interval);
}

void ShakeRotationAnimation::BuildMoves(engine::Sequence& sequence) {
    engine::SceneObject& object = Target().Owner();
    const engine::Vec3 rest = object.LocalEulerAngles();
    const float step = _duration / 4;
    // The last share is 0, so the cycle ends at the resting angle and the restart shows no jump.
    // An angle of 10 from rest 0 gives 10, -10, 10, 0, a quarter of the duration apiece.
    for (const float share : {1.0f, -1.0f, 1.0f, 0.0f})
        sequence.Append(RotateLocalZ(object, rest, rest.z + share * _angle, step));
    sequence.AppendInterval(_interval);
}

void ShakeScaleAnimation::Describe(engine::Fields& fields) {
    AttentionAnimation::Describe(fields);
    fields.Optional("scaleTo", _scaleTo);
    fields.Optional("interval", _interval);
}

void ShakeScaleAnimation::BuildMoves(engine::Sequence& sequence) {
    engine::SceneObject& object = Target().Owner();
    const engine::Vec3 rest = object.LocalScale();
    // Halfway between rest and the full scale, whatever the rest is: from 1 to 1.2 it is 1.1, and
    // the moves run 1.2, 1, 1.1, 1.
    const engine::Vec3 half = rest + (_scaleTo - rest) / 2.0f;
    const float step = _duration / 4;
    for (const engine::Vec3& scale : {_scaleTo, rest, half, rest})
        sequence.Append(engine::Tweens::Scale(object, scale, step));
    sequence.AppendInterval(_interval);
}

// VipImproveButtonAnimation --------------------------------------------------------------------------------------

void VipImproveButtonAnimation::Describe(engine::Fields& fields) {
    fields.Optional("scaleTo", _scaleTo);
    fields.Optional("duration", _duration);
    fields.Optional("interval", _interval);
    fields.Optional("ease", _ease);
}

void VipImproveButtonAnimation::OnEnable() {
    engine::SceneObject& object = Owner();
    // Disabling can cut a pulse short and leave the scale anywhere in between, so each run starts
    // from one again. With the default values a cycle is 0.5 s out, 0.5 s back and 0.5 s of rest.
    object.SetLocalScale(engine::Vec3(1));
    // Out and back as one yoyo of two loops, nested so that the rest follows the pair.
    engine::TweenHandle pulse =
        engine::Tweens::Scale(object, _scaleTo, _duration).SetEase(_ease).SetLoops(2, engine::LoopType::Yoyo);
    _sequence = engine::Tweens::CreateSequence(this);
    _sequence.Append(pulse);
    _sequence.AppendInterval(_interval);
    _sequence.SetLoops(-1, engine::LoopType::Restart);
}

void VipImproveButtonAnimation::OnDisable() {
    _sequence.Kill();
    _sequence = {};
}

}  // namespace foundation
