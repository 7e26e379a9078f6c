// Small looping tweens that draw the eye to an offer: a pulse, a hop, a wiggle, a bounce, and the double pulse of an
// upgrade button. Each lives on the object it moves.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace foundation {

/// The shared frame of the four offer animations: the loop is built on the object's first frame from its pose at
/// that moment, plays while the object is enabled and pauses, keeping its place, while it is disabled. The ease is
/// set on the whole loop, so one curve spans a cycle and its rest.
class AttentionAnimation : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsBuilt() const { return _sequence.IsActive(); }
    const engine::Sequence& Loop() const { return _sequence; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Appends one cycle's moves (and its rest) to the sequence.
    virtual void BuildMoves(engine::Sequence& sequence) = 0;
    /// The loop's repetition once the moves are in.
    virtual void SetLoops(engine::Sequence& sequence) const { sequence.SetLoops(-1, engine::LoopType::Restart); }
    /// What moves: the rectangle set in content, or the object's own.
    engine::RectTransform& Target() const;

    float _duration = 1.5f;
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::Ref<engine::RectTransform> _rectTrm;
    engine::Sequence _sequence;
};

/// Scales up and back again and again: a steady pulse.
class ScaleAnimation final : public AttentionAnimation {
public:
    ScaleAnimation() {
        _duration = 1;
        _ease = engine::Ease::Linear;
    }
    void Describe(engine::Fields& fields) override;

protected:
    void BuildMoves(engine::Sequence& sequence) override;
    void SetLoops(engine::Sequence& sequence) const override { sequence.SetLoops(-1, _loopType); }

private:
    engine::Vec3 _scaleTo{1.2f};
    engine::LoopType _loopType = engine::LoopType::Yoyo;
};

/// Hops up and down a few times, dying away, then rests.
class ShakePositionAnimation final : public AttentionAnimation {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void BuildMoves(engine::Sequence& sequence) override;

private:
    float _offsetY = 8;
    float _interval = 1;
};

/// Wiggles about its z axis, then rests.
class ShakeRotationAnimation final : public AttentionAnimation {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void BuildMoves(engine::Sequence& sequence) override;

private:
    float _angle = 0;
    float _interval = 1;
};

/// Bounces its scale up, back, half up and back, then rests.
class ShakeScaleAnimation final : public AttentionAnimation {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void BuildMoves(engine::Sequence& sequence) override;

private:
    engine::Vec3 _scaleTo{1.2f};
    float _interval = 1;
};

/// The double pulse of an upgrade button: from scale one, out and back twice over, a rest, again. It starts afresh
/// each time the object is enabled and is dropped when it is disabled.
class VipImproveButtonAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    const engine::Sequence& Loop() const { return _sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleTo = 1.1f;
    float _duration = 0.5f;
    float _interval = 0.5f;
    engine::Ease _ease = engine::Ease::OutQuad;
    engine::Sequence _sequence;
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(engine::LoopType, {0, "Restart"}, {1, "Yoyo"}, {2, "Incremental"});
SCRAPSTORM_ENUM_NAMES(engine::Ease, {0, "Linear"}, {1, "InSine"}, {2, "OutSine"}, {3, "InOutSine"}, {4, "InQuad"},
                      {5, "OutQuad"}, {6, "InOutQuad"}, {7, "InCubic"}, {8, "OutCubic"}, {9, "InOutCubic"},
                      {10, "InQuart"}, {11, "OutQuart"}, {12, "InOutQuart"}, {13, "InQuint"}, {14, "OutQuint"},
                      {15, "InOutQuint"}, {16, "InExpo"}, {17, "OutExpo"}, {18, "InOutExpo"}, {19, "InCirc"},
                      {20, "OutCirc"}, {21, "InOutCirc"}, {22, "InBack"}, {23, "OutBack"}, {24, "InOutBack"},
                      {25, "InElastic"}, {26, "OutElastic"}, {27, "InOutElastic"}, {28, "InBounce"}, {29, "OutBounce"},
                      {30, "InOutBounce"}, {31, "Flash"}, {32, "InFlash"}, {33, "OutFlash"}, {34, "InOutFlash"});
