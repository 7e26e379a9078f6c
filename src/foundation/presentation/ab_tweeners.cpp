/*
 * Moves scales, sizes, positions, colours, offsets, angles and sprite alphas between an A end and
 * a B end. Begin records the heading and start time, and OnSystemUpdate writes a new value until
 * the end is reached, then publishes the side. Scale, size and the three movers share one
 * templated run, to which they supply reading, writing and their ends; that run also handles
 * delays and loops. The colour, offset, angle and sprite tweeners keep smaller loops of their own.
 * Force methods stop the run before they write an end value, since the next update would otherwise
 * overwrite it.
 */
#include "foundation/presentation/ab_tweeners.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace foundation {

namespace {

ABState Other(ABState state) {
    return state == ABState::AState ? ABState::BState : ABState::AState;
}

// Distances stay squared to save a root, so tolerances must be squared too: 0.0001 stands for a
// distance of 0.01.
float SqrDistance(const engine::Vec2& a, const engine::Vec2& b) {
    engine::Vec2 d = a - b;
    return glm::dot(d, d);
}

float SqrDistance(const engine::Vec3& a, const engine::Vec3& b) {
    engine::Vec3 d = a - b;
    return glm::dot(d, d);
}

// Alpha counts as a fourth component, so a change in transparency alone still has to finish.
float SqrDistance(const engine::Color& a, const engine::Color& b) {
    float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// Binding through the base pointer still reaches each tweener's own overrides, because these
// methods are virtual.
void DescribeContract(engine::Fields& fields, ABTweener* tweener) {
    fields.Method("DoA", tweener, &ABTweener::DoA);
    fields.Method("DoB", tweener, &ABTweener::DoB);
    fields.Method("ForceA", tweener, &ABTweener::ForceA);
    fields.Method("ForceB", tweener, &ABTweener::ForceB);
}

}  // namespace

// The shared run ----------------------------------------------------------------------------------------------

template <class V>
void ValueABTweener<V>::DescribeRun(engine::Fields& fields, bool withDurations, const char* clockField) {
    fields.Optional("tweenType", _tweenType);
    // Tweeners that bring their own speed or duration field pass false, so the content does not
    // offer two settings for one thing.
    if (withDurations) {
        fields.Optional("durationToA", _durationToA);
        fields.Optional("durationToB", _durationToB);
    }
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional(clockField, _ignoreUpdateTimeScale);
    fields.Optional("sqrTolerance", _sqrTolerance);
    fields.Optional("loop", _loop);
    fields.Optional("loopCount", _loopCount);
    DescribeContract(fields, this);
}

// Sets up one leg towards `state`. A fresh start refills the loop count, while the turn at the end
// of a looping leg passes false so that the count keeps running down.
template <class V>
void ValueABTweener<V>::Begin(ABState state, bool resetLoops) {
    if (resetLoops)
        _loopsLeft = _loopCount;
    _heading = state;
    // Starting at the other end makes the value jump there first. Otherwise the leg leaves from
    // the current value, so reversing midway is smooth.
    if (_startAtOtherEnd) {
        _from = End(Other(state));
        Write(_from);
    } else {
        _from = Read();
    }
    _delay = DelayBefore(state);
    // The start lies after the delay, so elapsed time is about zero when the first value is
    // written.
    _startTime = Now(_ignoreUpdateTimeScale) + _delay;
    // This hook runs for every leg, turns included, and before the run begins, so per-leg values
    // are ready for the first update.
    LegStarted();
    BeginRun();
}

// Takes up an end value changed during a run. The leg restarts its timing from the current value,
// which avoids a jump; when idle or heading the other way nothing is needed, as the end is read
// afresh later.
template <class V>
void ValueABTweener<V>::Retarget(ABState state) {
    if (!_isRunning || _heading != state)
        return;
    _from = Read();
    _startTime = Now(_ignoreUpdateTimeScale);
}

// For towards types t is the size of one step, not progress, so comparing it with 1 would say
// nothing about arrival. They are judged by distance, as are tweeners that ask for it.
template <class V>
bool ValueABTweener<V>::Arrived(const V& value, const V& end, float t) const {
    if (_arriveByTolerance || TweenExt::IsTowardsType(_tweenType))
        return SqrDistance(value, end) <= _sqrTolerance;
    return t >= 1;
}

template <class V>
void ValueABTweener<V>::OnSystemUpdate(float deltaTime) {
    float step = FrameStep(_ignoreUpdateTimeScale, deltaTime);
    _delay -= step;
    if (_delay > 0)
        return;
    // The end is read on each update, so a target point that moves during the leg is followed.
    const V end = End(_heading);
    float t = 0;
    V value;
    if (TweenExt::IsTowardsType(_tweenType)) {
        // Here the duration setting acts as a speed: 5 with a step of 0.02 allows a move of 0.1
        // from the current value. The other types below shape from the fixed start value instead.
        t = DurationTo(_heading) * step;
        value = Shape(Read(), end, t);
    } else {
        t = TweenExt::Progress(Now(_ignoreUpdateTimeScale) - _startTime, DurationTo(_heading));
        value = Shape(_from, end, t);
    }
    Write(value);
    // Published before the arrival check, so listeners also see the last value of a leg.
    OnTween.Publish();
    if (!Arrived(value, end, t))
        return;
    const ABState reached = _heading;
    // The infinite flag has no effect unless looping is on. A loop count of 2 gives three legs:
    // arrivals find 2, 1 and 0 loops left, and the third one stops.
    const bool again = _loop && (_infiniteLoop || _loopsLeft - 1 >= 0);
    // A final leg ends its run before publishing, so a listener may start another one. A looping
    // leg stays running through the turn.
    if (!again)
        EndRun();
    _currentState = reached;
    PublishReached(reached);
    AfterArrival(reached);
    if (again) {
        if (!_infiniteLoop)
            --_loopsLeft;
        Begin(Other(reached), false);
    }
}

// Jumps to an end and reports it just as a finished leg would, but does not go on looping.
template <class V>
void ValueABTweener<V>::Force(ABState state) {
    Stop();
    Write(End(state));
    _currentState = state;
    PublishReached(state);
    AfterArrival(state);
}

// The template's bodies live in this source file, so other files can link only against the types
// instantiated here. A new value type needs a line here and a SqrDistance overload.
template class ValueABTweener<engine::Vec2>;
template class ValueABTweener<engine::Vec3>;

// ABScaler ----------------------------------------------------------------------------------------------------

ABScaler::ABScaler() {
    _durationToA = 0.25f;
    _durationToB = 0.25f;
}

void ABScaler::Describe(engine::Fields& fields) {
    fields.Optional("target", _target);
    fields.Optional("scaleA", _scaleA);
    fields.Optional("scaleB", _scaleB);
    fields.Optional("customCurve", _customCurve);
    fields.Optional("infiniteLoop", _infiniteLoop);
    DescribeRun(fields, true);
}

// Without a configured target the component scales its own object.
void ABScaler::OnCreate() {
    if (!_target)
        _target = &Owner();
}

engine::Vec3 ABScaler::Read() const {
    engine::SceneObject* target = _target.TryGet();
    return target ? target->LocalScale() : engine::Vec3(0);
}

void ABScaler::Write(const engine::Vec3& value) {
    if (engine::SceneObject* target = _target.TryGet())
        target->SetLocalScale(value);
}

// A custom curve ignores both ends: its value is the uniform scale itself, so 1.2 gives 1.2 on all
// three axes whichever way the run goes. Either result is kept from going negative.
engine::Vec3 ABScaler::Shape(const engine::Vec3& from, const engine::Vec3& to, float t) const {
    if (_tweenType == TweenType::CustomCurve)
        return TweenExt::ClampToPositive(engine::Vec3(_customCurve.Evaluate(t)));
    return TweenExt::ClampToPositive(TweenExt::DoOperation(_tweenType, from, to, t));
}

// The new scale is stored in any case; a run already heading for A continues from the current
// scale towards it.
void ABScaler::SetScaleA(const engine::Vec3& scale) {
    _scaleA = scale;
    Retarget(ABState::AState);
}

void ABScaler::SetScaleB(const engine::Vec3& scale) {
    _scaleB = scale;
    Retarget(ABState::BState);
}

// ABRectTrmSizeTweener ----------------------------------------------------------------------------------------

ABRectTrmSizeTweener::ABRectTrmSizeTweener() {
    // Arrival is judged by how close the size is, even for types that run on progress.
    _arriveByTolerance = true;
}

void ABRectTrmSizeTweener::Describe(engine::Fields& fields) {
    fields.Required("rect", _rect);
    fields.Optional("sizeA", _sizeA);
    fields.Optional("sizeB", _sizeB);
    DescribeRun(fields, true);
}

engine::Vec2 ABRectTrmSizeTweener::Read() const {
    engine::RectTransform* rect = _rect.TryGet();
    return rect ? rect->Size() : engine::Vec2(0);
}

void ABRectTrmSizeTweener::Write(const engine::Vec2& value) {
    // Width and height are set separately, each against the anchors the rect has now.
    if (engine::RectTransform* rect = _rect.TryGet()) {
        rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, value.x);
        rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, value.y);
    }
}

