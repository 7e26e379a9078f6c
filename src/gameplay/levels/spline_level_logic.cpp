/*
 * Drives a level in which the player rides along a spline and fights at control points on it.
 * Initialize collects and prepares the points of each route, SetupPlayer picks the route, and Play
 * starts the first fight or the ride. Events carry it from there: reaching the awaited point
 * activates it, and its Passed signal stops it and, after a pause, sends the player on, until the
 * last point publishes the finish. The current point, the next point and _levelIsPlaying tie these
 * steps together. Initialize has to finish before SetupPlayer, since ChooseRoute copies the point
 * lists it fills.
 */
#include "gameplay/levels/spline_level_logic.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "foundation/config/game_settings.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/special_level_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"

namespace gameplay {

using engine::Ref;
using foundation::Hub;

void SplineLevelLogic::Describe(engine::Fields& fields) {
    fields.Optional("continueDelay", _continueDelay);
    fields.Optional("startLevelDelay", _startLevelDelay);
    fields.Optional("finalAnimation", _finalAnimation);
    fields.Optional("altFinalAnimation", _altFinalAnimation);
    fields.Required("primaryRoute", _primaryRoute);
    fields.Optional("altRoute", _altRoute);
    fields.Optional("entranceRoute", _entranceRoute);
    if (const engine::Spline* primary = _primaryRoute.TryGet()) {
        const std::string problem = RouteProblem(*primary);
        fields.Check(problem.empty(), "primaryRoute: " + problem);
    }
    if (const engine::Spline* alternative = _altRoute.TryGet()) {
        const std::string problem = RouteProblem(*alternative);
        fields.Check(problem.empty(), "altRoute: " + problem);
    }
    fields.Check(!_altFinalAnimation || _altRoute, "altFinalAnimation finishes the altRoute, which is missing");
}

// Returns the first problem found, or an empty string. With the children enemy stop, plain stop
// and bare point, the last stop has index 1 of 3 and passes; without the bare point its index 1
// equals the count minus one, and the route is refused.
std::string SplineLevelLogic::RouteProblem(const engine::Spline& route) {
    // Read from the content tree as built: control points are the children of the route's object.
    const engine::SceneObject& object = route.Owner();
    bool hasEnemyStop = false;
    int lastStop = -1;
    const ControlPoint* last = nullptr;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const engine::SceneObject& child = object.Child(i);
        if (!child.IsActiveSelf())
            continue;
        if (const ControlPoint* stop = child.GetComponent<ControlPoint>()) {
            lastStop = static_cast<int>(i);
            last = stop;
        }
        hasEnemyStop = hasEnemyStop || child.GetComponent<BaseControlPoint>() != nullptr ||
                       child.GetComponent<SpecialControlPoint>() != nullptr;
    }
    if (!hasEnemyStop)
        return "a route needs a stop with enemies, or its level can never be won";
    if (lastStop == static_cast<int>(object.ChildCount()) - 1)
        return "the last stop must be followed by a bare control point, where the ride ends";
    if (last && last->MayBeSkipped())
        return "the last stop may be ridden through, so the level could never finish; end the route on a stop "
               "that is always played";
    return {};
}

bool SplineLevelLogic::HasControlPoints() const {
    return _primaryRoute && _primaryRoute->ControlPointCount() > 0;
}

void SplineLevelLogic::FindControlPoints(const engine::Spline& route, std::vector<Ref<ControlPoint>>& out) {
    out.clear();
    std::vector<ControlPoint*> found;
    route.Owner().GetComponentsInChildren(found, false);
    for (ControlPoint* point : found)
        out.emplace_back(point);
}

Ref<world::Enemy> SplineLevelLogic::TryGetBossOnRoute(const std::vector<Ref<ControlPoint>>& points) {
    for (const Ref<ControlPoint>& point : points) {
        if (point && point->HasBoss())
            return point->Boss();
    }
    return {};
}

