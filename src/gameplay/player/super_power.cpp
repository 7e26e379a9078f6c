/*
 * Runs a timed rain of projectiles and the button charge that releases it. Kills on a special
 * level fill the charge; a press empties it and starts the power, which then runs on the update
 * system until its count is spent or a hub cleanup stops it. The level's data must arrive with the
 * loading event before the start event, because the start handler decides from it whether the
 * button shows. While the rain lasts, kills add no charge.
 */
#include "gameplay/player/super_power.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/player/stats_tracker.h"
#include "world/projectiles/projectile.h"

namespace gameplay {

using foundation::Hub;

// SuperPower ---------------------------------------------------------------------------------------------------

void SuperPower::Describe(engine::Fields& fields) {
    fields.Required("projectilePrefab", _projectilePrefab);
    fields.Optional("interval", _interval);
    fields.Optional("count", _count);
    _layers.Describe(fields, "layers", false);
    fields.Optional("element", _element);
    fields.Optional("damage", _damage);
    fields.Optional("speed", _speed);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("lifetime", _lifetime);
    fields.Optional("offsetX", _offsetX);
    fields.Optional("radiusX", _radiusX);
    fields.Optional("offsetZ", _offsetZ);
    fields.Optional("radiusZ", _radiusZ);
    fields.Optional("offsetY", _offsetY);
    // With a count of zero the update would still drop one projectile, as it spawns before it
    // counts down.
    fields.Check(_count > 0, "count must be positive");
}

// Activating during a rain starts the count over rather than adding to it. The zero timer lets the
// first projectile fall on the next update instead of one interval later.
void SuperPower::Activate() {
    _timer = 0;
    _isWorking = true;
    _countLeft = static_cast<float>(_count);
    foundation::UpdateSystem::StartUpdate(*this);
}

void SuperPower::Stop() {
    _isWorking = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void SuperPower::OnSystemUpdate(float deltaTime) {
    // The update that brings the timer to zero still returns, and the one after it spawns. With an
    // interval of 0.25 s and updates of 0.125 s, a projectile falls on every third update, 0.375 s
    // apart.
    if (_timer > 0) {
        _timer -= deltaTime;
        return;
    }
    SpawnProjectile();
    _timer = _interval;
    _countLeft -= 1;
    if (_countLeft <= 0)
        Stop();
}

engine::Vec3 SuperPower::Origin(float forwardSpread, float sideSpread) const {
    const engine::SceneObject& self = Owner();
    const engine::Vec3 position = self.Position();
    const engine::Vec3 forward = self.Forward();
    const engine::Vec3 right = self.Right();
    // Height comes from the position and _offsetY alone, so a tilted object does not change it.
    // For an object at the origin facing +z, with +x to its right, the defaults give x = 4 and z =
    // 8; the spread makes that a rectangle with x from 3 to 5 and z from 5 to 11.
    const float along = _offsetZ + forwardSpread;
    const float aside = _offsetX + sideSpread;
    return {position.x + forward.x * along + right.x * aside, position.y + _offsetY,
            position.z + forward.z * along + right.z * aside};
}

void SuperPower::SpawnProjectile() {
    // A pooled projectile may come back with values from an earlier shot, so each setting is
    // written again here.
    auto& projectile = foundation::PoolingExt::Pool<world::Projectile>(*_projectilePrefab);
    projectile.Layers = _layers.Mask(*this);
    projectile.SetPosition(
        Origin(engine::Random::Range(-_radiusZ, _radiusZ), engine::Random::Range(-_radiusX, _radiusX)));
    projectile.SetDirection(-engine::math::kUp);
    projectile.Element = _element;
    projectile.Damage = _damage;
    projectile.Speed = _speed;
    projectile.PuppetPushForce = _puppetPushForce;
    projectile.Lifetime = _lifetime;
}

// SuperPowerController -----------------------------------------------------------------------------------------

void SuperPowerController::Describe(engine::Fields& fields) {
    fields.Optional("killsForActivation", _killsForActivation);
    fields.Required("power", _power);
    fields.Optional("button", _button);
    fields.Method("ActivatePower", this, &SuperPowerController::ActivatePower);
    fields.Check(_killsForActivation > 0, "killsForActivation must be positive");
}

void SuperPowerController::OnCreate() {
    Hub::Cleanup.Subscribe(this, [this] { StopPower(); });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData& meta) { _levelData = meta; });
    Hub::LevelStarted.Subscribe(this, [this] { OnLevelStarted(); });
    Hub::EnemyDied.Subscribe(this, [this](const engine::Ref<world::Enemy>&) { OnKill(); });
    Hub::OfferPet.Subscribe(this, [this](const foundation::PetOfferRequest&) { ToggleButton(false); });
    Hub::BossDefeated.Subscribe(this, [this](const engine::Ref<world::Enemy>&) { ToggleButton(false); });
}

engine::Ref<ISuperPowerButton> SuperPowerController::FindButton() {
    // The in-level display may be hidden when the game starts, so its inactive objects are searched too.
    std::vector<ISuperPowerButton*> found;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots()) {
            root->GetComponentsInChildren(found, true);
            if (!found.empty())
                return engine::Ref<ISuperPowerButton>(found.front());
        }
    }
    return {};
}

void SuperPowerController::OnStart() {
    // The in-level display names its button on the control hub; a button set here, or found in the loaded
    // scenes, serves a scene without that display (the yards).
    if (!_button)
        _button = ControlHub::SuperPowerButton;
    if (!_button)
        _button = FindButton();
    // Without a button the controller still runs: every later use tests for one first, and kills
    // go on adding progress.
    if (ISuperPowerButton* button = _button.TryGet())
        button->OnClick().AddListener(this, [this] { ActivatePower(); });
    else
        engine::Log::Error("{}no super-power button in the loaded scenes", LogPrefix());
}

void SuperPowerController::OnLevelStarted() {
    _levelSkipped =
        foundation::PlayerProfile::SkippedLevelIndices().contains(foundation::PlayerProfile::VisualLevelIndex());
    _progress = 0;
    if (ISuperPowerButton* button = _button.TryGet())
        button->SetProgress(0, true);
    ToggleButton(StatsTracker::IsBonusLevel(_levelData));
}

void SuperPowerController::OnKill() {
    if (!_levelData.IsSpecial || _levelSkipped || _power->IsWorking() || _progress >= 1)
        return;
    // With 4 kills for activation each adds 0.25, so the fourth reaches 1 and plays the progress
    // animation. Further kills are ignored until a press or a new level resets the charge.
    _progress += 1.0f / static_cast<float>(_killsForActivation);
    ISuperPowerButton* button = _button.TryGet();
    if (!button)
        return;
    button->SetProgress(_progress, false);
    if (_progress >= 1)
        button->PlayProgressAnimation();
}

void SuperPowerController::ActivatePower() {
    _power->Activate();
    _progress = 0;
    if (ISuperPowerButton* button = _button.TryGet()) {
        button->SetProgress(0, false);
        button->PlayActivationAnim();
    }
}

// Stopping leaves the charge as it is; activation and the level start are what clear it.
void SuperPowerController::StopPower() {
    _power->Stop();
}

void SuperPowerController::ToggleButton(bool state) {
    if (ISuperPowerButton* button = _button.TryGet())
        button->ButtonObject().SetActive(state);
}

}  // namespace gameplay
