// A level played along a route: the player rides a spline and stops at its control points to fight.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/render/camera.h"
#include "gameplay/levels/level_logic.h"

namespace engine {
class Spline;
}

namespace gameplay {

class PlayerController;

/// The finish animation a level may play when it is won; the finish animations implement it.
class IFinalAnimation {
public:
    virtual ~IFinalAnimation() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

/// A path level: a primary route, an optional alternative route (ridden when a special level is declined) and an
/// optional entrance route from where the previous level of the world ended. It decides what happens at each stop,
/// in which order stops are played, what each is worth and when the player has finished.
class SplineLevelLogic final : public LevelLogic {
public:
    static constexpr float kDefaultStartLevelDelay = 0.1f;  // seconds
    static constexpr float kReviveDelay = 0.35f;            // seconds

    void Describe(engine::Fields& fields) override;

    bool HasBoss() const override { return static_cast<bool>(_boss); }
    engine::Ref<world::Enemy> Boss() const override { return _boss; }
    bool HasAltRoute() const override { return static_cast<bool>(_altRoute); }
    bool HasEntranceRoute() const { return static_cast<bool>(_entranceRoute); }
    bool HasControlPoints() const override;
    engine::Routine Initialize() override;
    void SetupPlayer(bool isReload) override;
    void ReleasePlayer() override;
    void ChoosePrimaryRoute() override;
    void ChooseAltRoute() override;
    void ReachStart() override;
    void Play() override;
    void Stop() override;
    void Revive() override;
    void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) override;
    void GetActiveDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetActiveEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override;
    bool EnemyIsActive(const world::Enemy& enemy) const override;
    void ToggleContent(bool state) override;
    void GetControlPoints(std::vector<engine::Ref<ControlPoint>>& buffer) const override;
    engine::Ref<ControlPoint> GetFirstControlPoint() const override;
    engine::Ref<ControlPoint> GetCurrentControlPoint() const override { return _currentControlPoint; }
    engine::Ref<ControlPoint> GetNextControlPoint() const override { return _nextControlPoint; }
    void PlayFinalAnimation() override;
    void StopFinalAnimation() override;

    bool IsPlaying() const { return _levelIsPlaying; }
    bool IsAltRouteChoosed() const { return _isAltRouteChoosed; }
    int CurrentControlPointIndex() const { return _currentControlPointIndex; }
    const std::vector<engine::Ref<ControlPoint>>& RoutePoints() const { return _routePoints; }
    const std::vector<engine::Ref<ControlPoint>>& AltControlPoints() const { return _altControlPoints; }

private:
    void ChooseEntranceRoute();
    void ChooseRoute(const engine::Ref<engine::Spline>& route, const std::vector<engine::Ref<ControlPoint>>& points,
                     bool rotateImmediate);
    void CalculatePointsProgress();
    void SetCurrentControlPoint(int index);
    void SetNextControlPoint();
    void SetPassive(bool state);
    void AcivateControlPoint(ControlPoint& point);
    void OnPlayerReachedControlPoint(const engine::Ref<ControlPoint>& point);
    void OnControlPointPassed();
    void DisableExcessRoutePoints();
    void ToggleAltRouteContent(bool state, int alwaysActivePoints);
    bool FirstSegmentIsCurrentPoint(const engine::Spline& route) const;
    bool CurrentControlPointIsFinish() const;
    engine::Routine SetUpPoints(std::vector<engine::Ref<ControlPoint>> points);
    engine::Routine StartAfterDelay();
    engine::Routine ContinueAfterDelay();
    engine::Routine ReviveAfterDelay();

    static void FindControlPoints(const engine::Spline& route, std::vector<engine::Ref<ControlPoint>>& out);
    static engine::Ref<world::Enemy> TryGetBossOnRoute(const std::vector<engine::Ref<ControlPoint>>& points);
    /// Broken rules of a route's content, for the load-time checks.
    static std::string RouteProblem(const engine::Spline& route);

    float _continueDelay = 0;
    float _startLevelDelay = kDefaultStartLevelDelay;
    engine::Ref<IFinalAnimation> _finalAnimation;
    engine::Ref<IFinalAnimation> _altFinalAnimation;  // played instead when the level was won on its detour
    engine::Ref<engine::Spline> _primaryRoute;
    engine::Ref<engine::Spline> _altRoute;
    engine::Ref<engine::Spline> _entranceRoute;

    std::vector<engine::Ref<ControlPoint>> _primaryControlPoints;
    std::vector<engine::Ref<ControlPoint>> _altControlPoints;
    engine::Ref<world::Enemy> _primaryBoss;
    engine::Ref<world::Enemy> _altBoss;
    engine::Ref<world::Enemy> _boss;
    engine::Ref<engine::Spline> _route;
    std::vector<engine::Ref<ControlPoint>> _routePoints;
    bool _isAltRouteChoosed = false;
    engine::Ref<ControlPoint> _currentControlPoint;
    int _currentControlPointIndex = 0;
    engine::Ref<ControlPoint> _nextControlPoint;
    int _nextControlPointIndex = 0;
    engine::Ref<PlayerController> _player;
    engine::Subscription _playerReachedPointSub;
    engine::Subscription _playerFinishedSplineSub;
    bool _reachedPointSubscribed = false;
    bool _continueInProcess = false;
    bool _levelIsPlaying = false;
    uint32_t _stopCount = 0;  // a revival's pending play is dropped when the level stopped again meanwhile
    engine::Camera _mainCamera;
    bool _isReload = false;
    /// The player was put on the first stop of the route at once, so that stop is played without a ride.
    bool _placedOnFirstPoint = false;
};

}  // namespace gameplay
