// Boss fights played as a list of stages: the arena level, where the player stands still and the stages follow
// one another, and the boss stop of a route, which may loop its stages until the boss is down.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/update/updatable.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/level_logic.h"

namespace gameplay {

class LevelStage;
class OutOfRangeEnemiesKiller;
class PlayerController;

/// The stages of one fight in play order, the current one, and the change from one to the next. A change waits
/// while the fight is halted (the player is down), so that no stage starts before the revival.
class StageSequence {
public:
    std::vector<engine::Ref<LevelStage>> Stages;

    int Count() const { return static_cast<int>(Stages.size()); }
    int Index() const { return _index; }
    LevelStage* Current() const;
    /// The stage whose content came on last: during a change it is still the one before the current.
    LevelStage* Enabled() const;
    bool IsChanging() const { return _isChanging; }
    /// The current stage is the last one, and the list does not start over after it.
    bool IsLast() const { return !_looping && _index >= Count() - 1; }
    bool IsHalted() const { return _isHalted; }
    void SetHalted(bool halted) { _isHalted = halted; }
    void SetLooping(bool looping) { _looping = looping; }

    /// Sets every stage at `position` up, with stage 0 on and the others off.
    void Initialize(const engine::Vec3& position);
    /// Hands over from the current stage and makes the next one current; run the returned change to its end.
    engine::Routine Change();

private:
    engine::Routine HoldWhileHalted();

    bool _looping = false;
    int _index = 0;
    int _enabledIndex = 0;
    bool _isChanging = false;
    bool _isHalted = true;
};

/// The arena level: the player stands at a fixed point and plays the stages one after another against the boss.
class SpecialLevelLogic final : public LevelLogic, public foundation::IUpdatable {
public:
    static constexpr float kDefaultStartLevelDelay = 0.1f;  // seconds
    static constexpr float kReviveDelay = 0.35f;            // seconds

    SpecialLevelLogic();
    ~SpecialLevelLogic() override;
    void Describe(engine::Fields& fields) override;

    bool HasBoss() const override { return true; }
    engine::Ref<world::Enemy> Boss() const override { return _boss; }
    bool HasAltRoute() const override { return false; }
    bool HasControlPoints() const override { return false; }
    engine::Routine Initialize() override;
    void SetupPlayer(bool isReload) override;
    void ReleasePlayer() override {}
    void ChoosePrimaryRoute() override {}
    void ChooseAltRoute() override {}
    void ReachStart() override;
    void Play() override;
    void Stop() override;
    void Revive() override;
    void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) override;
    void GetActiveDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetActiveEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override;
    bool EnemyIsActive(const world::Enemy& enemy) const override;
    void ToggleContent(bool) override {}
    void GetControlPoints(std::vector<engine::Ref<ControlPoint>>& buffer) const override { buffer.clear(); }
    engine::Ref<ControlPoint> GetFirstControlPoint() const override { return {}; }
    engine::Ref<ControlPoint> GetCurrentControlPoint() const override { return {}; }
    engine::Ref<ControlPoint> GetNextControlPoint() const override { return {}; }
    void PlayFinalAnimation() override {}
    void StopFinalAnimation() override {}
    void OnSystemUpdate(float deltaTime) override;

    int CurrentStageIndex() const { return _sequence.Index(); }
    bool IsSwitchingStage() const { return _sequence.IsChanging(); }

protected:
    void OnDisable() override;

private:
    engine::Routine PlayAfterDelay(uint32_t generation);
    engine::Routine ReviveAfterDelay();

    engine::Ref<engine::SceneObject> _playerPoint;
    engine::Ref<world::Enemy> _boss;
    float _startLevelDelay = kDefaultStartLevelDelay;
    StageSequence _sequence;
    engine::Ref<PlayerController> _player;
    // Each Play and Stop moves it on, so that a start that was pending when the fight stopped never plays.
    uint32_t _playGeneration = 0;
};

/// A boss stop on a route: it plays its stages against the boss, starting its list again when looping, until the
/// last stage is done or the boss is down, and then adds the shares of the stages it did not need.
class SpecialControlPoint final : public ControlPoint, public foundation::IUpdatable {
public:
    SpecialControlPoint();
    ~SpecialControlPoint() override;
    void Describe(engine::Fields& fields) override;

    bool HasEnemies() const override { return true; }
    bool HasBoss() const override { return static_cast<bool>(_boss); }
    engine::Ref<world::Enemy> Boss() const override { return _boss; }
    void Initialize(const engine::Camera& mainCamera) override;
    void Play() override;
    void Stop() override;
    void Revive() override;
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override;
    void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) override;
    void ToggleContent(bool state) override;
    bool ContainsEnemy(const world::Enemy& enemy) const override;
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    void OnSystemUpdate(float deltaTime) override;

    int CurrentStageIndex() const { return _sequence.Index(); }
    bool IsSwitchingStage() const { return _sequence.IsChanging(); }
    bool IsLooping() const { return _isLooping; }

private:
    /// The robots of the stage whose content is on, as they are now: a hand change replaces the spawned ones, and
    /// the next stage's robots are not judged before they appear.
    void RefillActiveEnemies() const;

    engine::Ref<world::Enemy> _boss;
    bool _isLooping = false;
    StageSequence _sequence;
    mutable std::vector<engine::Ref<world::Enemy>> _activeEnemies;
    std::unique_ptr<OutOfRangeEnemiesKiller> _outOfRangeEnemiesKiller;
};

}  // namespace gameplay