// ABMover -----------------------------------------------------------------------------------------------------

ABMover::ABMover() {
    _arriveByTolerance = true;
    // A leg leaves from wherever the target stands, so changing direction midway causes no jump.
    _startAtOtherEnd = false;
    _sqrTolerance = 0.0001f;
}

void ABMover::Describe(engine::Fields& fields) {
    fields.Optional("target", _target);
    fields.Required("pointA", _pointA);
    fields.Required("pointB", _pointB);
    fields.Optional("pointAOffset", PointAOffset);
    fields.Optional("pointBOffset", PointBOffset);
    fields.Optional("duration", _duration);
    fields.Optional("autoRun", _autoRun);
    fields.Optional("infiniteLoop", _infiniteLoop);
    // One duration field serves both directions, and the clock setting has a different field name
    // from the other tweeners.
    DescribeRun(fields, false, "ignoreTimeScale");
}

void ABMover::OnCreate() {
    if (!_target)
        _target = &Owner();
}

void ABMover::OnEnable() {
    if (!_autoRun)
        return;
    // The target has to be put at A first, because a leg would otherwise start from its current
    // position.
    ForceA();
    DoB();
}

engine::Vec3 ABMover::Read() const {
    engine::SceneObject* target = _target.TryGet();
    return target ? target->Position() : engine::Vec3(0);
}

