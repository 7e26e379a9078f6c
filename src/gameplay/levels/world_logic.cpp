/*
 * Runs one world scene. A routine prepares the levels one after another and gathers their stops
 * into a single list in play order; then one level at a time is made current and hub events are
 * passed on to it. Two windows limit what is switched on: the current level with its successor,
 * and the nearest stops with enemies from the player's on. Initialize has to finish before
 * ChooseLevel can narrow the stops, since it fills their list. The instance and the two state
 * flags are static, so they outlive the component and are cleared when it is destroyed.
 */
#include "gameplay/levels/world_logic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/spline/spline_connection.h"
#include "foundation/hub/hub.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/player/player_controller.h"

namespace gameplay {

using engine::Ref;
using foundation::Hub;

namespace {

/// The first level of the play order, among those held by the named world, whose number is outside 1..count.
std::string LevelOutOfRange(const foundation::LocationOrderConfig& order, const std::string& sceneName, int count) {
    // Levels of other scenes are skipped, so one play order may span several worlds. Numbers count
    // from 1: in a world of 5 levels, 0 and 6 are both reported, by the path of the first such
    // level.
    for (int32_t l = 0; l < order.LocationsCount(); ++l) {
        const auto& location = order.GetLocation(l);
        if (!location)
            continue;
        for (int32_t i = 0; i < location->LevelsCount(); ++i) {
            const auto& level = location->GetLevel(i);
            if (!level || level->SceneName() != sceneName)
                continue;
            const int32_t number = level->WorldLevelNumber();
            if (number < 1 || number > count)
                return level->Path();
        }
    }
    return {};
}

}  // namespace

void WorldLogic::Reset() {
    _instance.Reset();
    _isWorldLoaded = false;
    _isLevelChoosed = false;
}

void WorldLogic::Describe(engine::Fields& fields) {
    fields.Required("sceneName", _sceneName);
    fields.Required("locationOrder", _locationOrder);
    fields.Required("levels", _levels);
    fields.Check(!_levels.empty(), "a world needs at least one level");
    if (const foundation::LocationOrderConfig* order = _locationOrder.TryGet()) {
        const std::string outside = LevelOutOfRange(*order, _sceneName, static_cast<int>(_levels.size()));
        fields.Check(outside.empty(), "the world level number of " + outside + " is not one of this world's levels");
    }
}

void WorldLogic::OnCreate() {
    // The first world keeps the instance and a later one destroys its own object.
    if (_instance && _instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    _instance = Ref<WorldLogic>(this);
}

void WorldLogic::OnStart() {
    std::vector<engine::SplineConnection*> connections;
    engine::SplineConnections::All(connections);
    for (engine::SplineConnection* connection : connections)
        connection->Owner().SetActive(false);
}

void WorldLogic::OnDestroy() {
    // A duplicate removed in OnCreate must not clear the flags or the instance of the world that
    // is still registered.
    if (_instance.TryGet() != this)
        return;
    _isWorldLoaded = false;
    _isLevelChoosed = false;
    if (LevelLogic* level = _currentLevel.TryGet())
        level->ReleasePlayer();
    _instance.Reset();
}

void WorldLogic::Initialize(std::function<void()> callback) {
    // The loaded flag is static, so it must have been cleared by Reset or OnDestroy before another
    // world can initialise. The callback of an ignored call is dropped.
    if (_isWorldLoaded || _initializing)
        return;
    _initializing = true;
    StartRoutine(InitializeWorld(std::move(callback)));
}

// The current level is looked up when an event arrives, so the relays are subscribed once and
// follow each change of level. Before a level is chosen the events do nothing.
template <class F>
void WorldLogic::WithCurrent(F&& action) {
    if (LevelLogic* level = _currentLevel.TryGet())
        action(*level);
}

void WorldLogic::SubscribeRelays() {
    Hub::RequestLevelStart.Subscribe(this, [this] { WithCurrent([](LevelLogic& level) { level.ReachStart(); }); });
    Hub::LevelStarted.Subscribe(this, [this] { WithCurrent([](LevelLogic& level) { level.Play(); }); });
    Hub::LevelComplete.Subscribe(this, [this] {
        WithCurrent([](LevelLogic& level) {
            // The level is stopped before its finish animation starts.
            level.Stop();
            level.PlayFinalAnimation();
        });
    });
    Hub::EnemyAttack.Subscribe(this, [this] { WithCurrent([](LevelLogic& level) { level.Stop(); }); });
    Hub::PlayerDied.Subscribe(this, [this] { WithCurrent([](LevelLogic& level) { level.Stop(); }); });
    Hub::RevivePlayer.Subscribe(this, [this] { WithCurrent([](LevelLogic& level) { level.Revive(); }); });
    Hub::EnemyDied.Subscribe(this, [this](const Ref<world::Enemy>& enemy) {
        WithCurrent([&enemy](LevelLogic& level) { level.OnEnemyDied(enemy); });
    });
    Hub::PlayerFinished.Subscribe(this, [this] {
        // With 3 levels only index 2 passes, so finishing an earlier level publishes nothing here.
        if (_currentLevel && _currentLevelIndex >= LevelCount() - 1)
            Hub::PlayFinishAnimation.Publish();
    });
}

engine::Routine WorldLogic::InitializeWorld(std::function<void()> callback) {
    SubscribeRelays();
    std::vector<Ref<ControlPoint>> buffer;
    for (const Ref<LevelLogic>& level : _levels) {
        // The levels are awaited in list order, which puts _allPoints in play order;
        // DisableExcessPoints compares positions in it to tell passed stops from coming ones.
        co_await level->Initialize();
        co_await engine::NextFrame();
        level->GetControlPoints(buffer);
        _allPoints.insert(_allPoints.end(), buffer.begin(), buffer.end());
    }
    if (auto player = PlayerController::Instance()) {
        player->ControlPointReached().Subscribe(this,
                                                [this](const Ref<ControlPoint>& point) { DisableExcessPoints(point); });
    }
    // The flags are set before the callback, so it already sees the world as loaded.
    _isWorldLoaded = true;
    _initializing = false;
    if (callback)
        callback();
}

void WorldLogic::ChooseLevel(int index, bool isReload) {
    if (index < 0 || index >= LevelCount()) {
        // The index counts from 0 but the message from 1: index 3 in a world of 3 is logged as
        // level 4.
        engine::Log::Error("{}no level {} in a world of {}", LogPrefix(), index + 1, LevelCount());
        return;
    }
    // The old level lets go of the player before the new one sets it up. This also happens when
    // the same level is chosen again.
    if (LevelLogic* previous = _currentLevel.TryGet()) {
        previous->StopFinalAnimation();
        previous->ReleasePlayer();
    }
    _currentLevelIndex = index;
    _currentLevel = _levels[index];
    _currentLevel->SetupPlayer(isReload);
    DisableExcessLevels();
    if (_currentLevel->HasControlPoints())
        DisableExcessPoints(_currentLevel->GetFirstControlPoint());
    _isLevelChoosed = true;
}

void WorldLogic::ChooseAltRoute() {
    WithCurrent([](LevelLogic& level) { level.ChooseAltRoute(); });
}

void WorldLogic::DisableExcessLevels() {
    for (int i = 0; i < LevelCount(); ++i) {
        // With level 1 of 0..3 current, 1 and 2 are on while 0 and 3 are off.
        if (_levels[i])
            _levels[i]->ToggleContent(i == _currentLevelIndex || i == _currentLevelIndex + 1);
    }
}

void WorldLogic::DisableExcessPoints(const Ref<ControlPoint>& point) {
    const auto found = std::find(_allPoints.begin(), _allPoints.end(), point);
    // An empty or unknown stop gives -1, so no stop counts as passed and the window opens at the
    // start of the list.
    const long from = point && found != _allPoints.end() ? static_cast<long>(found - _allPoints.begin()) : -1;
    int budget = kActiveEnemyPointsLimit;
    for (long i = 0; i < static_cast<long>(_allPoints.size()); ++i) {
        ControlPoint* candidate = _allPoints[i].TryGet();
        if (!candidate)
            continue;
        if (i < from || budget == 0) {
            candidate->ToggleContent(false);
        } else if (candidate->HasEnemies()) {
            // A stop without enemies inside the window costs no budget and keeps its state. Take
            // A, C, D, E with enemies and B without, the player at A: A, C and D go on, B is
            // untouched, and E is switched off because the budget is spent.
            candidate->ToggleContent(true);
            --budget;
        }
    }
}

}  // namespace gameplay