// The list comes by value because the routine is suspended between points: its own copy stays
// valid and unchanged whatever happens to the member meanwhile. The wait after each point spreads
// the set-up over several frames.
engine::Routine SplineLevelLogic::SetUpPoints(std::vector<Ref<ControlPoint>> points) {
    for (const Ref<ControlPoint>& point : points) {
        if (!point)
            continue;
        point->Initialize(_mainCamera);
        point->ToggleWall(true);
        // Points of both routes report to the same handler, which acts on _currentControlPoint and
        // not on the sender.
        point->Passed.Subscribe(this, [this] { OnControlPointPassed(); });
        co_await engine::NextFrame();
    }
}

engine::Routine SplineLevelLogic::Initialize() {
    _mainCamera = engine::RenderSystem::MainCamera();
    FindControlPoints(*_primaryRoute, _primaryControlPoints);
    co_await engine::NextFrame();
    co_await SetUpPoints(_primaryControlPoints);
    _primaryBoss = TryGetBossOnRoute(_primaryControlPoints);
    if (!_altRoute)
        co_return;
    FindControlPoints(*_altRoute, _altControlPoints);
    co_await engine::NextFrame();
    co_await SetUpPoints(_altControlPoints);
    _altBoss = TryGetBossOnRoute(_altControlPoints);
    // The first alternative point keeps its content, and the others stay off until ChooseAltRoute
    // turns them all on. With four points, index 0 is on and 1 to 3 are off.
    ToggleAltRouteContent(false, 1);
}

void SplineLevelLogic::ToggleAltRouteContent(bool state, int alwaysActivePoints) {
    const int count = static_cast<int>(_altControlPoints.size());
    const int kept = std::clamp(alwaysActivePoints, 0, count);
    for (int i = 0; i < count; ++i) {
        if (_altControlPoints[i])
            _altControlPoints[i]->ToggleContent(state || i < kept);
    }
}

void SplineLevelLogic::SetupPlayer(bool isReload) {
    _isReload = isReload;
    _player = PlayerController::Instance();
    _player->ToggleSplineController(true);
    // The flag lets repeated calls keep the one subscription; ReleasePlayer clears it when it
    // disposes of the handle, so the next set-up subscribes again.
    if (!_reachedPointSubscribed) {
        _reachedPointSubscribed = true;
        _playerReachedPointSub = _player->ControlPointReached().Subscribe(
            this, [this](const Ref<ControlPoint>& point) { OnPlayerReachedControlPoint(point); });
    }
    if (!HasEntranceRoute() || isReload)
        ChoosePrimaryRoute();
    else
        ChooseEntranceRoute();
}

void SplineLevelLogic::ReleasePlayer() {
    if (!_player)
        return;
    _playerReachedPointSub.Dispose();
    _playerFinishedSplineSub.Dispose();
    _reachedPointSubscribed = false;
}

// The level has no boss while the entrance is ridden. When that spline is finished the primary
// route is chosen before the start is announced, so listeners find the current point and the
// shares already set.
void SplineLevelLogic::ChooseEntranceRoute() {
    _playerFinishedSplineSub.Dispose();
    _playerFinishedSplineSub = _player->SplineFinished().Subscribe(this, [this](const Ref<engine::Spline>& spline) {
        if (spline != _entranceRoute)
            return;
        _playerFinishedSplineSub.Dispose();
        ChoosePrimaryRoute();
        Hub::LevelStartReached.Publish();
    });
    _player->SetRouteSpline(_entranceRoute, false, true);
    _boss.Reset();
    _isAltRouteChoosed = false;
}

void SplineLevelLogic::ChoosePrimaryRoute() {
    ChooseRoute(_primaryRoute, _primaryControlPoints, _isReload);
    _boss = _primaryBoss;
    _isAltRouteChoosed = false;
}

