// An enemy's behaviour, which level code activates, deactivates and revives, and which the enemy tells about death,
// immobilisation and speed.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace world {

class Enemy;

/// The abstract behaviour of one enemy.
class EnemyController : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Revive() = 0;
    virtual void OnImmobilizationStatusChanged(bool status) = 0;
    virtual void OnSpeedModifierChanged(float value) = 0;
    virtual void OnDeath() = 0;

    /// Whether the out-of-range killer of the control points may kill this enemy.
    bool KillOustideFov() const { return _killOutsideFov; }
    Enemy& GetEnemy() const { return *_enemy; }

protected:
    engine::Ref<Enemy> _enemy;
    bool _killOutsideFov = true;
};

}  // namespace world
