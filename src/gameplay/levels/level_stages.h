// The stages of a boss fight: a wave of robots that also takes a share of the boss's health, and a bombardment of
// the player's position.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/update/updatable.h"

namespace world {
class Bomber;
class DynamicEnemySpawner;
class Enemy;
}  // namespace world

namespace gameplay {

class ContentProvider;
class EnemiesSpawner;
class OutOfRangeEnemiesKiller;
class PlayerController;
class StatsTracker;

/// How a stage is stopped: handing over to the next stage keeps the fight going, a halt (the level or the stop was
/// stopped by an attack, a death or the win) puts its robots to rest until a revival.
enum class StageStop { Handover, Halt };

/// One stage of an arena level or of a boss stop: switched on, played until completed, stopped and switched off.
class LevelStage : public engine::Component {
public:
    static constexpr float kDefaultFollowingDelay = 1;  // seconds

    void Describe(engine::Fields& fields) override;

    /// Seconds between switching the stage's content on and playing it.
    float ActivationDelay() const { return _activationDelay; }
    /// Seconds before a stage that follows another is switched on.
    float FollowingDelay() const { return _followingDelay; }
    /// Where the owning level or stop stands; set before Initialize.
    engine::Vec3 ControlPointPosition{0};

    virtual bool IsCompleted() const = 0;
    virtual void Initialize() = 0;
    virtual void EnableStage() = 0;
    virtual void DisableStage() = 0;
    virtual void Play() = 0;
    virtual void Stop(StageStop how) = 0;
    virtual void Revive() = 0;
    virtual void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) = 0;
    /// Each of these clears the buffer and fills it with what the stage has in play.
    virtual void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) = 0;
    virtual void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) = 0;
    virtual void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) = 0;
    virtual bool ContainsEnemy(const world::Enemy& enemy) const = 0;

private:
    float _activationDelay = 0;
    float _followingDelay = kDefaultFollowingDelay;
};

/// A wave of robots under a content root, plus those spawned to suit the hands; completed when every one of them is
/// down and the boss has lost the stage's share of its health. The boss's shield goes up once it has.
class WaveStage final : public LevelStage, public foundation::IUpdatable {
public:
    static constexpr float kDefaultBossDamage = 0.25f;     // share of the boss's maximum health
    static constexpr int32_t kDefaultRewardForEnemy = 10;  // coins

    WaveStage();
    ~WaveStage() override;
    void Describe(engine::Fields& fields) override;

    bool IsCompleted() const override;
    void Initialize() override;
    void EnableStage() override;
    void DisableStage() override;
    void Play() override;
    void Stop(StageStop how) override;
    void Revive() override;
    void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) override;
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override;
    bool ContainsEnemy(const world::Enemy& enemy) const override;
    void OnSystemUpdate(float deltaTime) override;

    /// The boss health at or below which this stage's share is taken.
    float TargetBossHealth() const { return _targetBossHealth; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    template <class F>
    void ForEachEnemy(F&& visit) const;
    bool BossDamaged() const;
    void SubscribeHandChanges();
    void EndHandChanges();
    void DropCoin(world::Enemy& enemy);

    engine::Ref<world::Enemy> _boss;
    float _bossDamage = kDefaultBossDamage;
    engine::Ref<engine::SceneObject> _contentRoot;
    int32_t _rewardForEnemy = kDefaultRewardForEnemy;
    std::vector<engine::Ref<engine::SceneObject>> _dynamicEnemyPoints;
    std::vector<engine::Ref<world::DynamicEnemySpawner>> _dynamicEnemySpawners;

    engine::Ref<StatsTracker> _statsTracker;
    engine::Ref<PlayerController> _playerController;
    float _targetBossHealth = 0;
    std::unique_ptr<OutOfRangeEnemiesKiller> _outOfRangeEnemiesKiller;
    std::unique_ptr<EnemiesSpawner> _enemiesSpawner;
    std::unique_ptr<ContentProvider> _contentProvider;
    engine::Subscription _leftHandSub;
    engine::Subscription _rightHandSub;
    bool _isRevive = false;
    bool _hasPlayed = false;  // since the stage was last switched on
};

/// Bombers fire a salvo each at where the player stands when the stage plays; completed when every shot is gone.
class BombardmentStage final : public LevelStage {
public:
    void Describe(engine::Fields& fields) override;

    bool IsCompleted() const override;
    void Initialize() override;
    void EnableStage() override {}
    void DisableStage() override {}
    void Play() override;
    void Stop(StageStop how) override;
    void Revive() override {}
    void OnEnemyDied(const engine::Ref<world::Enemy>&) override {}
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override { buffer.clear(); }
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override { buffer.clear(); }
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override { buffer.clear(); }
    bool ContainsEnemy(const world::Enemy&) const override { return false; }

private:
    std::vector<engine::Ref<world::Bomber>> _bombers;
    engine::Ref<PlayerController> _playerController;
};

}  // namespace gameplay
