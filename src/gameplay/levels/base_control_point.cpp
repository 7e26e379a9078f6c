/*
 * Runs a stop that is won by killing its enemies. Initialize builds the helpers that find placed
 * content, spawn enemies to suit the hands and kill strays. ToggleContent then shows the root and
 * spawns, and Play wakes the enemies and joins the system update, which ends by publishing Passed.
 * ForEachEnemy walks the placed and the spawned list together, so waking, stopping and the death
 * check cover both. Initialize has to come first: without the helpers ToggleContent does nothing
 * and Play finds no enemies.
 */
#include "gameplay/levels/base_control_point.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/render/render_system.h"
#include "foundation/data/level_tables.h"
#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/dynamic_interactable_object.h"
#include "world/environment/world_triggers.h"

namespace gameplay {

using engine::Ref;
using world::Enemy;

// ContentProvider ----------------------------------------------------------------------------------------------

ContentProvider::ContentProvider(Ref<engine::SceneObject> contentRoot, Ref<BaseControlPoint> point)
    : _contentRoot(std::move(contentRoot)), _controlPoint(std::move(point)) {}

namespace {

template <class T>
void FindUnder(const Ref<engine::SceneObject>& root, std::vector<Ref<T>>& out) {
    out.clear();
    engine::SceneObject* object = root.TryGet();
    if (!object)
        return;
    std::vector<T*> found;
    object->GetComponentsInChildren(found, true);
    for (T* component : found)
        out.emplace_back(component);
}

}  // namespace

// Boss must be assigned beforehand if the stop names one, since it is read both to append an
// outside boss and to decide whether to look for one. The flag makes later calls return at once,
// so enemies added under the root afterwards are not picked up.
void ContentProvider::FindEnemies() {
    if (_enemiesFound)
        return;
    _enemiesFound = true;
    FindUnder(_contentRoot, _enemies);
    // A boss placed outside the content root still fights with the stop; one placed under it is listed once.
    if (Boss && std::find(_enemies.begin(), _enemies.end(), Boss) == _enemies.end())
        _enemies.push_back(Boss);
    // With no boss named, the first listed enemy that reports IsBoss takes the role: for plain,
    // boss, boss the loop ends with the second entry.
    for (size_t i = 0; i < _enemies.size() && !Boss; ++i) {
        if (_enemies[i] && _enemies[i]->IsBoss())
            Boss = _enemies[i];
    }
}

void ContentProvider::FindDamagables() {
    if (_damagablesFound)
        return;
    _damagablesFound = true;
    FindUnder(_contentRoot, _damagables);
}

void ContentProvider::FindTargetables() {
    if (_targetablesFound)
        return;
    _targetablesFound = true;
    FindUnder(_contentRoot, _targetables);
}

void ContentProvider::FindAndSetupInteractables() {
    if (_interactablesFound)
        return;
    _interactablesFound = true;
    FindUnder(_contentRoot, _interactables);
    for (const Ref<world::InteractableObject>& prop : _interactables) {
        if (prop)
            prop->SetTargetPoint(Ref<world::IInteractableTargetPoint>(_controlPoint.TryGet()));
    }
}

void ContentProvider::FindAndSetupDynamicInteractables() {
    if (_dynamicInteractablesFound)
        return;
    _dynamicInteractablesFound = true;
    FindUnder(_contentRoot, _dynamicInteractables);
    for (const Ref<world::DynamicInteractableObject>& slot : _dynamicInteractables) {
        if (slot)
            slot->Init(Ref<world::IInteractableTargetPoint>(_controlPoint.TryGet()));
    }
}

// Checks the boss again because FindEnemies may not have run: Initialize skips it without a
// content root, yet a boss named on the stop is still handed out.
void ContentProvider::GetEnemies(std::vector<Ref<Enemy>>& buffer) const {
    buffer = _enemies;
    if (Boss && std::find(buffer.begin(), buffer.end(), Boss) == buffer.end())
        buffer.push_back(Boss);
}

void ContentProvider::GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) const {
    buffer = _damagables;
    if (Boss)
        buffer.emplace_back(Boss);
}

// Searches on first use, because ToggleContent prepares damageable things and props but not
// targetables.
void ContentProvider::GetTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    FindTargetables();
    buffer = _targetables;
}

// EnemiesSpawner -----------------------------------------------------------------------------------------------

EnemiesSpawner::EnemiesSpawner(engine::Vec3 pointPosition, Ref<engine::SceneObject> contentRoot,
                               std::vector<Ref<world::DynamicEnemySpawner>> spawners,
                               std::vector<Ref<engine::SceneObject>> points)
    : _pointPos(pointPosition),
      _contentRoot(std::move(contentRoot)),
      _dynamicEnemySpawners(std::move(spawners)),
      _dynamicEnemyPoints(std::move(points)) {}

