// The members of the two-state tweener family beside the canvas fader: scale, rectangle size, positions, colour,
// rectangle offsets and a rotation about the view axis.
#pragma once

#include "engine/animation/curve.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/tweener.h"

namespace foundation {

/// The shared run of the tweeners that move one value between two ends: per-side delays and durations (a speed
/// for MoveTowards), the clock choice, arrival by a squared tolerance or by the end of the timed run, and loops.
template <class V>
class ValueABTweener : public ABTweener {
public:
    void DoA() override { Begin(ABState::AState, true); }
    void DoB() override { Begin(ABState::BState, true); }
    /// Stops, sets the end value and runs the arrival (the state and its event).
    void ForceA() override { Force(ABState::AState); }
    void ForceB() override { Force(ABState::BState); }
    void OnSystemUpdate(float deltaTime) override;

    int LoopCount() const { return _loopsLeft; }

protected:
    /// The property.
    virtual V Read() const = 0;
    virtual void Write(const V& value) = 0;
    /// Where each end lies now.
    virtual V End(ABState state) const = 0;
    /// The value at run progress `t` (timed types) or after a step of length `t` (MoveTowards).
    virtual V Shape(const V& from, const V& to, float t) const {
        return TweenExt::DoOperation(_tweenType, from, to, t);
    }
    /// Whether the run has arrived: by tolerance for MoveTowards (or always, when `_arriveByTolerance`), else by t.
    virtual bool Arrived(const V& value, const V& end, float t) const;
    virtual float DurationTo(ABState state) const { return state == ABState::AState ? _durationToA : _durationToB; }
    float DelayBefore(ABState state) const { return state == ABState::AState ? _delayBeforeA : _delayBeforeB; }
    /// Called after the state is set and the arrival published (ABMover adds Complete).
    virtual void AfterArrival(ABState /*state*/) {}
    /// Called when a leg begins (ABMover publishes OnStarted, ABLocalMover draws a speed).
    virtual void LegStarted() {}
    void Begin(ABState state, bool resetLoops);
    void Force(ABState state);
    /// Starts the leg towards `state` again from the current value (an end moved while heading to it).
    void Retarget(ABState state);
    /// `clockField` names the clock switch in content (the mover calls it "ignoreTimeScale").
    void DescribeRun(engine::Fields& fields, bool withDurations, const char* clockField = "ignoreUpdateTimeScale");

    TweenType _tweenType = TweenType::Lerp;
    float _durationToA = 1;
    float _durationToB = 1;
    float _delayBeforeA = 0;
    float _delayBeforeB = 0;
    bool _ignoreUpdateTimeScale = true;
    float _sqrTolerance = 0.1f;
    bool _loop = false;
    int32_t _loopCount = 0;
    bool _infiniteLoop = false;
    bool _startAtOtherEnd = true;
    bool _arriveByTolerance = false;

    V _from{};
    ABState _heading = ABState::AState;
    double _startTime = 0;
    float _delay = 0;
    int _loopsLeft = 0;
};

/// Scales an object between `_scaleA` and `_scaleB`; with a custom curve all three components follow it.
class ABScaler final : public ValueABTweener<engine::Vec3> {
public:
    ABScaler();
    void Describe(engine::Fields& fields) override;
    void SetScaleA(const engine::Vec3& scale);
    void SetScaleB(const engine::Vec3& scale);

protected:
    void OnCreate() override;
    engine::Vec3 Read() const override;
    void Write(const engine::Vec3& value) override;
    engine::Vec3 End(ABState state) const override { return state == ABState::AState ? _scaleA : _scaleB; }
    engine::Vec3 Shape(const engine::Vec3& from, const engine::Vec3& to, float t) const override;

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Vec3 _scaleA{0};
    engine::Vec3 _scaleB{1};
    engine::Curve _customCurve = engine::Curve::Line(0, 0, 1, 1);
};

/// Sizes a rectangle (both axes, with its current anchors) between `_sizeA` and `_sizeB`.
class ABRectTrmSizeTweener final : public ValueABTweener<engine::Vec2> {
public:
    ABRectTrmSizeTweener();
    void Describe(engine::Fields& fields) override;

protected:
    engine::Vec2 Read() const override;
    void Write(const engine::Vec2& value) override;
    engine::Vec2 End(ABState state) const override { return state == ABState::AState ? _sizeA : _sizeB; }

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vec2 _sizeA{0};
    engine::Vec2 _sizeB{100};
};

/// Moves an object's world position between two points (each with an offset); announces every step.
class ABMover : public ValueABTweener<engine::Vec3> {
public:
    ABMover();
    void Describe(engine::Fields& fields) override;
    /// Jumps to the point itself, without its offset, and runs the arrival, loop included.
    void ForceA() override { ForceEnd(ABState::AState); }
    void ForceB() override { ForceEnd(ABState::BState); }

