// The run of levels (locations, each an ordered list of levels, with their lighting) and the two tables that pick,
// at run time, the enemy and prop templates that suit the two hands the player wears.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/render/render_frame.h"
#include "foundation/data/hand_config.h"

namespace foundation {

class PetConfig;

/// Sky and fog applied when a level loads; the fog values only when FogEnabled is set.
class LightingConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// The sky material.
    const engine::Ref<engine::MaterialAsset>& SkyBox() const { return _skybox; }
    bool FogEnabled() const { return _fogEnabled; }
    const engine::Color& FogColor() const { return _fogColor; }
    /// Kept with the asset; the level loader leaves the scene's fog mode as it is.
    engine::FogMode FogMode() const { return _fogMode; }
    float FogDensity() const { return _fogDensity; }
    float FogStart() const { return _fogStart; }
    float FogEnd() const { return _fogEnd; }

private:
    engine::Ref<engine::MaterialAsset> _skybox;
    bool _fogEnabled = false;
    engine::Color _fogColor = engine::Color::White();
    engine::FogMode _fogMode = engine::FogMode::Linear;
    float _fogDensity = 0;
    float _fogStart = 0;
    float _fogEnd = 0;
};

/// One level: the world scene that holds it, its reward, its lighting, and whether it is a boss arena or hides a pet.
class LevelData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Coins credited when the level is won.
    int32_t CompletionReward() const { return _completionReward; }
    const std::string& SceneName() const { return _sceneName; }
    /// The level's number inside its world scene, from 1.
    int32_t WorldLevelNumber() const { return _worldLevelNumber; }
    const engine::Ref<foundation::LightingConfig>& LightingConfig() const { return _lightingConfig; }
    /// A boss arena played in stages.
    bool IsSpecial() const { return _isSpecial; }
    const engine::Ref<engine::TextureAsset>& BossIcon() const { return _bossIcon; }
    const engine::Ref<engine::TextureAsset>& BossBg() const { return _bossBg; }
    bool HasPet() const { return _hasPet; }
    const engine::Ref<PetConfig>& Pet() const { return _pet; }

private:
    static constexpr int32_t kDefaultCompletionReward = 50;

    int32_t _completionReward = kDefaultCompletionReward;
    std::string _sceneName;
    int32_t _worldLevelNumber = 1;
    engine::Ref<foundation::LightingConfig> _lightingConfig;
    bool _isSpecial = false;
    engine::Ref<engine::TextureAsset> _bossIcon;
    engine::Ref<engine::TextureAsset> _bossBg;
    bool _hasPet = false;
    engine::Ref<PetConfig> _pet;
};

/// One location: its icon and its levels in play order.
class LocationConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const engine::Ref<engine::TextureAsset>& Icon() const { return _icon; }
    int32_t LevelsCount() const { return static_cast<int32_t>(_levels.size()); }
    /// The level at `index`; callers keep it within 0 .. LevelsCount() - 1.
    const engine::Ref<LevelData>& GetLevel(int32_t index) const { return _levels.at(static_cast<size_t>(index)); }
    bool IsSpecialLevel(int32_t index) const { return GetLevel(index)->IsSpecial(); }

private:
    engine::Ref<engine::TextureAsset> _icon;
    std::vector<engine::Ref<LevelData>> _levels;
};

/// The locations in play order.
class LocationOrderConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    int32_t LocationsCount() const { return static_cast<int32_t>(_locations.size()); }
    /// The location at `index`; callers keep it within 0 .. LocationsCount() - 1.
    const engine::Ref<LocationConfig>& GetLocation(int32_t index) const {
        return _locations.at(static_cast<size_t>(index));
    }

private:
    std::vector<engine::Ref<LocationConfig>> _locations;
};

/// Every level that exists, for tools; the game walks the location order instead.
class LevelList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<engine::Ref<LevelData>>& AllLevels() const { return _availableLevels; }

private:
    std::vector<engine::Ref<LevelData>> _availableLevels;
};

/// An enemy template and the hand it is meant for.
struct DynamicEnemyData {
    engine::Ref<HandConfig> Hand;
    engine::Ref<engine::Template> EnemyPrefab;

    void Describe(engine::Fields& fields) {
        fields.Required("hand", Hand);
        fields.Required("enemyPrefab", EnemyPrefab);
    }
};

/// Picks the dynamic enemy of a control point to suit the selected hands.
class DynamicEnemyConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<DynamicEnemyData>& Enemies() const { return _enemies; }
    /// An enemy meant for one of the selected hands, or for neither when no entry suits them.
    engine::Ref<engine::Template> GetCompatibleEnemy();
    /// Whether `enemy` still suits the selected hands (spawners replace one that does not).
    bool IsCompatibleWithSelectedHands(const engine::Ref<engine::Template>& enemy);
    /// The template of the first entry for that hand, or an empty ref.
    engine::Ref<engine::Template> GetEnemyFor(std::string_view handId) const;
    engine::Ref<engine::Template> GetRandomEnemy() const;
    /// A template of an entry for another hand; any template when every entry is for that hand.
    engine::Ref<engine::Template> GetRandomEnemyExcluding(std::string_view handId);
    /// No entry is for either hand.
    bool DoesntHasEnemyFor(std::string_view leftHandId, std::string_view rightHandId) const;

    /// The same choices for a given pair of hands; the record's selected hands are what the game passes.
    engine::Ref<engine::Template> GetCompatibleEnemy(std::string_view left, std::string_view right);
    bool IsCompatibleWith(const engine::Ref<engine::Template>& enemy, std::string_view left, std::string_view right);

private:
    std::vector<DynamicEnemyData> _enemies;
    std::vector<engine::Ref<engine::Template>> _templates;
    std::vector<std::string_view> _handIds;
};

/// A prop template and the hands it suits.
struct InteractableData {
    engine::Ref<engine::Template> ObjectPrefab;
    std::vector<engine::Ref<HandConfig>> Hands;

    void Describe(engine::Fields& fields) {
        fields.Required("objectPrefab", ObjectPrefab);
        fields.Required("hands", Hands);
        fields.Check(!Hands.empty(), "a prop entry needs at least one hand");
    }
    /// Some hand of the entry is one of the two.
    bool AllowedForHands(std::string_view firstId, std::string_view secondId) const;
};

/// Picks the prop of a dynamic interactable slot to suit the selected hands.
class InteractablesConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<InteractableData>& Interactables() const { return _interactables; }
    /// A prop allowed for either hand, else any prop.
    engine::Ref<engine::Template> GetInteractablePrefabFor(std::string_view firstHandId, std::string_view secondHandId);

private:
    std::vector<InteractableData> _interactables;
    std::vector<engine::Ref<engine::Template>> _templates;
};

}  // namespace foundation