// The first spawner's config alone chooses the template, which all spawners and points then share.
// An inactive content root prevents spawning, so the root must be switched on first.
void EnemiesSpawner::SpawnDynamicEnemies() {
    engine::SceneObject* root = _contentRoot.TryGet();
    if (!root || !root->IsActiveInHierarchy() || _dynamicEnemySpawners.empty() || !_dynamicEnemySpawners[0])
        return;
    world::DynamicEnemySpawner& first = *_dynamicEnemySpawners[0];
    if (!first.Config())
        return;
    if (_enemyInPlace && first.IsCompatibleWithSelectedHands(_enemyInPlace))
        return;
    // Has to run before the new template is stored, because it resets _enemyInPlace. If the config
    // then offers no template, nothing is spawned and the next call tries again.
    DestroySpawnedDynamicEnemies();
    _enemyInPlace = first.Config()->GetCompatibleEnemy();
    if (_enemyInPlace)
        SpawnDynamicEnemy(_enemyInPlace);
}

void EnemiesSpawner::SpawnDynamicEnemy(const Ref<engine::Template>& enemy) {
    for (const Ref<world::DynamicEnemySpawner>& spawner : _dynamicEnemySpawners) {
        if (!spawner)
            continue;
        if (Enemy* spawned = spawner->Spawn(*enemy, FacingPoint(spawner->Owner().Position())))
            SpawnedEnemies.emplace_back(spawned);
    }
    for (const Ref<engine::SceneObject>& point : _dynamicEnemyPoints) {
        engine::SceneObject* at = point.TryGet();
        if (!at)
            continue;
        engine::SceneObject& instance = enemy->Instantiate(at, at->Position(), FacingPoint(at->Position()));
        if (Enemy* spawned = instance.GetComponent<Enemy>())
            SpawnedEnemies.emplace_back(spawned);
    }
}

// Height is dropped so the enemy turns about the vertical axis without tilting. With the stop at
// (10, 0, 10) and an enemy at (7, 2, 6), the direction is (3, 0, 4).
engine::Quat EnemiesSpawner::FacingPoint(const engine::Vec3& from) const {
    const engine::Vec3 direction(_pointPos.x - from.x, 0, _pointPos.z - from.z);
    return engine::math::LookRotation(direction, engine::math::kUp);
}

// Forgets the template along with the list, so SpawnDynamicEnemies starts anew instead of taking
// it for still in place.
void EnemiesSpawner::DestroySpawnedDynamicEnemies() {
    for (const Ref<Enemy>& enemy : SpawnedEnemies) {
        if (enemy)
            enemy->Owner().Destroy();
    }
    _enemyInPlace.Reset();
    SpawnedEnemies.clear();
}

// OutOfRangeEnemiesKiller --------------------------------------------------------------------------------------

OutOfRangeEnemiesKiller::OutOfRangeEnemiesKiller(engine::Vec3 pointPosition, Ref<PlayerController> player)
    : _pointPos(pointPosition), _playerController(std::move(player)) {}

// Touches only living enemies whose controller allows it through KillOustideFov. The camera is
// taken once per call, so the whole list is judged against the same view.
void OutOfRangeEnemiesKiller::Process(const std::vector<Ref<Enemy>>& enemies) const {
    if (enemies.empty())
        return;
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    for (const Ref<Enemy>& reference : enemies) {
        Enemy* enemy = reference.TryGet();
        if (!enemy || !enemy->IsAlive() || !enemy->Controller().KillOustideFov())
            continue;
        const engine::Vec3 spine = enemy->Body().MiddleSpine().Position();
        if (IsOutOfRange(camera, spine, enemy->Body().ModelRoot().Position()))
            enemy->Kill();
    }
}

// One failed test is enough: distance, depth under the stop, or view. Distance is compared
// squared, so an offset of (30, 0, 30) gives 1800 and is out, while (24, 0, 32) gives exactly 1600
// and stays in. Without a player the distance test is skipped.
bool OutOfRangeEnemiesKiller::IsOutOfRange(const engine::Camera& camera, const engine::Vec3& spine,
                                           const engine::Vec3& model) const {
    if (PlayerController* player = _playerController.TryGet()) {
        const engine::Vec3 offset = player->Position() - spine;
        if (glm::dot(offset, offset) > kMaxSqrDistanceToPlayer)
            return true;
    }
    if (_pointPos.y - spine.y > kUnderPointMaxDistance)
        return true;
    // Both points must be out of view, so an enemy showing either its model root or its spine
    // survives.
    return !IsInView(camera, model) && !IsInView(camera, spine);
}

