/*
 * Implements the two kinds of boss-fight stage. A wave stage is initialized once, then enabled,
 * played, stopped and disabled, and it can go through that cycle again. Its robots come from two
 * sources, those found under the content root and those spawned dynamically, and most operations
 * visit both. Playing fixes the boss health the stage must reach, and the update, the shield and
 * the completion test all measure against that target. A bombardment stage has no robots of its
 * own and only drives its bombers.
 */
#include "gameplay/levels/level_stages.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/game_settings.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/player/stats_tracker.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/world_triggers.h"
#include "world/projectiles/projectiles_handler.h"

namespace gameplay {

using engine::Ref;
using world::Enemy;

// LevelStage ---------------------------------------------------------------------------------------------------

void LevelStage::Describe(engine::Fields& fields) {
    fields.Optional("activationDelay", _activationDelay);
    fields.Optional("followingDelay", _followingDelay);
    // One check covers both delays, so a negative value in either reports the same message.
    fields.Check(_activationDelay >= 0 && _followingDelay >= 0, "a stage's delays cannot be negative");
}

// WaveStage ----------------------------------------------------------------------------------------------------

WaveStage::WaveStage() = default;
// The header only forward-declares the types its unique_ptr members hold, so the destructor has to
// be defined where those types are complete.
WaveStage::~WaveStage() = default;

void WaveStage::Describe(engine::Fields& fields) {
    LevelStage::Describe(fields);
    fields.Required("boss", _boss);
    fields.Optional("bossDamage", _bossDamage);
    fields.Required("contentRoot", _contentRoot);
    fields.Optional("rewardForEnemy", _rewardForEnemy);
    fields.Optional("dynamicEnemyPoints", _dynamicEnemyPoints);
    fields.Optional("dynamicEnemySpawners", _dynamicEnemySpawners);
    fields.Check(_bossDamage >= 0 && _bossDamage <= 1, "bossDamage is a share of the boss's health, 0 to 1");
}

void WaveStage::OnCreate() {
    if (engine::SceneObject* root = _contentRoot.TryGet())
        root->SetActive(false);
}

// Covers a stage that is disabled without Stop or DisableStage having run, so neither updates nor
// hand changes reach it afterwards.
void WaveStage::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
    EndHandChanges();
}

// ControlPointPosition must be set by now, as two helpers are built from it. EnableStage, Play and
// the update use the helpers without a null check, so this has to run before them.
void WaveStage::Initialize() {
    _statsTracker = StatsTracker::Instance();
    _playerController = PlayerController::Instance();
    _outOfRangeEnemiesKiller = std::make_unique<OutOfRangeEnemiesKiller>(ControlPointPosition, _playerController);
    _enemiesSpawner = std::make_unique<EnemiesSpawner>(ControlPointPosition, _contentRoot, _dynamicEnemySpawners,
                                                       _dynamicEnemyPoints);
    _contentProvider = std::make_unique<ContentProvider>(_contentRoot, Ref<BaseControlPoint>());
    _contentProvider->Boss = _boss;
    _contentProvider->FindEnemies();
}

// The boss can be among the visited robots, so callers that must spare it compare addresses, and
// callers that depend on life test IsAlive themselves.
template <class F>
void WaveStage::ForEachEnemy(F&& visit) const {
    ForEachLivingEnemy(_contentProvider.get(), _enemiesSpawner.get(), visit);
}

// A missing or dead boss counts as damaged, so a stage without a boss can complete on its wave
// alone.
bool WaveStage::BossDamaged() const {
    const Enemy* boss = _boss.TryGet();
    return !boss || !boss->IsAlive() || boss->CurrentHealth() <= _targetBossHealth;
}

void WaveStage::EnableStage() {
    // Switched on afresh, the stage has not played yet: a death before it does must not keep an old target.
    _hasPlayed = false;
    _isRevive = false;
    if (engine::SceneObject* root = _contentRoot.TryGet())
        root->SetActive(true);
    _contentProvider->FindDamagables();
    _enemiesSpawner->SpawnDynamicEnemies();
    const foundation::PrefabReferences* prefabs = foundation::PrefabReferences::Instance();
    const engine::Template* spawnFX = prefabs ? prefabs->EnemySpawnFX() : nullptr;
    // A stage played again (a looping stop) leaves the robots it already brought down where they fell.
    ForEachEnemy([spawnFX](Enemy& enemy) {
        // Robots that are already active, such as a boss kept from the previous stage, are not
        // spawned again and get no spawn effect.
        if (enemy.Owner().IsActiveSelf() || !enemy.IsAlive())
            return;
        if (spawnFX)
            foundation::PoolingExt::Pool<world::ParticleFX>(*spawnFX, enemy.Body().ModelRoot().Position()).Play();
        enemy.Owner().SetActive(true);
        enemy.Body().EnableShardsAndProtection();
    });
    SubscribeHandChanges();
}

