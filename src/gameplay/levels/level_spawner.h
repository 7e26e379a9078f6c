// Brings levels onto the screen: reads the current level from the record, loads its world scene additively and
// asks the world to pick the level.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/data/level_tables.h"
#include "foundation/records/level_meta_data.h"

namespace engine {
class Scene;
}

namespace foundation {
class LevelLoadingScreen;
}

namespace gameplay {

/// Lives in the game scene for as long as the game runs. It announces each level on the hub, loads and unloads
/// world scenes behind the loading screen, applies the level's fog, and makes the world choose the level.
class LevelSpawner final : public engine::Component {
public:
    static constexpr float kInitialLoadDelay = 0.5f;  // seconds

    void Describe(engine::Fields& fields) override;

    /// The current level's table entry, with saved indices beyond the content pulled back (and saved).
    void FetchLevelData();
    foundation::LevelMetaData GatherLevelMetaData() const;
    const engine::Ref<foundation::LevelData>& CurrentLevelData() const { return _levelData; }
    bool HasWorld() const { return _hasWorld; }
    const std::string& CurrentWorldName() const { return _currentWorldName; }
    bool IsCurrentWorld(const std::string& name) const { return _hasWorld && name == _currentWorldName; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void LoadLevel();
    void ReloadLevel();
    void OnLoadingScreenAppeared();
    void OnSceneLoaded(engine::Scene* scene);
    void OnSceneUnloaded(engine::Scene* scene);
    /// The next level lies further on in the loaded world, so the player rides on to it without a load.
    bool CanRideOnInLoadedWorld() const;
    void ChooseWorldLevel(bool isReload);
    void GenerateWorld(const std::string& name);
    void DestroyCurrentWorld();
    void ApplyLevelLightingSettings();
    void CompleteWorldGeneration();
    void ShowLoadingScreen();
    engine::Routine InitialLevelLoading();
    engine::Routine ChooseWorldLevelAfterFrame();
    engine::Routine CompleteLevelLoadingAfterFrame();

    engine::Ref<foundation::LocationOrderConfig> _locationOrderConfig;
    engine::Ref<foundation::LevelLoadingScreen> _loadingScreen;
    engine::Ref<engine::WorldEnvironment> _environment;
    bool _hasWorld = false;
    std::string _currentWorldName;
    engine::Ref<foundation::LevelData> _levelData;
};

/// The first pair of levels, in play order, that share a world scene without ascending world level numbers; empty
/// when the order is sound. Moving on inside one world rides forward, so its levels must come in their order.
std::string LevelsOutOfWorldOrder(const foundation::LocationOrderConfig& order);

}  // namespace gameplay
