// The super power of bonus levels: a button that fills with kills, and a rain of projectiles from the sky.
#pragma once

#include <cstdint>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "foundation/data/symbol.h"
#include "foundation/records/level_meta_data.h"
#include "foundation/update/updatable.h"
#include "foundation/util/detectors.h"
#include "gameplay/levels/screen_links.h"

namespace gameplay {

/// Drops a number of projectiles, one every interval, from above and ahead of its object.
class SuperPower final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Activate();
    void Stop();
    bool IsWorking() const { return _isWorking; }
    void OnSystemUpdate(float deltaTime) override;
    /// Where the next projectile starts, before its random spread: ahead and to the right of the object, raised.
    engine::Vec3 Origin(float forwardSpread, float sideSpread) const;

private:
    void SpawnProjectile();

    engine::Ref<engine::Template> _projectilePrefab;
    float _interval = 0.2f;
    int32_t _count = 10;
    foundation::DetectorLayers _layers;
    engine::Ref<foundation::Symbol> _element;
    float _damage = 0;
    float _speed = 0;
    float _puppetPushForce = 0;
    float _lifetime = 0;
    float _offsetX = 4;
    float _radiusX = 1;
    float _offsetZ = 8;
    float _radiusZ = 3;
    float _offsetY = 0;
    bool _isWorking = false;
    float _timer = 0;
    float _countLeft = 0;
};

/// Charges the super-power button with kills in bonus levels and releases the power when it is pressed. Without a
/// button set in content it takes the in-level display's when it starts.
class SuperPowerController final : public engine::Component {
public:
    static constexpr int32_t kDefaultKillsForActivation = 25;

    void Describe(engine::Fields& fields) override;
    void ActivatePower();
    void StopPower();
    void ToggleButton(bool state);
    float Progress() const { return _progress; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    /// The first super-power button of the loaded scenes, shown or not, as the in-level display holds it.
    static engine::Ref<ISuperPowerButton> FindButton();
    void OnLevelStarted();
    void OnKill();

    int32_t _killsForActivation = kDefaultKillsForActivation;
    engine::Ref<SuperPower> _power;
    engine::Ref<ISuperPowerButton> _button;
    foundation::LevelMetaData _levelData;
    bool _levelSkipped = false;
    float _progress = 0;
};

}  // namespace gameplay