// The margin widens the viewport to -0.05..1.05 on both axes, so x = 1.03 still counts as seen.
// The z test rejects points behind the camera, whose x and y could otherwise fall in range.
bool OutOfRangeEnemiesKiller::IsInView(const engine::Camera& camera, const engine::Vec3& position) {
    const engine::Vec3 viewport = camera.WorldToViewportPoint(position);
    const float low = -kViewportMargin;
    const float high = 1 + kViewportMargin;
    return viewport.z > 0 && viewport.x > low && viewport.x < high && viewport.y > low && viewport.y < high;
}

// BaseControlPoint ---------------------------------------------------------------------------------------------

BaseControlPoint::BaseControlPoint() = default;
BaseControlPoint::~BaseControlPoint() = default;

void BaseControlPoint::Describe(engine::Fields& fields) {
    ControlPoint::Describe(fields);
    fields.Required("contentRoot", _contentRoot);
    fields.Optional("boss", _boss);
    fields.Optional("dynamicEnemySpawners", _dynamicEnemySpawners);
    if (_contentRoot)
        fields.Check(PlacedEnemyCount() > 0, "an enemy stop needs at least one enemy placed under its content root");
}

int BaseControlPoint::PlacedEnemyCount() const {
    engine::SceneObject* root = _contentRoot.TryGet();
    if (!root)
        return 0;
    std::vector<Enemy*> enemies;
    root->GetComponentsInChildren(enemies, true);
    return static_cast<int>(enemies.size()) + (_boss ? 1 : 0);
}

void BaseControlPoint::OnCreate() {
    ControlPoint::OnCreate();
    if (engine::SceneObject* root = _contentRoot.TryGet())
        root->SetActive(false);
}

// Counts listed enemies, dead ones included: it tells whether the stop has a fight at all, while
// AllEnemiesDead tells whether it is over.
bool BaseControlPoint::HasEnemies() const {
    if (_contentProvider && !_contentProvider->Enemies().empty())
        return true;
    return _enemiesSpawner && !_enemiesSpawner->SpawnedEnemies.empty();
}

bool BaseControlPoint::HasBoss() const {
    return _contentProvider && _contentProvider->Boss;
}

Ref<Enemy> BaseControlPoint::Boss() const {
    return _contentProvider ? _contentProvider->Boss : Ref<Enemy>();
}

void BaseControlPoint::Initialize(const engine::Camera& mainCamera) {
    ControlPoint::Initialize(mainCamera);
    const engine::Vec3 position = Owner().Position();
    // Needs the base call above, which fills the _playerController that the killer is given here.
    _outOfRangeEnemiesKiller = std::make_unique<OutOfRangeEnemiesKiller>(position, _playerController);
    _enemiesSpawner = std::make_unique<EnemiesSpawner>(position, _contentRoot, _dynamicEnemySpawners);
    _contentProvider = std::make_unique<ContentProvider>(_contentRoot, Ref<BaseControlPoint>(this));
    _contentProvider->Boss = _boss;
    if (_contentRoot)
        _contentProvider->FindEnemies();
    if (_invisibleWall)
        _invisibleWall->IsKillingOtherEnemies = true;
}

template <class F>
void BaseControlPoint::ForEachEnemy(F&& visit) const {
    ForEachLivingEnemy(_contentProvider.get(), _enemiesSpawner.get(), visit);
}

// Switching on must activate the root first, or SpawnDynamicEnemies returns early, and must spawn
// before the shards are enabled, so that the spawned enemies are covered too.
void BaseControlPoint::ToggleContent(bool state) {
    if (!_contentProvider)
        return;
    if (engine::SceneObject* root = _contentRoot.TryGet())
        root->SetActive(state);
    if (state) {
        if (_contentRoot) {
            _contentProvider->FindDamagables();
            _contentProvider->FindAndSetupInteractables();
            _contentProvider->FindAndSetupDynamicInteractables();
        }
        _enemiesSpawner->SpawnDynamicEnemies();
        ForEachEnemy([](Enemy& enemy) { enemy.Body().EnableShardsAndProtection(); });
        // Dropping the old subscriptions first keeps one per hand when content is switched on
        // twice in a row.
        _leftHandSub.Dispose();
        _rightHandSub.Dispose();
        _leftHandSub = foundation::Hub::LeftHandChanged.Subscribe(
            this, [this](const std::string&) { _enemiesSpawner->SpawnDynamicEnemies(); });
        _rightHandSub = foundation::Hub::RightHandChanged.Subscribe(
            this, [this](const std::string&) { _enemiesSpawner->SpawnDynamicEnemies(); });
        ToggleDynamicInteractables(true);
        return;
    }
    Enemy* boss = _contentProvider->Boss.TryGet();
    // The boss can stand outside the content root, where hiding the root doesn't reach it, so a
    // passed stop hides it separately. Before that, the loop below spares its shards and
    // protection.
    if (_isPassed && boss)
        boss->Owner().SetActive(false);
    ForEachEnemy([this, boss](Enemy& enemy) {
        if (&enemy != boss || _isPassed)
            enemy.Body().DisableShardsAndProtection();
    });
    _leftHandSub.Dispose();
    _rightHandSub.Dispose();
    ToggleDynamicInteractables(false);
}

