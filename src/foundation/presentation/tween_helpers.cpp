/*
 * Starts tweeners in response to events and spins objects. The two trigger components go through
 * ABTweenerExt, one when enabled and the other on signals from a source tweener, while Rotator
 * joins the UpdateSystem pass between OnEnable and OnDisable.
 */
#include "foundation/presentation/tween_helpers.h"

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "foundation/update/update_system.h"

namespace foundation {

namespace {
constexpr float kDirectionCoinFlip = 0.5f;
}  // namespace

void OnEnableTriggerTweeners::Describe(engine::Fields& fields) {
    fields.Optional("tweeners", _tweeners);
    fields.Optional("trueAFalseB", _trueAFalseB);
}

void OnEnableTriggerTweeners::OnEnable() {
    if (_trueAFalseB)
        ABTweenerExt::DoA(_tweeners);
    else
        ABTweenerExt::DoB(_tweeners);
}

void TweenWhileTweening::Describe(engine::Fields& fields) {
    fields.Required("eventsTweener", _eventsTweener);
    fields.Optional("inverted", _inverted);
    fields.Optional("manipulatedTweeners", _manipulatedTweeners);
}

void TweenWhileTweening::OnCreate() {
    Tweener* source = _eventsTweener.TryGet();
    if (!source)
        return;
    // Both subscriptions are made once, at creation, so a source that is missing then is not
    // picked up later.
    source->OnStarted.Subscribe(this, [this] {
        if (_inverted)
            ABTweenerExt::DoA(_manipulatedTweeners);
        else
            ABTweenerExt::DoB(_manipulatedTweeners);
    });
    // The mirror image of the start handler. Tweener's own Stop does not publish Complete, so a
    // source halted that way does not trigger this return.
    source->Complete.Subscribe(this, [this] {
        if (_inverted)
            ABTweenerExt::DoB(_manipulatedTweeners);
        else
            ABTweenerExt::DoA(_manipulatedTweeners);
    });
}

void Rotator::Describe(engine::Fields& fields) {
    fields.Optional("rotation", _rotation);
    fields.Optional("randomizeDirection", _randomizeDirection);
    fields.Optional("transform", _transform);
    fields.Optional("direction", _direction);
    fields.Method("SetDirection", this, &Rotator::SetDirection);
}

void Rotator::OnEnable() {
    if (!_transform)
        _transform = &Owner();
    // Drawn again at each enable, replacing any direction set before.
    if (_randomizeDirection)
        _direction = engine::Random::Value() > kDirectionCoinFlip ? 1 : -1;
    UpdateSystem::StartUpdate(*this);
}

void Rotator::OnDisable() {
    UpdateSystem::StopUpdate(*this);
}

void Rotator::OnSystemUpdate(float deltaTime) {
    // A rotation of 90 about z with direction -1 and a 0.5 s frame turns the target by -45
    // degrees.
    if (engine::SceneObject* target = _transform.TryGet())
        target->Rotate(_rotation * static_cast<float>(_direction) * deltaTime);
}

}  // namespace foundation
