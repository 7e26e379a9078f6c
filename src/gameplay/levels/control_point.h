// A stop on a path level's route, and the wall that blocks the way on to it.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"

namespace engine {
class Collider;
}

namespace world {
class Enemy;
}

namespace gameplay {

class ControlPoint;
class PlayerController;

/// The trigger on a stop's wall object. While its stop fights, it kills foreign non-boss enemies that walk into it.
class InvisibleWall final : public engine::Component {
public:
    engine::Ref<ControlPoint> Point;
    bool IsKillingOtherEnemies = false;

    /// Makes the wall's collider a trigger (done when created, and by the stop that sets it up).
    void MakeTrigger();

protected:
    void OnCreate() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;
};

/// A stop on a route, on a control point of the route's spline: the player halts there, the stop's content fights,
/// and the stop reports that it is passed.
class ControlPoint : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Published once the stop is done.
    engine::Subject<> Passed;

    bool IsActivated() const { return _isActivated; }
    bool IsPassive() const { return _isPassive; }
    void SetPassive(bool passive) { _isPassive = passive; }
    bool IsPassed() const { return _isPassed; }
    /// The mover rides through a stop that should be skipped, and the level never makes it next.
    bool ShoudBeSkipped() const { return _shouldBeSkipped; }
    /// The stop's share of the level's progress, set by the level.
    float Progress() const { return _progress; }
    void SetProgress(float progress) { _progress = progress; }
    bool DisableWallOnReachingPoint() const { return _disableWallOnReachingPoint; }
    /// Whether this kind of stop may be ridden through (an egg whose pet is already owned). The level finishes
    /// only when its route's last stop passes, so such a stop never ends a route; content is refused otherwise.
    virtual bool MayBeSkipped() const { return false; }

    virtual bool HasEnemies() const = 0;
    virtual bool HasBoss() const = 0;
    virtual engine::Ref<world::Enemy> Boss() const = 0;
    /// Takes the player; the level calls it once per world load.
    virtual void Initialize(const engine::Camera& mainCamera);
    virtual void Play() { _isActivated = true; }
    virtual void Stop() { _isActivated = false; }
    virtual void Revive() = 0;
    virtual void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) = 0;
    virtual void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) = 0;
    virtual void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) = 0;
    virtual void ToggleContent(bool state) = 0;
    virtual bool ContainsEnemy(const world::Enemy& enemy) const = 0;
    virtual void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) = 0;

    /// Takes (or adds) the wall's trigger and points it at this stop.
    void InitalizeWall();
    void ToggleWall(bool state);

protected:
    void OnCreate() override { InitalizeWall(); }

    engine::Ref<engine::SceneObject> _wall;
    engine::Ref<InvisibleWall> _invisibleWall;
    engine::Ref<PlayerController> _playerController;
    bool _isActivated = false;
    bool _isPassive = false;
    bool _isPassed = false;
    bool _shouldBeSkipped = false;

private:
    bool _disableWallOnReachingPoint = false;
    float _progress = 0;
};

}  // namespace gameplay