    engine::Vec3 PointAOffset{0};
    engine::Vec3 PointBOffset{0};

protected:
    void OnCreate() override;
    void OnEnable() override;
    engine::Vec3 Read() const override;
    void Write(const engine::Vec3& value) override;
    engine::Vec3 End(ABState state) const override;
    float DurationTo(ABState) const override { return _duration; }
    void AfterArrival(ABState state) override;
    void LegStarted() override { OnStarted.Publish(); }
    void ForceEnd(ABState state);

    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::SceneObject> _pointA;
    engine::Ref<engine::SceneObject> _pointB;
    float _duration = 2;
    bool _autoRun = false;
};

/// Moves an object's local position between the local positions of two points at a speed drawn for each leg.
class ABLocalMover final : public ValueABTweener<engine::Vec3> {
public:
    ABLocalMover();
    void Describe(engine::Fields& fields) override;
    /// Does nothing when A was reached before and the mover stands still there (likewise DoB).
    void DoA() override;
    void DoB() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    engine::Vec3 Read() const override;
    void Write(const engine::Vec3& value) override;
    engine::Vec3 End(ABState state) const override;
    float DurationTo(ABState) const override { return _speed; }
    void LegStarted() override;
    void AfterArrival(ABState state) override;

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::SceneObject> _pointA;
    engine::Ref<engine::SceneObject> _pointB;
    engine::Vec2 _minMaxSpeed{2, 2};
    bool _runSeparately = false;
    float _speed = 2;
    bool _reachedOnce = false;
};

/// Moves a rectangle's anchored position between `_initialA` and `_destinationB`.
class ABAnchoredMover final : public ValueABTweener<engine::Vec2> {
public:
    ABAnchoredMover();
    void Describe(engine::Fields& fields) override;

protected:
    engine::Vec2 Read() const override;
    void Write(const engine::Vec2& value) override;
    engine::Vec2 End(ABState state) const override { return state == ABState::AState ? _initialA : _destinationB; }
    float DurationTo(ABState) const override { return _movementSpeed; }

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Vec2 _initialA{0};
    engine::Vec2 _destinationB{0};
    float _movementSpeed = 2;
};

/// Tints an interface graphic between `_aColor` and `_bColor`, from its current colour.
class ABColorTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Begin(ABState::AState); }
    void DoB() override { Begin(ABState::BState); }
    /// Sets the colour and publishes the arrival; the state does not change.
    void ForceA() override { Force(ABState::AState); }
    void ForceB() override { Force(ABState::BState); }
    void OnSystemUpdate(float deltaTime) override;

private:
    static constexpr float kArrivalSqrDistance = 1e-10f;
    void Begin(ABState state);
    void Force(ABState state);
    engine::Color EndColor(ABState state) const { return state == ABState::AState ? _aColor : _bColor; }

    engine::Ref<engine::Graphic> _graphic;
    engine::Color _aColor = engine::Color::White();
    engine::Color _bColor = engine::Color::White();
    TweenType _tweenType = TweenType::Lerp;
    float _durationSpeed = 1;
    double _startTime = 0;
    ABState _heading = ABState::AState;
};

/// Slides a rectangle's lower-left and upper-right offsets between two pairs over a fixed time.
class ABOffsetTweener final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;
    void DoA() override { Begin(ABState::AState); }
    void DoB() override { Begin(ABState::BState); }
    /// Sets the offsets; publishes nothing.
    void ForceA() override;
    void ForceB() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void Begin(ABState state);
    void Apply(const engine::Vec2& min, const engine::Vec2& max);

    engine::Ref<engine::RectTransform> _rect;
    engine::Vec2 _ALeftTop{0};
    engine::Vec2 _ARightBottom{0};
    engine::Vec2 _BLeftTop{0};
    engine::Vec2 _BRightBottom{0};
    float _tweenDuration = 1;
    engine::Vec2 _startMin{0};
    engine::Vec2 _startMax{0};
    double _startTime = 0;
    ABState _heading = ABState::AState;
};

/// Turns `_target` about the world forward axis by `_curve`(x) × `_maxAngle`, x running 1 → 0 towards A and
/// 0 → 1 towards B.
class ABCurveRotatorZ final : public ABTweener {
public:
    ABCurveRotatorZ();
    void Describe(engine::Fields& fields) override;
    void DoA() override { Begin(ABState::AState); }
    void DoB() override { Begin(ABState::BState); }
    /// Sets the state and the end angle; publishes nothing.
    void ForceA() override;
    void ForceB() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void Begin(ABState state);
    void ApplyAngle(float x);

    engine::Ref<engine::SceneObject> _target;
    engine::Curve _curve;
    float _maxAngle = 35;
    TweenType _tweenType = TweenType::Lerp;
    float _duration = 1;
    float _delayBeforeA = 0;
    float _delayBeforeB = 0;
    double _startTime = 0;
    ABState _heading = ABState::AState;
};

/// Fades every listed sprite along a curve: towards B the curve runs from 0 to 1, towards A back from 1 to 0.
class ABAlphaSpriteTweener final : public ABTweener {
public:
    ABAlphaSpriteTweener();
    void Describe(engine::Fields& fields) override;
    void DoA() override { Begin(ABState::AState); }
    void DoB() override { Begin(ABState::BState); }
    /// Sets the state and the end alpha; publishes nothing.
    void ForceA() override;
    void ForceB() override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void Begin(ABState state);
    void ApplyAlpha(float x);

    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    engine::Curve _customCurve = engine::Curve::Line(0, 0, 1, 1);
    TweenType _tweenType = TweenType::CustomCurve;
    float _durationToA = 1;
    float _durationToB = 1;
    bool _ignoreUpdateTimeScale = true;
    double _startTime = 0;
    ABState _heading = ABState::AState;
};

}  // namespace foundation
