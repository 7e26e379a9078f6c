// Relays that turn an animation clip's timed events into subjects, and a looping path animation.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace foundation {

/// The clip calls `Shoot` at the moment a shot leaves; owners subscribe to `ShootEvent`.
class ShootAnimationEvents final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Shoot() { ShootEvent.Publish(); }
    engine::Subject<> ShootEvent;
};

/// The clip calls `Hit` at the moment a blow lands.
class FightAnimationEvents final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Hit() { HitEvent.Publish(); }
    engine::Subject<> HitEvent;
};

/// The clip calls `Push` at the moment a spring trap pushes.
class SpringTrapAnimationEvents final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Push() { PushEvent.Publish(); }
    engine::Subject<> PushEvent;
};

/// Moves `_target` along straight segments through its points, looping every `_loopDuration` while enabled.
class PathAnimation final : public engine::Component {
public:
    static constexpr int kPathResolution = 10;
    void Describe(engine::Fields& fields) override;
    bool HasPath() const { return _hasPath; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _loopDuration = 1;
    std::vector<engine::Ref<engine::SceneObject>> _points;
    engine::Ref<engine::SceneObject> _target;
    std::vector<engine::Vec3> _path;
    bool _hasPath = false;
};

}  // namespace foundation
