// The logic of one world scene: its levels in play order, the current one, and the window of stops whose content
// is switched on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/data/level_tables.h"
#include "gameplay/levels/level_logic.h"

namespace gameplay {

/// One per world scene. It initialises the world's levels once when the scene has loaded, makes one current,
/// keeps only nearby content on, and relays the level subjects of the hub to the current level.
class WorldLogic final : public engine::Component {
public:
    /// At most this many stops with enemies, from the player's on, have their content on.
    static constexpr int kActiveEnemyPointsLimit = 3;

    /// The world of the loaded scene; empty when none is loaded or it was destroyed.
    static engine::Ref<WorldLogic> Instance() { return _instance; }
    static bool IsWorldLoaded() { return _isWorldLoaded; }
    static bool IsLevelChoosed() { return _isLevelChoosed; }
    /// Forgets the world (a fresh game in the same process).
    static void Reset();

    void Describe(engine::Fields& fields) override;

    const std::string& SceneName() const { return _sceneName; }
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    engine::Ref<LevelLogic> CurrentLevel() const { return _currentLevel; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }

    void Initialize(std::function<void()> callback);
    void ChooseLevel(int index, bool isReload);
    void ChooseAltRoute();
    void DisableExcessLevels();
    void DisableExcessPoints(const engine::Ref<ControlPoint>& point);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeWorld(std::function<void()> callback);
    void SubscribeRelays();
    template <class F>
    void WithCurrent(F&& action);

    static inline engine::Ref<WorldLogic> _instance;
    static inline bool _isWorldLoaded = false;
    static inline bool _isLevelChoosed = false;

    std::string _sceneName;
    engine::Ref<foundation::LocationOrderConfig> _locationOrder;
    std::vector<engine::Ref<LevelLogic>> _levels;
    std::vector<engine::Ref<ControlPoint>> _allPoints;
    engine::Ref<LevelLogic> _currentLevel;
    int _currentLevelIndex = -1;
    bool _initializing = false;
};

}  // namespace gameplay