void SplineLevelLogic::ChooseAltRoute() {
    if (!_altRoute)
        return;
    ChooseRoute(_altRoute, _altControlPoints, false);
    ToggleAltRouteContent(true, 0);
    _boss = _altBoss;
    _isAltRouteChoosed = true;
}

// The order matters: the player gets the route before being placed on one of its segments, the
// shares are worked out from the copied point list, and the next point is searched for from the
// current one, so it comes last.
void SplineLevelLogic::ChooseRoute(const Ref<engine::Spline>& route, const std::vector<Ref<ControlPoint>>& points,
                                   bool rotateImmediate) {
    _route = route;
    _routePoints = points;
    _player->SetRouteSpline(route, rotateImmediate, true);
    // After a world load the player starts on the first stop, unless the level can still fork onto its other
    // route: then it waits at the route's start, where both begin. The first stop is played at once exactly when
    // the player stands on it, and ridden to otherwise.
    _placedOnFirstPoint =
        _isReload && !HasAltRoute() && route == _primaryRoute && !_routePoints.empty() && _routePoints[0];
    if (_placedOnFirstPoint) {
        if (auto* segment = _routePoints[0]->Owner().GetComponent<engine::SplineSegment>())
            _player->PlaceOnSegment(*segment);
        else
            _placedOnFirstPoint = false;
    }
    CalculatePointsProgress();
    SetCurrentControlPoint(0);
    SetNextControlPoint();
}

// Gives one share to each point with enemies, in route order, and zero to the rest. If the second
// and fourth of five points have enemies, two shares are asked for: the second point gets
// shares[0] and the fourth shares[1]. HasEnemies has to answer the same in both passes, or the
// index could run past the list.
void SplineLevelLogic::CalculatePointsProgress() {
    int withEnemies = 0;
    for (const Ref<ControlPoint>& point : _routePoints)
        withEnemies += point && point->HasEnemies() ? 1 : 0;
    const std::vector<float> shares = ProgressShares(withEnemies);
    size_t next = 0;
    for (const Ref<ControlPoint>& point : _routePoints) {
        if (!point)
            continue;
        point->SetProgress(point->HasEnemies() ? shares[next++] : 0.0f);
    }
}

// An empty route returns before the clamp, whose upper bound would be -1, below the lower one,
// which std::clamp does not allow.
void SplineLevelLogic::SetCurrentControlPoint(int index) {
    if (_routePoints.empty())
        return;
    _currentControlPointIndex = std::clamp(index, 0, static_cast<int>(_routePoints.size()) - 1);
    _currentControlPoint = _routePoints[_currentControlPointIndex];
    if (_currentControlPoint)
        _currentControlPoint->ToggleWall(false);
}

// Looks past points that are to be skipped: from index 0, with 1 skipped, the next is 2. When no
// later point qualifies, the old values stay.
void SplineLevelLogic::SetNextControlPoint() {
    for (int i = _currentControlPointIndex + 1; i < static_cast<int>(_routePoints.size()); ++i) {
        if (_routePoints[i] && !_routePoints[i]->ShoudBeSkipped()) {
            _nextControlPoint = _routePoints[i];
            _nextControlPointIndex = i;
            return;
        }
    }
}

bool SplineLevelLogic::CurrentControlPointIsFinish() const {
    return _currentControlPointIndex + 1 == static_cast<int>(_routePoints.size());
}

// With an entrance to ride, this just sets the player moving; the handler in ChooseEntranceRoute
// announces the start once the ride is done.
void SplineLevelLogic::ReachStart() {
    if (!HasEntranceRoute() || _isReload) {
        Hub::LevelStartReached.Publish();
        return;
    }
    _player->ContinueMovement();
}

void SplineLevelLogic::SetPassive(bool state) {
    for (const Ref<ControlPoint>& point : _routePoints) {
        if (point)
            point->SetPassive(state);
    }
}