// Drops earlier subscriptions first, so enabling the stage again leaves one per hand. They last
// until DisableStage, which lets a hand change spawn suitable robots even before Play.
void WaveStage::SubscribeHandChanges() {
    EndHandChanges();
    _leftHandSub = foundation::Hub::LeftHandChanged.Subscribe(
        this, [this](const std::string&) { _enemiesSpawner->SpawnDynamicEnemies(); });
    _rightHandSub = foundation::Hub::RightHandChanged.Subscribe(
        this, [this](const std::string&) { _enemiesSpawner->SpawnDynamicEnemies(); });
}

void WaveStage::EndHandChanges() {
    _leftHandSub.Dispose();
    _rightHandSub.Dispose();
}

void WaveStage::DisableStage() {
    EndHandChanges();
    // The boss stays in the arena from stage to stage; the wave's own robots leave with their content.
    const Enemy* boss = _boss.TryGet();
    ForEachEnemy([boss](Enemy& enemy) {
        if (&enemy == boss)
            return;
        enemy.Owner().SetActive(false);
        enemy.Body().DisableShardsAndProtection();
    });
    if (engine::SceneObject* root = _contentRoot.TryGet())
        root->SetActive(false);
}

// The share is taken from maximum health, starting at the boss's current health. With a maximum of
// 200 and bossDamage 0.25, a boss at 180 gets the target 130; at 30 the result of -20 is clamped
// to 0, so the boss must be brought down. After a revival the old target stands: a boss left at
// 150 has 20 to lose, not another 50.
void WaveStage::Play() {
    Enemy* boss = _boss.TryGet();
    if (boss && !_isRevive) {
        const float max = boss->MaxHealth();
        _targetBossHealth = std::clamp(boss->CurrentHealth() - max * _bossDamage, 0.0f, max);
    }
    // The flag serves a single Play; the next one takes a fresh share unless Revive sets it again.
    _isRevive = false;
    _hasPlayed = true;
    if (boss) {
        // With bossDamage 0 the target equals the current health, so the shield goes up at once
        // and only the wave is left to fight.
        if (BossDamaged())
            boss->Body().RaiseShield();
        else
            boss->Body().LowerShield();
    }
    ForEachEnemy([](Enemy& enemy) { enemy.Controller().Activate(); });
    foundation::UpdateSystem::StartUpdate(*this);
}

void WaveStage::OnSystemUpdate(float) {
    // The boss may reach its target while robots still stand. The shield then goes up here, and
    // the ShieldRaised test keeps that from repeating every update.
    if (Enemy* boss = _boss.TryGet(); boss && BossDamaged() && !boss->Body().ShieldRaised())
        boss->Body().RaiseShield();
    _outOfRangeEnemiesKiller->Process(_contentProvider->Enemies());
    _outOfRangeEnemiesKiller->Process(_enemiesSpawner->SpawnedEnemies);
}

// The boss is left out of the wave and judged by its target health instead, so it need not die. An
// empty wave counts as down.
bool WaveStage::IsCompleted() const {
    const Enemy* boss = _boss.TryGet();
    bool waveDown = true;
    ForEachEnemy([&waveDown, boss](Enemy& enemy) { waveDown = waveDown && (&enemy == boss || !enemy.IsAlive()); });
    return waveDown && BossDamaged();
}

void WaveStage::Stop(StageStop how) {
    // Clears any pending revival, so Revive must come after Stop for the next Play to keep the old
    // target.
    _isRevive = false;
    foundation::UpdateSystem::StopUpdate(*this);
    if (Enemy* boss = _boss.TryGet())
        boss->Body().RaiseShield();
    if (how == StageStop::Handover) {
        // The fight goes on into the next stage: the boss and any robot still standing keep at it.
        ForEachEnemy([](Enemy& enemy) {
            if (enemy.IsAlive())
                enemy.Controller().Activate();
        });
        return;
    }
    // An attack, a death or the win stopped the fight: nothing of this stage may go on attacking the player.
    ForEachEnemy([](Enemy& enemy) { enemy.Controller().Deactivate(); });
}