void ABMover::Write(const engine::Vec3& value) {
    if (engine::SceneObject* target = _target.TryGet())
        target->SetPosition(value);
}

// Works in world space. A missing point counts as the origin, with the offset still added.
engine::Vec3 ABMover::End(ABState state) const {
    const auto& point = state == ABState::AState ? _pointA : _pointB;
    const engine::Vec3& offset = state == ABState::AState ? PointAOffset : PointBOffset;
    engine::SceneObject* object = point.TryGet();
    return (object ? object->Position() : engine::Vec3(0)) + offset;
}

// Complete follows the reached event, when the current state is already updated.
void ABMover::AfterArrival(ABState) {
    Complete.Publish();
}

// Differs from Force in three ways: it uses the point's bare position without the offset, leaves
// the target in place if the point is missing, and with looping on sets off for the other end at
// once. That leg continues the existing loop count.
void ABMover::ForceEnd(ABState state) {
    Stop();
    const auto& point = state == ABState::AState ? _pointA : _pointB;
    if (engine::SceneObject* object = point.TryGet())
        Write(object->Position());
    _currentState = state;
    PublishReached(state);
    AfterArrival(state);
    if (_loop)
        Begin(Other(state), false);
}

// ABLocalMover ------------------------------------------------------------------------------------------------

ABLocalMover::ABLocalMover() {
    _tweenType = TweenType::MoveTowards;
    _arriveByTolerance = true;
    _startAtOtherEnd = false;
    _sqrTolerance = 0.0001f;
}