void SplineLevelLogic::Play() {
    if (_levelIsPlaying)
        return;
    _levelIsPlaying = true;
    SetNextControlPoint();
    int32_t passiveLevels = 0;
    if (auto manager = foundation::SettingsManager::Instance(); manager && manager->Settings())
        passiveLevels = manager->Settings()->PassiveLevelsCount();
    // With a count of 3, visual indices 0 to 2 are passive and 3 is the first that is not. Without
    // settings the count stays 0.
    SetPassive(foundation::PlayerProfile::VisualLevelIndex() < passiveLevels);
    StartRoutine(StartAfterDelay());
}

bool SplineLevelLogic::FirstSegmentIsCurrentPoint(const engine::Spline& route) const {
    const engine::SplineSegment* first = route.FirstSegment();
    if (!first || !_currentControlPoint)
        return false;
    return first->ControlPoint().GetComponent<BaseControlPoint>() == _currentControlPoint.TryGet();
}

engine::Routine SplineLevelLogic::StartAfterDelay() {
    co_await engine::Seconds(_startLevelDelay);
    if (!_currentControlPoint)
        co_return;
    if (_placedOnFirstPoint || FirstSegmentIsCurrentPoint(*_route))
        AcivateControlPoint(*_currentControlPoint);
    else
        _player->ContinueMovement();
}

void SplineLevelLogic::AcivateControlPoint(ControlPoint& point) {
    point.Play();
    Hub::LevelStageStarted.Publish();
}

// The awaited point becomes current and is played, and the point that is already current is played
// as it is. At another one, such as a skipped stop, the wall is lowered and the player rides on.
void SplineLevelLogic::OnPlayerReachedControlPoint(const Ref<ControlPoint>& point) {
    if (!point)
        return;
    point->ToggleWall(false);
    if (point == _nextControlPoint) {
        SetCurrentControlPoint(_nextControlPointIndex);
        SetNextControlPoint();
    } else if (point != _currentControlPoint) {
        _player->ContinueMovement();
        return;
    }
    if (_isAltRouteChoosed)
        DisableExcessRoutePoints();
    AcivateControlPoint(*point);
}

void SplineLevelLogic::DisableExcessRoutePoints() {
    for (int i = 0; i < _currentControlPointIndex && i < static_cast<int>(_routePoints.size()); ++i) {
        if (_routePoints[i])
            _routePoints[i]->ToggleContent(false);
    }
}

// Only the point is stopped here: _levelIsPlaying stays true, and ContinueAfterDelay relies on
// that to ride on.
void SplineLevelLogic::OnControlPointPassed() {
    if (!_levelIsPlaying || !_currentControlPoint)
        return;
    _currentControlPoint->Stop();
    Hub::LevelStageEnded.Publish();
    if (CurrentControlPointIsFinish())
        Hub::PlayerFinished.Publish();
    else
        StartRoutine(ContinueAfterDelay());
}

// Keeps at most one pause pending. If the player dies and is revived within it, the revival's call
// returns at once, and the first routine wakes, finds _levelIsPlaying true again and moves the
// player on a single time. The flag is cleared before that test, so that a later revival can start
// a new pause when this one ends without a ride.
engine::Routine SplineLevelLogic::ContinueAfterDelay() {
    if (_continueInProcess)
        co_return;
    _continueInProcess = true;
    co_await engine::Seconds(_continueDelay);
    _continueInProcess = false;
    // A player who died during the pause stays where it fell; the revival takes the ride up again.
    if (!_levelIsPlaying)
        co_return;
    // A wall meant to come down on reaching the point is left up here; OnPlayerReachedControlPoint
    // lowers it.
    if (_nextControlPoint && !_nextControlPoint->DisableWallOnReachingPoint())
        _nextControlPoint->ToggleWall(false);
    _player->ContinueMovement();
}

void SplineLevelLogic::Stop() {
    if (!_levelIsPlaying)
        return;
    _levelIsPlaying = false;
    ++_stopCount;
    if (_currentControlPoint)
        _currentControlPoint->Stop();
    Hub::LevelStageEnded.Publish();
}

