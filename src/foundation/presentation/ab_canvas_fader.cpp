/*
 * Fades a canvas group's alpha between two configured sides and switches its object, interactivity
 * and raycast blocking along the way. Begin applies the departure settings and stores the delay,
 * speed and target of the run; OnSystemUpdate then moves the alpha until it is within tolerance,
 * applies the arrival settings and publishes. The Force methods stop a run and go straight to the
 * arrival settings.
 */
#include "foundation/presentation/ab_canvas_fader.h"

#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/log.h"

namespace foundation {

void ABCanvasFader::Describe(engine::Fields& fields) {
    fields.Optional("aState", _a.state);
    fields.Optional("enableGOOnA", _a.enableGO);
    fields.Optional("disableGOOnA", _a.disableGO);
    fields.Optional("enableInteractivityOnA", _a.enableInteractivity);
    fields.Optional("disableInteractivityOnA", _a.disableInteractivity);
    fields.Optional("blockStateA", _a.blockState);
    fields.Optional("delayBeforeA", _a.delayBefore);
    fields.Optional("durationSpeedToA", _a.durationSpeed);
    fields.Optional("bState", _b.state);
    fields.Optional("enableGOOnB", _b.enableGO);
    fields.Optional("disableGOOnB", _b.disableGO);
    fields.Optional("enableInteractivityOnB", _b.enableInteractivity);
    fields.Optional("disableInteractivityOnB", _b.disableInteractivity);
    fields.Optional("blockStateB", _b.blockState);
    fields.Optional("delayBeforeB", _b.delayBefore);
    fields.Optional("durationSpeedToB", _b.durationSpeed);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("tolerance", _tolerance);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    fields.Optional("cgGO", _cgGO);
    fields.Required("cg", _cg);
    // The update treats whatever is not Lerp as a step towards the target, so other types must be
    // refused here.
    fields.Check(_tweenType == TweenType::Lerp || _tweenType == TweenType::MoveTowards,
                 "a canvas fader plays Lerp or MoveTowards");
    fields.Method("DoA", this, &ABCanvasFader::DoA);
    fields.Method("DoB", this, &ABCanvasFader::DoB);
    fields.Method("ForceA", this, &ABCanvasFader::ForceA);
    fields.Method("ForceB", this, &ABCanvasFader::ForceB);
}

void ABCanvasFader::SetActive(bool active) {
    if (engine::SceneObject* object = _cgGO.TryGet())
        object->SetActive(active);
}

void ABCanvasFader::Begin(ABState state) {
    engine::CanvasGroup* group = _cg.TryGet();
    if (!group) {
        engine::Log::Warning("{}no canvas group to fade", LogPrefix());
        return;
    }
    const Side& side = SideOf(state);
    const Side& other = SideOf(state == ABState::AState ? ABState::BState : ABState::AState);
    // Only switching on happens at departure. Switching the object off waits for Arrive, or the
    // fade would not be seen.
    if (side.enableGO)
        SetActive(true);
    if (side.enableInteractivity)
        group->SetInteractable(true);
    if (side.disableInteractivity)
        group->SetInteractable(false);
    group->SetBlocksRaycasts(side.blockState);
    group->SetAlpha(other.state);
    _delay = side.delayBefore;
    _durationSpeed = side.durationSpeed;
    // Progress is measured from the end of the delay, so a Lerp does not jump ahead when the delay
    // runs out.
    _startTime = Now(_ignoreUpdateTimeScale) + _delay;
    _target = side.state;
    _next = state;
    BeginRun();
}

void ABCanvasFader::OnSystemUpdate(float deltaTime) {
    engine::CanvasGroup* group = _cg.TryGet();
    if (!group) {
        EndRun();
        return;
    }
    float step = FrameStep(_ignoreUpdateTimeScale, deltaTime);
    _delay -= step;
    if (_delay > 0)
        return;
    // The same setting is a duration for Lerp and a speed for MoveTowards: 2 with a step of 0.02
    // moves alpha by at most 0.04.
    float t = _tweenType == TweenType::Lerp
                  ? TweenExt::Progress(Now(_ignoreUpdateTimeScale) - _startTime, _durationSpeed)
                  : _durationSpeed * step;
    float alpha = TweenExt::DoOperation(_tweenType, group->Alpha(), _target, t);
    group->SetAlpha(alpha);
    if (std::abs(alpha - _target) > _tolerance)
        return;
    // The run ends before listeners are told, so a listener can begin a new fade without this call
    // ending it.
    EndRun();
    Arrive(_next);
    _currentState = _next;
    PublishReached(_next);
}

// When both flags of a pair are set, the later call wins. The object ends up inactive on either
// side, but the group ends up interactable at A and not interactable at B.
void ABCanvasFader::Arrive(ABState state) {
    engine::CanvasGroup* group = _cg.TryGet();
    const Side& side = SideOf(state);
    if (state == ABState::AState) {
        if (side.enableGO)
            SetActive(true);
        if (side.disableGO)
            SetActive(false);
        if (group && side.disableInteractivity)
            group->SetInteractable(false);
        if (group && side.enableInteractivity)
            group->SetInteractable(true);
    } else {
        if (side.enableGO)
            SetActive(true);
        if (group && side.enableInteractivity)
            group->SetInteractable(true);
        if (side.disableGO)
            SetActive(false);
        if (group && side.disableInteractivity)
            group->SetInteractable(false);
    }
}

// Stopping first keeps a running fade from overwriting the alpha on its next update. Raycast
// blocking stays as the last Begin left it.
void ABCanvasFader::ForceA() {
    Stop();
    if (engine::CanvasGroup* group = _cg.TryGet())
        group->SetAlpha(_a.state);
    Arrive(ABState::AState);
}

void ABCanvasFader::ForceB() {
    Stop();
    if (engine::CanvasGroup* group = _cg.TryGet())
        group->SetAlpha(_b.state);
    Arrive(ABState::BState);
}

}  // namespace foundation
