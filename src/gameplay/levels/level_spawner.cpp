/*
 * Runs each level change as a chain of callbacks rather than one function. A request publishes the
 * new level's data, then either picks a further level in the loaded world or raises the loading
 * screen. Once that screen is up, the old scene is unloaded, its unload event starts the next
 * load, and the load event initializes the new world. _levelData describes the wanted level, while
 * _hasWorld and _currentWorldName describe the loaded scene, so the two may differ in mid-change.
 * FetchLevelData must run before the steps that read _levelData.
 */
#include "gameplay/levels/level_spawner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/loading_screens.h"
#include "gameplay/levels/world_logic.h"

namespace gameplay {

using foundation::Hub;
using foundation::PlayerProfile;

// Compares each level only with the one before it, across location borders. World A number 3
// followed by A number 3 or 2 is reported, but A3, B1, A1 passes, because returning to A after B
// needs a fresh load anyway.
std::string LevelsOutOfWorldOrder(const foundation::LocationOrderConfig& order) {
    const foundation::LevelData* previous = nullptr;
    for (int32_t l = 0; l < order.LocationsCount(); ++l) {
        const auto& location = order.GetLocation(l);
        if (!location)
            continue;
        for (int32_t i = 0; i < location->LevelsCount(); ++i) {
            const foundation::LevelData* level = location->GetLevel(i).TryGet();
            if (!level)
                continue;
            if (previous && previous->SceneName() == level->SceneName() &&
                previous->WorldLevelNumber() >= level->WorldLevelNumber())
                return fmt::format("{} and {}", previous->Path(), level->Path());
            // Skipped null entries never get here, so the levels on either side of a gap are still
            // compared.
            previous = level;
        }
    }
    return {};
}

void LevelSpawner::Describe(engine::Fields& fields) {
    fields.Required("locationOrderConfig", _locationOrderConfig);
    fields.Required("loadingScreen", _loadingScreen);
    fields.Optional("environment", _environment);
    if (const foundation::LocationOrderConfig* order = _locationOrderConfig.TryGet()) {
        // FetchLevelData clamps to the last location, which an empty order does not have.
        fields.Check(order->LocationsCount() > 0, "the location order needs a location");
        const std::string unordered = LevelsOutOfWorldOrder(*order);
        fields.Check(unordered.empty(), "levels of one world must come in ascending world level numbers: " + unordered);
    }
}

void LevelSpawner::OnCreate() {
    Hub::LoadLevel.Subscribe(this, [this] { LoadLevel(); });
    Hub::ReloadLevel.Subscribe(this, [this] { ReloadLevel(); });
    _loadingScreen->ShowTweeningEnd.Subscribe(this, [this] { OnLoadingScreenAppeared(); });
    engine::Scenes::SceneLoaded().Subscribe(this, [this](engine::Scene* scene) { OnSceneLoaded(scene); });
    engine::Scenes::SceneUnloaded().Subscribe(this, [this](engine::Scene* scene) { OnSceneUnloaded(scene); });
    _loadingScreen->ForceHide();
}

void LevelSpawner::OnStart() {
    StartRoutine(InitialLevelLoading());
}

// A location index past the end stays on the last location, while a level index past the end
// starts that location again. With 3 locations of 4 levels, a saved location 5 becomes 2 and a
// saved level 4 becomes 0. Each correction is saved at once, so later readers of the profile see
// the same indices.
void LevelSpawner::FetchLevelData() {
    const foundation::LocationOrderConfig& order = *_locationOrderConfig;
    int32_t locationIndex = PlayerProfile::ActualLocationIndex();
    if (locationIndex > order.LocationsCount() - 1) {
        locationIndex = order.LocationsCount() - 1;
        PlayerProfile::SetActualLocationIndex(locationIndex);
        PlayerProfile::SaveData();
    }
    const foundation::LocationConfig& location = *order.GetLocation(locationIndex);
    int32_t levelIndex = PlayerProfile::LocationLevelIndex();
    if (levelIndex > location.LevelsCount() - 1) {
        levelIndex = 0;
        PlayerProfile::SetLocationLevelIndex(levelIndex);
        PlayerProfile::SaveData();
    }
    _levelData = location.GetLevel(levelIndex);
}

// Indices stay zero-based and only the names count from one: visual level index 0 gives "Level_1".
// Reward and IsSpecial come from _levelData, so they keep their defaults until a level has been
// fetched.
foundation::LevelMetaData LevelSpawner::GatherLevelMetaData() const {
    foundation::LevelMetaData meta;
    meta.LocationIndex = PlayerProfile::ActualLocationIndex();
    meta.LocationName = fmt::format("Location_{}", PlayerProfile::VisualLocationIndex() + 1);
    meta.LocationLevelIndex = PlayerProfile::LocationLevelIndex();
    meta.VisualLevelIndex = PlayerProfile::VisualLevelIndex();
    meta.Name = fmt::format("Level_{}", PlayerProfile::VisualLevelIndex() + 1);
    if (const foundation::LevelData* level = _levelData.TryGet()) {
        meta.Reward = level->CompletionReward();
        meta.IsSpecial = level->IsSpecial();
    }
    return meta;
}

// There is no world to take down at start, so this goes straight to GenerateWorld without Cleanup
// or the loading screen.
engine::Routine LevelSpawner::InitialLevelLoading() {
    co_await engine::Seconds(kInitialLoadDelay);
    FetchLevelData();
    Hub::LevelLoadingStarted.Publish(GatherLevelMetaData());
    GenerateWorld(_levelData->SceneName());
}

void LevelSpawner::LoadLevel() {
    Hub::Cleanup.Publish();
    FetchLevelData();
    Hub::LevelLoadingStarted.Publish(GatherLevelMetaData());
    // Needs the level just fetched, since the check compares it with the world still loaded.
    if (CanRideOnInLoadedWorld()) {
        ChooseWorldLevel(false);
        return;
    }
    ShowLoadingScreen();
}

bool LevelSpawner::CanRideOnInLoadedWorld() const {
    if (!_hasWorld || _currentWorldName != _levelData->SceneName())
        return false;
    // The loaded world keeps what was played in it: its stops passed, its robots wrecked. Only a level further on
    // can be ridden to; a play order that wraps back into the same world needs it built afresh.
    engine::Ref<WorldLogic> world = WorldLogic::Instance();
    // WorldLevelNumber counts from one and CurrentLevelIndex from zero. At index 1 the world is on
    // number 2, so number 3 can be ridden to, while 2 or 1 needs a rebuild.
    return world && _levelData->WorldLevelNumber() > world->CurrentLevelIndex() + 1;
}

// Skips the ride-on check, so the world is rebuilt even if the same scene is already loaded.
void LevelSpawner::ReloadLevel() {
    Hub::Cleanup.Publish();
    FetchLevelData();
    Hub::LevelLoadingStarted.Publish(GatherLevelMetaData());
    ShowLoadingScreen();
}

void LevelSpawner::ShowLoadingScreen() {
    _loadingScreen->Show();
}

void LevelSpawner::OnLoadingScreenAppeared() {
    if (_hasWorld)
        DestroyCurrentWorld();
    else if (_levelData)
        GenerateWorld(_levelData->SceneName());
}

void LevelSpawner::OnSceneUnloaded(engine::Scene* scene) {
    // Other scenes may unload too; only the tracked world may start the next load.
    if (!scene || !_hasWorld || scene->Name() != _currentWorldName)
        return;
    _hasWorld = false;
    if (_levelData)
        GenerateWorld(_levelData->SceneName());
}

void LevelSpawner::OnSceneLoaded(engine::Scene* scene) {
    if (!scene || !_levelData || scene->Name() != _levelData->SceneName())
        return;
    // Set before the WorldLogic check, so a scene without one still counts as loaded and is
    // unloaded at the next change.
    _hasWorld = true;
    _currentWorldName = scene->Name();
    engine::Ref<WorldLogic> world = WorldLogic::Instance();
    if (!world) {
        engine::Log::Error("{}the world scene '{}' holds no WorldLogic", LogPrefix(), scene->Name());
        return;
    }
    world->Initialize([this] { CompleteWorldGeneration(); });
}

void LevelSpawner::CompleteWorldGeneration() {
    Hub::WorldGenerationCompleted.Publish();
    // The level is chosen a frame after the world reports itself ready, and completion is
    // announced a frame after that.
    StartRoutine(ChooseWorldLevelAfterFrame());
    _loadingScreen->Hide();
}

engine::Routine LevelSpawner::ChooseWorldLevelAfterFrame() {
    co_await engine::NextFrame();
    ChooseWorldLevel(true);
}

// isReload is true for a freshly built world and false when riding on within the loaded one. The
// one-based level number becomes the zero-based index ChooseLevel takes.
void LevelSpawner::ChooseWorldLevel(bool isReload) {
    if (engine::Ref<WorldLogic> world = WorldLogic::Instance())
        world->ChooseLevel(_levelData->WorldLevelNumber() - 1, isReload);
    StartRoutine(CompleteLevelLoadingAfterFrame());
}

engine::Routine LevelSpawner::CompleteLevelLoadingAfterFrame() {
    co_await engine::NextFrame();
    Hub::ShowLobbyScreen.Publish();
    Hub::LevelLoadingCompleted.Publish(GatherLevelMetaData());
}

void LevelSpawner::GenerateWorld(const std::string& name) {
    Hub::WorldGenerationStarted.Publish();
    ApplyLevelLightingSettings();
    engine::Scenes::LoadAsync(name, engine::LoadMode::Additive);
}

// Leaves _hasWorld set, because OnSceneUnloaded needs it to recognise the scene and clears it
// there.
void LevelSpawner::DestroyCurrentWorld() {
    if (engine::Scene* scene = engine::Scenes::Find(_currentWorldName))
        engine::Scenes::Unload(*scene);
}

void LevelSpawner::ApplyLevelLightingSettings() {
    engine::WorldEnvironment* environment = _environment.TryGet();
    const foundation::LightingConfig* lighting = _levelData ? _levelData->LightingConfig().TryGet() : nullptr;
    // With fog disabled or either object absent, the environment keeps the fog values it already
    // has.
    if (!environment || !lighting || !lighting->FogEnabled())
        return;
    // The fog mode stays as the scene has it: a level tints and spaces the fog, it does not switch it.
    environment->fog.useSkyColor = false;
    environment->fog.color = lighting->FogColor();
    environment->fog.density = lighting->FogDensity();
    environment->fog.start = lighting->FogStart();
    environment->fog.end = lighting->FogEnd();
}

}  // namespace gameplay