void BaseControlPoint::ToggleDynamicInteractables(bool state) {
    for (const Ref<world::DynamicInteractableObject>& slot : _contentProvider->DynamicInteractables()) {
        if (slot)
            slot->ToggleObject(state);
    }
}

void BaseControlPoint::Play() {
    _isActivated = true;
    // An empty stop passes on the spot, without joining the update or adding progress. If enemies
    // are listed but already dead, the first update passes the stop instead.
    if (!HasEnemies()) {
        _isPassed = true;
        Passed.Publish();
        return;
    }
    if (!_isPassive)
        ForEachEnemy([](Enemy& enemy) { enemy.Controller().Activate(); });
    if (Enemy* boss = _contentProvider->Boss.TryGet()) {
        boss->Controller().Activate();
        foundation::Hub::BossArrived.Publish(Ref<Enemy>(boss));
    }
    foundation::UpdateSystem::StartUpdate(*this);
}

// Both lists are swept for strays before the death check, so an enemy the player can no longer
// reach doesn't hold up the stop.
void BaseControlPoint::OnSystemUpdate(float) {
    _outOfRangeEnemiesKiller->Process(_contentProvider->Enemies());
    _outOfRangeEnemiesKiller->Process(_enemiesSpawner->SpawnedEnemies);
    if (!AllEnemiesDead())
        return;
    // Leaving the update first makes this ending happen once per Play. _isPassed is set before
    // Passed goes out, so subscribers that ask IsPassed get true.
    foundation::UpdateSystem::StopUpdate(*this);
    foundation::Hub::AddLevelProgress.Publish(Progress());
    _isPassed = true;
    Passed.Publish();
}

// ForEachEnemy skips only references that no longer resolve, so dead enemies still in the scene
// are visited and IsAlive decides. With nobody to visit the result is true.
bool BaseControlPoint::AllEnemiesDead() const {
    bool anyAlive = false;
    ForEachEnemy([&anyAlive](Enemy& enemy) { anyAlive = anyAlive || enemy.IsAlive(); });
    return !anyAlive;
}

void BaseControlPoint::Stop() {
    _isActivated = false;
    foundation::UpdateSystem::StopUpdate(*this);
    if (!_contentProvider)
        return;
    if (Enemy* boss = _contentProvider->Boss.TryGet()) {
        boss->Controller().Deactivate();
        foundation::Hub::BossGone.Publish(Ref<Enemy>(boss));
    }
    ForEachEnemy([](Enemy& enemy) { enemy.Controller().Deactivate(); });
}

// Dead enemies are passed over: only living ones that are neither flying nor in a black hole have
// their controller revived.
void BaseControlPoint::Revive() {
    ForEachEnemy([](Enemy& enemy) {
        if (enemy.IsAlive() && !enemy.IsFlying() && !enemy.IsInBlackHole())
            enemy.Controller().Revive();
    });
}

// Compares addresses, so it means this very object. InvisibleWall relies on it to spare the stop's
// own enemies.
bool BaseControlPoint::ContainsEnemy(const Enemy& enemy) const {
    bool found = false;
    ForEachEnemy([&found, &enemy](Enemy& candidate) { found = found || &candidate == &enemy; });
    return found;
}

// The provider goes first because it assigns its list to the buffer, which would wipe out spawned
// enemies appended earlier. GetTargetables and GetEnemies keep the same order.
void BaseControlPoint::GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    if (_contentProvider)
        _contentProvider->GetDamagables(buffer);
    if (_enemiesSpawner) {
        for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
            buffer.emplace_back(enemy);
    }
}

void BaseControlPoint::GetTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    buffer.clear();
    if (_contentProvider)
        _contentProvider->GetTargetables(buffer);
    if (_enemiesSpawner) {
        for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
            buffer.emplace_back(enemy);
    }
}

void BaseControlPoint::GetEnemies(std::vector<Ref<Enemy>>& buffer) {
    buffer.clear();
    if (_contentProvider)
        _contentProvider->GetEnemies(buffer);
    if (_enemiesSpawner) {
        for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
            buffer.push_back(enemy);
    }
}

}  // namespace gameplay