void SplineLevelLogic::Revive() {
    if (_levelIsPlaying)
        return;
    StartRoutine(ReviveAfterDelay());
}

// Sets _levelIsPlaying before the pause, so further Revive calls are ignored until the next Stop.
engine::Routine SplineLevelLogic::ReviveAfterDelay() {
    _levelIsPlaying = true;
    if (_currentControlPoint && _currentControlPoint->IsPassed()) {
        // The death came after this stop was won: playing it again would pay its share twice. Ride on instead.
        if (!CurrentControlPointIsFinish())
            StartRoutine(ContinueAfterDelay());
        co_return;
    }
    if (_currentControlPoint)
        _currentControlPoint->Revive();
    // The flag alone would not be enough. With the count at 1, a death in the pause makes it 2,
    // and a second revival sets the flag true again; the first routine then holds 1 against 2 and
    // gives up, and the second plays the point once.
    const uint32_t stops = _stopCount;
    co_await engine::Seconds(kReviveDelay);
    // A death in the pause stopped the level again: the stop waits for the next revival.
    if (!_levelIsPlaying || stops != _stopCount)
        co_return;
    if (_currentControlPoint)
        _currentControlPoint->Play();
}

void SplineLevelLogic::OnEnemyDied(const Ref<world::Enemy>& enemy) {
    if (_currentControlPoint)
        _currentControlPoint->OnEnemyDied(enemy);
}

void SplineLevelLogic::GetActiveDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    if (_currentControlPoint)
        _currentControlPoint->GetDamagables(buffer);
}

void SplineLevelLogic::GetActiveEnemies(std::vector<Ref<world::Enemy>>& buffer) {
    buffer.clear();
    if (_currentControlPoint)
        _currentControlPoint->GetEnemies(buffer);
}

void SplineLevelLogic::GetActiveTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    buffer.clear();
    if (_currentControlPoint)
        _currentControlPoint->GetTargetables(buffer);
}

bool SplineLevelLogic::EnemyIsActive(const world::Enemy& enemy) const {
    return _currentControlPoint && _currentControlPoint->ContainsEnemy(enemy);
}

// Switching on reaches just the primary points and leaves the alternative ones as
// ToggleAltRouteContent set them, while switching off covers both routes.
void SplineLevelLogic::ToggleContent(bool state) {
    for (const Ref<ControlPoint>& point : _primaryControlPoints) {
        if (point)
            point->ToggleContent(state);
    }
    if (state)
        return;
    for (const Ref<ControlPoint>& point : _altControlPoints) {
        if (point)
            point->ToggleContent(false);
    }
}

// Gives the primary list even when the player is on the alternative route, as GetFirstControlPoint
// does with its first point.
void SplineLevelLogic::GetControlPoints(std::vector<Ref<ControlPoint>>& buffer) const {
    buffer = _primaryControlPoints;
}

Ref<ControlPoint> SplineLevelLogic::GetFirstControlPoint() const {
    return _primaryControlPoints.empty() ? Ref<ControlPoint>() : _primaryControlPoints.front();
}

// A win on the alternative route falls back to _finalAnimation when that route has none of its
// own; with neither set, nothing plays.
void SplineLevelLogic::PlayFinalAnimation() {
    // A level won on its detour finishes where the detour ends, away from the primary route's untouched fight.
    const Ref<IFinalAnimation>& chosen =
        _isAltRouteChoosed && _altFinalAnimation ? _altFinalAnimation : _finalAnimation;
    if (IFinalAnimation* animation = chosen.TryGet())
        animation->Play();
}

// Stops both, so it does not depend on which one was played or on the route chosen since.
void SplineLevelLogic::StopFinalAnimation() {
    for (const Ref<IFinalAnimation>* finish : {&_finalAnimation, &_altFinalAnimation}) {
        if (IFinalAnimation* animation = finish->TryGet())
            animation->Stop();
    }
}

}  // namespace gameplay
