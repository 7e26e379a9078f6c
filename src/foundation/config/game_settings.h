// Game-wide settings: the frame rate asked for and three level thresholds; the scene manager that applies them;
// the registry of two shared templates; and the guard that makes sure the interface has an event system.
#pragma once

#include <cstdint>

#include "engine/content/content.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// The settings asset.
class GameSettings final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    int32_t TargetFPS() const { return _targetFPS; }
    int32_t PassiveLevelsCount() const { return _passiveLevelsCount; }
    int32_t LevelToUnlockCraftLab() const { return _levelToUnlockCraftLab; }
    int32_t LevelToUnlockPetsShop() const { return _levelToUnlockPetsShop; }

private:
    int32_t _targetFPS = 60;
    int32_t _passiveLevelsCount = 2;
    int32_t _levelToUnlockCraftLab = 6;
    int32_t _levelToUnlockPetsShop = 5;
};

/// Applies the frame rate when created and hands out the settings.
class SettingsManager final : public Singleton<SettingsManager> {
public:
    void Describe(engine::Fields& fields) override;
    GameSettings* Settings() const { return _gameSettings.TryGet(); }

    /// The level number, from 1, that opens the craft lab: the scene's settings, or their defaults without a scene.
    static int32_t LevelToUnlockCraftLab();

protected:
    void OnCreate() override;

private:
    engine::Ref<GameSettings> _gameSettings;
};

/// The effect shown where a wave enemy spawns and the coin dropped where one dies; the first one in a scene stays.
class PrefabReferences final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    static PrefabReferences* Instance() { return _instance.TryGet(); }
    engine::Template* EnemySpawnFX() const { return _enemySpawnFX.TryGet(); }
    engine::Template* Coin() const { return _coin.TryGet(); }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<PrefabReferences> _instance;
    engine::Ref<engine::Template> _enemySpawnFX;
    engine::Ref<engine::Template> _coin;
};

/// Marks the object that stands for the interface's event system in a scene.
class UiEventSystem final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}
};

/// Creates an "EventSystem" object under itself when the scene has no interface event system yet.
class EventSystemCreator final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}

protected:
    void OnCreate() override;
};

}  // namespace foundation
