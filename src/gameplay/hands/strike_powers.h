// The two tap powers that strike an area ahead of the player: the earthquake shakes the ground and the air blast
// throws a gust. Each hand plays its attack on a tap and announces the strike on the hub at the shot moment; a
// controller beside the player hears it and acts on everything its detector finds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/util/detectors.h"
#include "gameplay/hands/hand_bases.h"

namespace world {
class Enemy;
}

namespace gameplay {

/// What both strike hands share: a tap starts the attack unless the power is reloading, and the shot moment
/// announces the strike.
class StrikeHand : public TapHand {
public:
    static constexpr const char* kAttackTrigger = "Attack";

    void Tap(const engine::Ray& ray) override;
    double LastThrowTime() const { return _lastThrowTime; }

protected:
    void DescribeStrike(engine::Fields& fields);
    void OnCreate() override;
    virtual float ReloadDuration() const = 0;
    /// Whether a tap is refused for a reason of the hand's own.
    virtual bool Refuses() const { return false; }
    /// The shot moment, after the reload has been restarted.
    virtual void Strike() = 0;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<foundation::ShootAnimationEvents> _shootEvents;
    double _lastThrowTime = 0;
};

/// Shakes the ground ahead: refused while the player rides, it plays its own dust at the shot moment.
class EarthquakeHand final : public StrikeHand {
public:
    void Describe(engine::Fields& fields) override;
    std::string Id() const override { return _config->Id(); }

protected:
    float ReloadDuration() const override { return _config->ReloadDuration(); }
    bool Refuses() const override;
    void Strike() override;

private:
    engine::Ref<foundation::EarthquakeHandConfig> _config;
    engine::Ref<engine::ParticleSystem> _particles;
};

/// Throws a gust ahead.
class ForceHand final : public StrikeHand {
public:
    void Describe(engine::Fields& fields) override;
    std::string Id() const override { return _config->Id(); }

protected:
    float ReloadDuration() const override { return _config->ReloadDuration(); }
    void Strike() override;

private:
    engine::Ref<foundation::ForceHandConfig> _config;
};

/// Carries out a strike over the colliders of its detector: pushes every body, ragdoll and enemy once, damages
/// every health pool once with the power's element and condition, and heals the pet instead.
class StrikeController : public engine::Component {
public:
    static constexpr int kBufferSize = 128;

    /// The strike, unless the controller's own reload is still running.
    void Strike();
    /// The push and damage steps of a strike for one collider.
    void OnHit(const engine::Ref<engine::Collider>& other);

    double LastThrowTime() const { return _lastThrowTime; }
    int32_t BufferAmount() const { return _bufferAmount; }

protected:
    void DescribeStrike(engine::Fields& fields);
    virtual const foundation::AreaHandConfig& Config() const = 0;
    virtual float ReloadDuration() const = 0;
    /// Acts once per strike on an enemy found in the area.
    virtual void PushEnemy(world::Enemy& enemy);
    /// The earthquake's push: the middle of the spine, then a random bone, which cracks.
    void ThrowRagdoll(world::Enemy& enemy);

    engine::Vec3 _puppetForce{0};
    engine::Vec3 _normalForce{0};

private:
    void Push(engine::Collider& collider);
    void Damage(engine::Collider& collider);

    engine::Ref<foundation::OverlapDetector> _detector;
    engine::Ref<engine::ParticleSystem> _particles;
    engine::Ref<foundation::AudioEvent> _sound;
    double _lastThrowTime = 0;
    engine::Vec3 _direction{0, 0, 1};
    engine::Vec3 _torque{0};
    std::array<engine::Ref<engine::Collider>, kBufferSize> _buffer;
    int32_t _bufferAmount = 0;
    std::vector<engine::ObjectHandle> _damagedTargets;
    std::vector<engine::ObjectHandle> _pushedEnemies;
};

/// Hears `MakeEarthquake`: every enemy in the area is thrown about and cracked.
class EarthquakeController final : public StrikeController {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    const foundation::AreaHandConfig& Config() const override { return *_config; }
    float ReloadDuration() const override { return _config->ReloadDuration(); }

private:
    engine::Ref<foundation::EarthquakeHandConfig> _config;
};

/// Hears `ThrowAirBlast`: armour and shards are blown off first; an enemy without them is thrown about.
class ForceController final : public StrikeController {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    const foundation::AreaHandConfig& Config() const override { return *_config; }
    float ReloadDuration() const override { return _config->ReloadDuration(); }
    void PushEnemy(world::Enemy& enemy) override;

private:
    engine::Ref<foundation::ForceHandConfig> _config;
};

}  // namespace gameplay
