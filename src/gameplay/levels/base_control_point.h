// The enemy stop of a route and the helpers it works through: the content it finds under its root, the enemies it
// spawns to suit the hands, and the killer of enemies that left the fight.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "foundation/update/updatable.h"
#include "gameplay/levels/control_point.h"
#include "world/environment/interactable_object.h"

namespace engine {
class Template;
}

namespace world {
class DynamicEnemySpawner;
class DynamicInteractableObject;
}  // namespace world

namespace gameplay {

class BaseControlPoint;

/// The enemies and damageable or aimable things under a stop's (or stage's) content root, each list found once.
class ContentProvider {
public:
    ContentProvider(engine::Ref<engine::SceneObject> contentRoot, engine::Ref<BaseControlPoint> point);

    engine::Ref<world::Enemy> Boss;
    const std::vector<engine::Ref<world::Enemy>>& Enemies() const { return _enemies; }
    const std::vector<engine::Ref<world::DynamicInteractableObject>>& DynamicInteractables() const {
        return _dynamicInteractables;
    }

    void FindEnemies();
    void FindDamagables();
    void FindTargetables();
    /// Tells every prop under the content root that it works on this stop (once).
    void FindAndSetupInteractables();
    /// Gives every prop slot under the content root this stop (once).
    void FindAndSetupDynamicInteractables();
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) const;
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) const;
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer);

private:
    engine::Ref<engine::SceneObject> _contentRoot;
    engine::Ref<BaseControlPoint> _controlPoint;
    std::vector<engine::Ref<world::Enemy>> _enemies;
    std::vector<engine::Ref<world::DynamicInteractableObject>> _dynamicInteractables;
    std::vector<engine::Ref<world::InteractableObject>> _interactables;
    std::vector<engine::Ref<foundation::IDamagable>> _damagables;
    std::vector<engine::Ref<foundation::ITargetable>> _targetables;
    bool _enemiesFound = false;
    bool _damagablesFound = false;
    bool _targetablesFound = false;
    bool _interactablesFound = false;
    bool _dynamicInteractablesFound = false;
};

/// Spawns a stop's dynamic enemies: the template that suits the selected hands, at every dynamic spawner and, for a
/// wave, at every extra point it lists.
class EnemiesSpawner {
public:
    EnemiesSpawner(engine::Vec3 pointPosition, engine::Ref<engine::SceneObject> contentRoot,
                   std::vector<engine::Ref<world::DynamicEnemySpawner>> spawners,
                   std::vector<engine::Ref<engine::SceneObject>> points = {});

    std::vector<engine::Ref<world::Enemy>> SpawnedEnemies;

    /// Replaces the spawned enemies when the template in place no longer suits the selected hands.
    void SpawnDynamicEnemies();
    void DestroySpawnedDynamicEnemies();

private:
    void SpawnDynamicEnemy(const engine::Ref<engine::Template>& enemy);
    engine::Quat FacingPoint(const engine::Vec3& from) const;

    engine::Vec3 _pointPos;
    engine::Ref<engine::SceneObject> _contentRoot;
    engine::Ref<engine::Template> _enemyInPlace;
    std::vector<engine::Ref<world::DynamicEnemySpawner>> _dynamicEnemySpawners;
    std::vector<engine::Ref<engine::SceneObject>> _dynamicEnemyPoints;
};

/// Visits the enemies still alive among a stop's own content and those its spawner placed, in that order; a stop may
/// have either or neither.
template <class F>
void ForEachLivingEnemy(const ContentProvider* content, const EnemiesSpawner* spawner, F&& visit) {
    if (content) {
        for (const engine::Ref<world::Enemy>& enemy : content->Enemies()) {
            if (enemy)
                visit(*enemy);
        }
    }
    if (spawner) {
        for (const engine::Ref<world::Enemy>& enemy : spawner->SpawnedEnemies) {
            if (enemy)
                visit(*enemy);
        }
    }
}

/// Kills the enemies of a playing stop that sank under it, strayed far from the player or left the view.
class OutOfRangeEnemiesKiller {
public:
    static constexpr float kUnderPointMaxDistance = 3;      // metres
    static constexpr float kMaxSqrDistanceToPlayer = 1600;  // square metres: 40 m
    static constexpr float kViewportMargin = 0.05f;         // viewport units beyond each edge

    OutOfRangeEnemiesKiller(engine::Vec3 pointPosition, engine::Ref<PlayerController> player);

    /// Judges the enemies against the view as the camera that draws the screen sees it now.
    void Process(const std::vector<engine::Ref<world::Enemy>>& enemies) const;
    /// Whether an enemy with its spine at `spine` and its model at `model` has left the fight.
    bool IsOutOfRange(const engine::Camera& camera, const engine::Vec3& spine, const engine::Vec3& model) const;

private:
    static bool IsInView(const engine::Camera& camera, const engine::Vec3& position);

    engine::Vec3 _pointPos;
    engine::Ref<PlayerController> _playerController;
};

/// A stop whose enemies, props and boss sit under a content root: it wakes them when played and passes when every
/// one of them is dead.
class BaseControlPoint final : public ControlPoint,
                               public foundation::IUpdatable,
                               public world::IInteractableTargetPoint {
public:
    BaseControlPoint();
    ~BaseControlPoint() override;
    void Describe(engine::Fields& fields) override;

    bool HasEnemies() const override;
    bool IsActivated() const override { return ControlPoint::IsActivated(); }
    bool HasBoss() const override;
    engine::Ref<world::Enemy> Boss() const override;
    void Initialize(const engine::Camera& mainCamera) override;
    void Play() override;
    void Stop() override;
    void Revive() override;
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override;
    void OnEnemyDied(const engine::Ref<world::Enemy>&) override {}
    void ToggleContent(bool state) override;
    bool ContainsEnemy(const world::Enemy& enemy) const override;
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    void OnSystemUpdate(float deltaTime) override;

    /// Enemies placed under the content root, found in content (the level counts shares before any are spawned).
    int PlacedEnemyCount() const;
    /// Where the stop's robots, props and slots are placed.
    engine::SceneObject* ContentRoot() const { return _contentRoot.TryGet(); }

protected:
    void OnCreate() override;

private:
    template <class F>
    void ForEachEnemy(F&& visit) const;
    bool AllEnemiesDead() const;
    void ToggleDynamicInteractables(bool state);

    engine::Ref<engine::SceneObject> _contentRoot;
    engine::Ref<world::Enemy> _boss;
    std::vector<engine::Ref<world::DynamicEnemySpawner>> _dynamicEnemySpawners;
    std::unique_ptr<OutOfRangeEnemiesKiller> _outOfRangeEnemiesKiller;
    std::unique_ptr<EnemiesSpawner> _enemiesSpawner;
    std::unique_ptr<ContentProvider> _contentProvider;
    engine::Subscription _leftHandSub;
    engine::Subscription _rightHandSub;
};

}  // namespace gameplay
