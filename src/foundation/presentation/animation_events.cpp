/*
 * Exposes the relay methods to content by name, so that an animation clip can call them, and runs
 * a path loop whose points are read once on creation, started on enabling and reset on disabling.
 */
#include "foundation/presentation/animation_events.h"

#include "engine/content/fields.h"

namespace foundation {

void ShootAnimationEvents::Describe(engine::Fields& fields) {
    fields.Method("Shoot", this, &ShootAnimationEvents::Shoot);
}

void FightAnimationEvents::Describe(engine::Fields& fields) {
    fields.Method("Hit", this, &FightAnimationEvents::Hit);
}

void SpringTrapAnimationEvents::Describe(engine::Fields& fields) {
    fields.Method("Push", this, &SpringTrapAnimationEvents::Push);
}

void PathAnimation::Describe(engine::Fields& fields) {
    fields.Optional("loopDuration", _loopDuration);
    fields.Optional("points", _points);
    fields.Optional("target", _target);
}

void PathAnimation::OnCreate() {
    // A path needs two points; with fewer, or no target, enabling and disabling do nothing.
    if (_points.size() < 2 || !_target) {
        _hasPath = false;
        return;
    }
    _path.clear();
    for (const auto& point : _points)
        _path.push_back(point ? point->Position() : engine::Vec3(0));
    _hasPath = true;
    _target->SetPosition(_path.front());
}

void PathAnimation::OnEnable() {
    if (!_hasPath || !_target)
        return;
    // The target already stands on the first point, put there by OnCreate or OnDisable, so only
    // the later points are destinations. `_hasPath` guarantees two points, which keeps `begin() +
    // 1` valid.
    std::vector<engine::Vec3> rest(_path.begin() + 1, _path.end());
    engine::Tweens::Path(*_target, std::move(rest), _loopDuration, {engine::PathType::Linear, false, false})
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void PathAnimation::OnDisable() {
    if (!_hasPath || !_target)
        return;
    _target->SetPosition(_path.front());
    engine::Tweens::Kill(_target.TryGet());
}

}  // namespace foundation
