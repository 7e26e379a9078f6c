// Small world components: the enemy spawn point, the kill volume, the single light and the loot pop-up.
#pragma once

#include <cstdint>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"
#include "world/environment/pooled_world_object.h"

namespace engine {
class DirectionalLight;
}
namespace foundation {
class DynamicEnemyConfig;
}

namespace world {

class Enemy;

/// A spawn point for enemies chosen to suit the selected hands. Spawned enemies are new instances, not pooled.
class DynamicEnemySpawner final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    const engine::Ref<foundation::DynamicEnemyConfig>& Config() const { return _dynamicEnemyConfig; }

    /// A new enemy of the template at the spawner, as its child; nullptr when the template holds no enemy.
    Enemy* Spawn(const engine::Template& enemy, const engine::Quat& rotation);
    Enemy* Spawn(const engine::Template& enemy);
    /// The enemy the configuration picks for the two selected hands.
    Enemy* Spawn();
    bool IsCompatibleWithSelectedHands(const engine::Ref<engine::Template>& enemy);

private:
    engine::Ref<foundation::DynamicEnemyConfig> _dynamicEnemyConfig;
};

/// A volume that kills what falls into it: a collider whose own object is damageable is killed, and its object is
/// deactivated only when the kill took (an invulnerable enemy stays in play).
class DeathTrigger final : public engine::Component {
protected:
    void OnTriggerEnter(const engine::TriggerContact& contact) override;
};

/// Once the world is generated, keeps only its own light: every other active light's object is deactivated.
class SingleLight final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// What the world-generated message runs.
    void KeepOnlyOwnLight();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::DirectionalLight> _light;
};

/// The pooled loot pop-up a broken box shows: it turns to the camera, rises and grows, turns, collapses and goes
/// back to its pool after its lifetime. Loot objects that appear in one frame play one sound between them.
class LootObject final : public PooledWorldObject, public foundation::IUpdatable {
public:
    static constexpr float kDefaultLifetime = 2;  // seconds

    void Describe(engine::Fields& fields) override;
    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;
    void PlayAnimation();
    void PlaySound();

    /// The frame of the last loot sound, shared by every loot object.
    static int64_t LastSoundPlayFrame() { return _lastSoundPlayFrame; }
    static void ResetSoundFrame() { _lastSoundPlayFrame = -1; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    float _lifetime = kDefaultLifetime;
    engine::Vec3 _startPos{0};
    engine::Vec3 _upPos{0, 1, 0};
    float _upScale = 0.7f;
    float _upDuration = 0.4f;
    bool _rotate = true;
    float _rotateDuration = 0.36f;
    float _waitDuration = 0;
    float _collapseDuration = 0.4f;
    engine::Ref<engine::SceneObject> _model;
    engine::Ref<foundation::AudioEvent> _sound;
    float _timer = 0;
    engine::Ref<engine::SceneObject> _mainCameraTrm;
    static inline int64_t _lastSoundPlayFrame = -1;
};

}  // namespace world