void WaveStage::Revive() {
    // Only a stage that has played keeps its share of the boss; one still waiting to come on takes a fresh share
    // when it first plays.
    _isRevive = _hasPlayed;
    ForEachEnemy([](Enemy& enemy) {
        // Robots in flight or in a black hole are passed over, as are dead ones.
        if (enemy.IsAlive() && !enemy.IsFlying() && !enemy.IsInBlackHole())
            enemy.Controller().Revive();
    });
}

// A death is paid for only if the robot belongs to this stage; a reward of zero or less turns off
// both the currency and the coin.
void WaveStage::OnEnemyDied(const Ref<Enemy>& enemy) {
    Enemy* dead = enemy.TryGet();
    if (_rewardForEnemy <= 0 || !dead || !ContainsEnemy(*dead))
        return;
    foundation::PlayerProfile::SetSoftCurrency(foundation::PlayerProfile::SoftCurrency() + _rewardForEnemy);
    // Initialize may have found no tracker, so it is looked up again when needed.
    if (!_statsTracker)
        _statsTracker = StatsTracker::Instance();
    if (StatsTracker* stats = _statsTracker.TryGet())
        stats->AddSoftCurrencyCollectedInLevel(_rewardForEnemy);
    DropCoin(*dead);
}

void WaveStage::DropCoin(Enemy& enemy) {
    const foundation::PrefabReferences* prefabs = foundation::PrefabReferences::Instance();
    if (const engine::Template* coin = prefabs ? prefabs->Coin() : nullptr)
        foundation::PoolingExt::Pool<world::LootObject>(*coin, enemy.Body().MiddleSpine().Position());
}

bool WaveStage::ContainsEnemy(const Enemy& enemy) const {
    bool found = false;
    ForEachEnemy([&found, &enemy](Enemy& candidate) { found = found || &candidate == &enemy; });
    return found;
}

// The buffer is cleared before the early return, so a caller gets an empty list, not stale
// entries, before Initialize. Testing _contentProvider covers _enemiesSpawner too, because
// Initialize creates the spawner first.
void WaveStage::GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    if (!_contentProvider)
        return;
    _contentProvider->GetDamagables(buffer);
    for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
        buffer.emplace_back(enemy);
}

void WaveStage::GetEnemies(std::vector<Ref<Enemy>>& buffer) {
    buffer.clear();
    if (!_contentProvider)
        return;
    _contentProvider->GetEnemies(buffer);
    for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
        buffer.push_back(enemy);
}

void WaveStage::GetTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    buffer.clear();
    if (!_contentProvider)
        return;
    _contentProvider->GetTargetables(buffer);
    for (const Ref<Enemy>& enemy : _enemiesSpawner->SpawnedEnemies)
        buffer.emplace_back(enemy);
}

// BombardmentStage ---------------------------------------------------------------------------------------------

void BombardmentStage::Describe(engine::Fields& fields) {
    LevelStage::Describe(fields);
    fields.Optional("bombers", _bombers);
}

void BombardmentStage::Initialize() {
    _playerController = PlayerController::Instance();
}

// The position is read once, so every bomber aims at the same point even if the player moves on.
// Without a player no bomber is started.
void BombardmentStage::Play() {
    PlayerController* player = _playerController.TryGet();
    if (!player)
        return;
    const engine::Vec3 target = player->Position();
    for (const Ref<world::Bomber>& bomber : _bombers) {
        if (bomber)
            bomber->Bomb(target);
    }
}

// Handover and halt are treated alike: the bombing stops in both cases.
void BombardmentStage::Stop(StageStop) {
    for (const Ref<world::Bomber>& bomber : _bombers) {
        if (bomber)
            bomber->StopBombing();
    }
}

// Empty slots count as finished, and a stage with no bombers is complete at once.
bool BombardmentStage::IsCompleted() const {
    return std::all_of(_bombers.begin(), _bombers.end(),
                       [](const Ref<world::Bomber>& bomber) { return !bomber || bomber->BombingComplete(); });
}

}  // namespace gameplay
