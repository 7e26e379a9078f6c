/*
 * Applies and hands out scene-wide settings, and settles shared scene objects as they are created.
 * SettingsManager pushes the asset's frame rate to the application, while PrefabReferences keeps
 * the first instance and EventSystemCreator adds an event system if its search finds none.
 */
#include "foundation/config/game_settings.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace foundation {

void GameSettings::Describe(engine::Fields& fields) {
    fields.Optional("targetFPS", _targetFPS);
    fields.Optional("passiveLevelsCount", _passiveLevelsCount);
    fields.Optional("levelToUnlockCraftLab", _levelToUnlockCraftLab);
    fields.Optional("levelToUnlockPetsShop", _levelToUnlockPetsShop);
}

int32_t SettingsManager::LevelToUnlockCraftLab() {
    engine::Ref<SettingsManager> manager = Instance();
    const GameSettings* settings = manager ? manager->Settings() : nullptr;
    // Without a manager or an asset, a temporary GameSettings supplies the field default, 6, so
    // callers need no null check.
    return settings ? settings->LevelToUnlockCraftLab() : GameSettings().LevelToUnlockCraftLab();
}

void SettingsManager::Describe(engine::Fields& fields) {
    fields.Required("gameSettings", _gameSettings);
}

void SettingsManager::OnCreate() {
    if (GameSettings* settings = _gameSettings.TryGet())
        engine::Application::SetTargetFrameRate(settings->TargetFPS());
    engine::Log::Info("Target FPS: {}", engine::Application::TargetFrameRate());
}

void PrefabReferences::Describe(engine::Fields& fields) {
    fields.Optional("enemySpawnFX", _enemySpawnFX);
    fields.Optional("coin", _coin);
}

void PrefabReferences::OnCreate() {
    if (_instance && _instance.Get() != this) {
        // A later duplicate takes its whole object with it, not just this component.
        Owner().Destroy();
        return;
    }
    _instance = this;
}

void EventSystemCreator::OnCreate() {
    bool found = detail::VisitActiveObjects(
        [](engine::SceneObject& object, void*) { return object.GetComponent<UiEventSystem>() != nullptr; }, nullptr);
    if (found)
        return;
    Owner().CreateChild("EventSystem").AddComponent<UiEventSystem>();
}

}  // namespace foundation