// Offers only part of the shared settings. Tween type, tolerance and loop count are not
// configurable, so this mover keeps stepping at a speed.
void ABLocalMover::Describe(engine::Fields& fields) {
    fields.Optional("target", _target);
    fields.Required("pointA", _pointA);
    fields.Required("pointB", _pointB);
    fields.Optional("minMaxSpeed", _minMaxSpeed);
    fields.Optional("loop", _loop);
    fields.Optional("runSeparately", _runSeparately);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    DescribeContract(fields, this);
}

void ABLocalMover::OnCreate() {
    if (!_target)
        _target = &Owner();
    _infiniteLoop = true;  // a looping local mover turns at each end for as long as it runs
}

void ABLocalMover::OnEnable() {
    if (_runSeparately)
        DoB();
}

// Does nothing when the target already rests at A. The current state has a value even before a leg
// has finished, so _reachedOnce is needed to let the very first call through.
void ABLocalMover::DoA() {
    if (_reachedOnce && _currentState == ABState::AState && !_isRunning)
        return;
    Begin(ABState::AState, true);
}

void ABLocalMover::DoB() {
    if (_reachedOnce && _currentState == ABState::BState && !_isRunning)
        return;
    Begin(ABState::BState, true);
}

engine::Vec3 ABLocalMover::Read() const {
    engine::SceneObject* target = _target.TryGet();
    return target ? target->LocalPosition() : engine::Vec3(0);
}

void ABLocalMover::Write(const engine::Vec3& value) {
    if (engine::SceneObject* target = _target.TryGet())
        target->SetLocalPosition(value);
}

// Local positions are compared as plain numbers, so the points and the target must share a parent
// for them to meet in the scene.
engine::Vec3 ABLocalMover::End(ABState state) const {
    engine::SceneObject* point = (state == ABState::AState ? _pointA : _pointB).TryGet();
    return point ? point->LocalPosition() : engine::Vec3(0);
}

// Draws a new speed between x and y for each leg, so a looping mover varies its pace from turn to
// turn.
void ABLocalMover::LegStarted() {
    _speed = engine::Random::Range(_minMaxSpeed.x, _minMaxSpeed.y);
}

void ABLocalMover::AfterArrival(ABState) {
    // Set before Complete is published, so that a handler calling DoA or DoB already sees the
    // arrival.
    _reachedOnce = true;
    Complete.Publish();
}

// ABAnchoredMover ---------------------------------------------------------------------------------------------

ABAnchoredMover::ABAnchoredMover() {
    _arriveByTolerance = true;
    _startAtOtherEnd = false;
}

void ABAnchoredMover::Describe(engine::Fields& fields) {
    fields.Required("rect", _rect);
    fields.Optional("initialA", _initialA);
    fields.Optional("destinationB", _destinationB);
    fields.Optional("movementSpeed", _movementSpeed);
    // The single movement speed replaces the two durations, hence false.
    DescribeRun(fields, false);
}

engine::Vec2 ABAnchoredMover::Read() const {
    engine::RectTransform* rect = _rect.TryGet();
    return rect ? rect->AnchoredPosition() : engine::Vec2(0);
}

void ABAnchoredMover::Write(const engine::Vec2& value) {
    if (engine::RectTransform* rect = _rect.TryGet())
        rect->SetAnchoredPosition(value);
}

// ABColorTweener ----------------------------------------------------------------------------------------------

void ABColorTweener::Describe(engine::Fields& fields) {
    fields.Required("graphic", _graphic);
    fields.Optional("aColor", _aColor);
    fields.Optional("bColor", _bColor);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("durationSpeed", _durationSpeed);
    // The update knows only these two ways of computing t.
    fields.Check(_tweenType == TweenType::Lerp || _tweenType == TweenType::MoveTowards,
                 "a colour tweener plays Lerp or MoveTowards");
    DescribeContract(fields, this);
}

void ABColorTweener::Begin(ABState state) {
    _heading = state;
    _startTime = engine::Time::GameTime();
    BeginRun();
}

