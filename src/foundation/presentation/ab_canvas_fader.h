// The canvas-group fader that covers, popups and screens play in and out.
#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "foundation/presentation/tweener.h"

namespace foundation {

/// Fades a canvas group's alpha between `_aState` and `_bState`; each side can switch the group's object, its
/// interactivity and its touch blocking. A transition always starts from the opposite end.
class ABCanvasFader final : public ABTweener {
public:
    void Describe(engine::Fields& fields) override;

    void DoA() override { Begin(ABState::AState); }
    void DoB() override { Begin(ABState::BState); }
    /// Jumps to the end and applies that side's arrival settings; the state stays and nothing is published.
    void ForceA() override;
    void ForceB() override;
    void OnSystemUpdate(float deltaTime) override;

    engine::CanvasGroup* Group() const { return _cg.TryGet(); }

private:
    /// What one side does at the start and at the arrival of a transition towards it.
    struct Side {
        float state = 0;
        bool enableGO = false;
        bool disableGO = false;
        bool enableInteractivity = false;
        bool disableInteractivity = false;
        bool blockState = false;
        float delayBefore = 0;
        float durationSpeed = 1;
    };
    void Begin(ABState state);
    void Arrive(ABState state);
    const Side& SideOf(ABState state) const { return state == ABState::AState ? _a : _b; }
    void SetActive(bool active);

    Side _a{0, false, false, false, false, false, 0, 1};
    Side _b{1, false, false, false, false, true, 0, 1};
    TweenType _tweenType = TweenType::Lerp;
    float _tolerance = 0.001f;
    bool _ignoreUpdateTimeScale = true;
    engine::Ref<engine::SceneObject> _cgGO;
    engine::Ref<engine::CanvasGroup> _cg;

    double _startTime = 0;
    float _target = 0;
    float _durationSpeed = 1;
    ABState _next = ABState::AState;
    float _delay = 0;
};

}  // namespace foundation
