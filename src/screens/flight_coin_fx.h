// The burst of small icons that carries a reward (coins, Zuvadar or keys) from where it was earned to its counter at
// the top of the display. Purely visual: the owner credits the record and starts the counter's count-up itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pool_element.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/tweener.h"
#include "foundation/update/updatable.h"

namespace foundation {
class UIReferences;
}

namespace screens {

/// Which counter the icons fly to.
enum class FlightCoinType : int32_t { Coins = 0, Zuvadar = 1, Keys = 2 };

/// One icon of a burst: waits a moment where it appears, then flies straight to its destination, following it if it
/// moves, and goes back to its pool when it lands.
class FlightCoin final : public foundation::PooledComponent, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    bool IsAvailable() const override { return false; }
    void Commission() override;
    void Decommission() override;

    /// Moves the icon under `parent` without keeping its world placement: local scale one, no rotation.
    void AttachTo(engine::SceneObject& parent);
    /// Places the icon at a point of canvas space.
    void SetPosition(const engine::Vec3& position);
    void DoAnimation(const engine::Vec3& initialPoint, engine::SceneObject& endPoint, float duration);
    /// Stops the flight and gives the icon back.
    void OnComplete();

    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnDisable() override;

private:
    float _durationRnd = 0.02f;
    float _fadeInDelay = 0.1f;
    std::vector<engine::Ref<foundation::ABTweener>> _tweeners;
    engine::Vec3 _initialPoint{0};
    engine::Ref<engine::SceneObject> _endPoint;
    float _duration = 0;
    double _startTime = 0;
    bool _flying = false;
};

/// A burst started by its owner with DoAnimation; `Complete` fires once when the last icons have landed. A new
/// burst restarts the count, and only the new burst completes. A level cleanup returns every icon in the air. A
/// burst with no flight layer or no icon template logs it and completes after its waits all the same, so that no
/// owner waits for it for ever. Start offsets are in canvas units.
class FlightCoinFX final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void DoAnimation();
    /// Returns every icon of the current burst to its pool.
    void DecommissionCoins();
    engine::SceneObject* GetParent() const;
    /// The counter icon of `_type`, or the effect's own object for any other type.
    engine::SceneObject& GetDestination() const;

    void OnSystemUpdate(float deltaTime) override;

    bool IsRunning() const { return _running; }
    int32_t SpawnedCoins() const { return _spawnedCoins; }
    engine::Subject<> Complete;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void LaunchBatch();
    void Stop();

    float _durationPerCoin = 0.3f;
    float _startDelay = 0;
    float _delayBetweenSpawns = 0.1f;
    float _rndDelay = 0.02f;
    float _coinsToSpawn = 20;
    int32_t _coinSpawnBatch = 5;
    engine::Vec2 _randomOffset{0.25f, 0.25f};
    engine::Ref<engine::Template> _coinPrefab;
    engine::Ref<engine::SceneObject> _coinStart;
    FlightCoinType _type = FlightCoinType::Coins;
    engine::Ref<foundation::AudioEvent> _sound;

    std::vector<engine::Ref<FlightCoin>> _coins;
    int32_t _spawnedCoins = 0;
    float _delayTimer = 0;
    float _completeTimer = 0;
    bool _running = false;
    engine::Ref<foundation::UIReferences> _uiReferences;
};

}  // namespace screens

SCRAPSTORM_ENUM_NAMES(screens::FlightCoinType, {0, "Coins"}, {1, "Zuvadar"}, {2, "Keys"});