void ABColorTweener::OnSystemUpdate(float) {
    engine::Graphic* graphic = _graphic.TryGet();
    // With the graphic gone the run ends quietly and no side is reported as reached.
    if (!graphic) {
        EndRun();
        return;
    }
    float t = _tweenType == TweenType::Lerp ? TweenExt::Progress(engine::Time::GameTime() - _startTime, _durationSpeed)
                                            : _durationSpeed * engine::Time::DeltaTime();
    const engine::Color end = EndColor(_heading);
    // The current colour is the starting value each time, so Lerp takes a growing share of what is
    // left and not of the whole span.
    engine::Color color = TweenExt::DoOperation(_tweenType, graphic->GetColor(), end, t);
    graphic->SetColor(color);
    // The colour is not snapped to its end, so a run can finish a little short of it, within this
    // threshold.
    if (SqrDistance(color, end) >= kArrivalSqrDistance)
        return;
    EndRun();
    _currentState = _heading;
    PublishReached(_heading);
}

void ABColorTweener::Force(ABState state) {
    Stop();
    if (engine::Graphic* graphic = _graphic.TryGet())
        graphic->SetColor(EndColor(state));
    PublishReached(state);
}

// ABOffsetTweener ---------------------------------------------------------------------------------------------

void ABOffsetTweener::Describe(engine::Fields& fields) {
    fields.Required("rect", _rect);
    fields.Optional("ALeftTop", _ALeftTop);
    fields.Optional("ARightBottom", _ARightBottom);
    fields.Optional("BLeftTop", _BLeftTop);
    fields.Optional("BRightBottom", _BRightBottom);
    fields.Optional("tweenDuration", _tweenDuration);
    DescribeContract(fields, this);
}

void ABOffsetTweener::Apply(const engine::Vec2& min, const engine::Vec2& max) {
    if (engine::RectTransform* rect = _rect.TryGet()) {
        rect->SetOffsetMin(min);
        rect->SetOffsetMax(max);
    }
}

// Starting from the current offsets lets a run be reversed midway without a jump. Without a rect
// no run begins.
void ABOffsetTweener::Begin(ABState state) {
    engine::RectTransform* rect = _rect.TryGet();
    if (!rect)
        return;
    _heading = state;
    _startMin = rect->OffsetMin();
    _startMax = rect->OffsetMax();
    _startTime = engine::Time::GameTime();
    BeginRun();
}

void ABOffsetTweener::OnSystemUpdate(float) {
    float t = TweenExt::Progress(engine::Time::GameTime() - _startTime, _tweenDuration);
    const bool toA = _heading == ABState::AState;
    // The LeftTop pair drives the minimum offset and the RightBottom pair the maximum. Both use
    // the same t, so the edges arrive together.
    Apply(TweenExt::DoOperation(TweenType::Lerp, _startMin, toA ? _ALeftTop : _BLeftTop, t),
          TweenExt::DoOperation(TweenType::Lerp, _startMax, toA ? _ARightBottom : _BRightBottom, t));
    if (t < 1)
        return;
    PublishReached(_heading);
    Stop();
}

void ABOffsetTweener::ForceA() {
    Stop();
    Apply(_ALeftTop, _ARightBottom);
}

void ABOffsetTweener::ForceB() {
    Stop();
    Apply(_BLeftTop, _BRightBottom);
}

// ABCurveRotatorZ ---------------------------------------------------------------------------------------------

ABCurveRotatorZ::ABCurveRotatorZ() {
    // The default curve rises from 0 to 1, which turns the target from no rotation to the full
    // angle.
    _curve.keys = {{0, 0, engine::Tangent::Smooth}, {1, 1, engine::Tangent::Smooth}};
}

void ABCurveRotatorZ::Describe(engine::Fields& fields) {
    fields.Optional("target", _target);
    fields.Optional("curve", _curve);
    fields.Optional("maxAngle", _maxAngle);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("duration", _duration);
    fields.Optional("delayBeforeA", _delayBeforeA);
    fields.Optional("delayBeforeB", _delayBeforeB);
    fields.Check(_tweenType == TweenType::Lerp || _tweenType == TweenType::MoveTowards,
                 "a rotator plays Lerp or MoveTowards");
    DescribeContract(fields, this);
}

