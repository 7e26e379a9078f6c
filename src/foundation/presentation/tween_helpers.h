// Small companions of the tweeners: trigger on enable, mirror one tweener's run onto others, and a plain spinner.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/presentation/tweener.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// Plays every listed tweener towards A (or B) whenever it is enabled.
class OnEnableTriggerTweeners final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<ABTweener>> _tweeners;
    bool _trueAFalseB = true;
};

/// While another tweener runs, holds a set of tweeners at B (A when inverted); sends them back when it completes.
class TweenWhileTweening final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<Tweener> _eventsTweener;
    bool _inverted = false;
    std::vector<engine::Ref<ABTweener>> _manipulatedTweeners;
};

/// Spins a transform at `_rotation` degrees per second about each axis while enabled.
class Rotator final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void SetDirection(int direction) { _direction = direction; }
    int Direction() const { return _direction; }
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 _rotation{0};
    bool _randomizeDirection = false;
    engine::Ref<engine::SceneObject> _transform;
    int32_t _direction = 1;
};

}  // namespace foundation