// x is a place on the curve, not an angle: a curve value of 0.5 with a maximum of 90 gives 45. The
// whole rotation is replaced, so x and y turns are lost. An unset target means the owner, but one
// that was set and is gone is left alone.
void ABCurveRotatorZ::ApplyAngle(float x) {
    engine::SceneObject* target = _target ? _target.TryGet() : &Owner();
    if (target)
        target->SetRotation(engine::math::Euler(engine::Vec3(0, 0, _curve.Evaluate(x) * _maxAngle)));
}

void ABCurveRotatorZ::Begin(ABState state) {
    _heading = state;
    // The delay is folded into the start time, so elapsed time stays negative until it has passed.
    _startTime = engine::Time::GameTime() + (state == ABState::AState ? _delayBeforeA : _delayBeforeB);
    BeginRun();
}

void ABCurveRotatorZ::OnSystemUpdate(float) {
    const bool toA = _heading == ABState::AState;
    float progress = TweenExt::Progress(engine::Time::GameTime() - _startTime, _duration);
    // Works from fixed ends one unit apart, so a run starts at the far end whatever the present
    // angle. Progress 0.3 gives 0.3 towards B and 0.7 towards A with either tween type.
    ApplyAngle(TweenExt::DoOperation(_tweenType, toA ? 1.0f : 0.0f, toA ? 0.0f : 1.0f, progress));
    if (progress < 1)
        return;
    EndRun();
    _currentState = _heading;
    PublishReached(_heading);
    Complete.Publish();
}

// Sets the state and angle without publishing an event, unlike an arrival.
void ABCurveRotatorZ::ForceA() {
    Stop();
    _currentState = ABState::AState;
    ApplyAngle(0);
}

void ABCurveRotatorZ::ForceB() {
    Stop();
    _currentState = ABState::BState;
    ApplyAngle(1);
}

// ABAlphaSpriteTweener ----------------------------------------------------------------------------------------

ABAlphaSpriteTweener::ABAlphaSpriteTweener() = default;

void ABAlphaSpriteTweener::Describe(engine::Fields& fields) {
    fields.Optional("sprites", _sprites);
    fields.Optional("customCurve", _customCurve);
    fields.Optional("tweenType", _tweenType);
    fields.Optional("durationToA", _durationToA);
    fields.Optional("durationToB", _durationToB);
    fields.Optional("ignoreUpdateTimeScale", _ignoreUpdateTimeScale);
    // Alpha comes from the curve alone, so another tween type would have no effect.
    fields.Check(_tweenType == TweenType::CustomCurve, "a sprite fader follows its custom curve");
    DescribeContract(fields, this);
}

// The curve is sampled once and shared, so the sprites fade in step. Only alpha is written, which
// keeps each sprite's own tint.
void ABAlphaSpriteTweener::ApplyAlpha(float x) {
    const float alpha = _customCurve.Evaluate(x);
    for (const auto& sprite : _sprites) {
        if (engine::SpriteRenderer* renderer = sprite.TryGet())
            renderer->color.a = alpha;
    }
}

void ABAlphaSpriteTweener::Begin(ABState state) {
    _heading = state;
    _startTime = Now(_ignoreUpdateTimeScale);
    BeginRun();
}

void ABAlphaSpriteTweener::OnSystemUpdate(float) {
    const bool toA = _heading == ABState::AState;
    const float duration = toA ? _durationToA : _durationToB;
    // Clamping keeps curve samples between 0 and 1 and makes the last one land exactly on an end,
    // even when a frame overshoots the duration.
    const float p = std::clamp(TweenExt::Progress(Now(_ignoreUpdateTimeScale) - _startTime, duration), 0.0f, 1.0f);
    // Going to A plays the curve backwards: progress 0.25 samples it at 0.75.
    ApplyAlpha(toA ? 1 - p : p);
    OnTween.Publish();
    if (p < 1)
        return;
    EndRun();
    _currentState = _heading;
    PublishReached(_heading);
}

// The 0 is a curve position, so the sprites get the curve's first value, which need not be alpha
// 0. No event is published.
void ABAlphaSpriteTweener::ForceA() {
    Stop();
    _currentState = ABState::AState;
    ApplyAlpha(0);
}

void ABAlphaSpriteTweener::ForceB() {
    Stop();
    _currentState = ABState::BState;
    ApplyAlpha(1);
}

}  // namespace foundation
