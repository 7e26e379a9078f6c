/*
 * Runs a boss fight as a list of stages, once for an arena level and once for a stop on a route.
 * In both, Play lifts the halt, starts the current stage and activates the boss, and a per-frame
 * update then waits for that stage to complete. On completion the update publishes progress and
 * either starts StageSequence::Change or ends the fight. Change moves the index at once but brings
 * in content and play after delays, so while IsChanging() holds, neither Play nor the update acts
 * on the new stage. Stop halts the sequence, and a running change then waits for the next Play.
 */
#include "gameplay/levels/special_level_logic.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/level_stages.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_controller.h"

namespace gameplay {

using engine::Ref;
using foundation::Hub;
using world::Enemy;

namespace {

// A boss that is already dying counts as down, and so does an empty reference; the fight then ends
// at the next completed stage instead of changing to another.
bool BossFightsOn(const Ref<Enemy>& boss) {
    const Enemy* enemy = boss.TryGet();
    return enemy && enemy->IsAlive() && !enemy->IsDying();
}

}  // namespace

// StageSequence ------------------------------------------------------------------------------------------------

LevelStage* StageSequence::Current() const {
    if (_index < 0 || _index >= Count())
        return nullptr;
    return Stages[_index].TryGet();
}

LevelStage* StageSequence::Enabled() const {
    if (_enabledIndex < 0 || _enabledIndex >= Count())
        return nullptr;
    return Stages[_enabledIndex].TryGet();
}

// Null entries are skipped but keep their index, so Count() and the stage numbers still include
// them. The position is set before the stage's own Initialize, which can then read it.
void StageSequence::Initialize(const engine::Vec3& position) {
    _index = 0;
    _enabledIndex = 0;
    for (int i = 0; i < Count(); ++i) {
        LevelStage* stage = Stages[i].TryGet();
        if (!stage)
            continue;
        stage->ControlPointPosition = position;
        stage->Initialize();
        if (i == 0)
            stage->EnableStage();
        else
            stage->DisableStage();
    }
}

engine::Routine StageSequence::HoldWhileHalted() {
    while (_isHalted)
        co_await engine::NextFrame();
}

// The index moves before the first wait, so Current() is already the incoming stage while
// Enabled() stays on the outgoing one until the content is switched. With three stages, index 0
// goes to 1 and index 2 goes back to 0. A list of one stage hands over to itself: it is stopped,
// enabled and played again.
engine::Routine StageSequence::Change() {
    _isChanging = true;
    if (LevelStage* finished = Current())
        finished->Stop(StageStop::Handover);
    const int previous = _index;
    _index = _index + 1 < Count() ? _index + 1 : 0;
    LevelStage* next = Current();
    co_await engine::Seconds(next ? next->FollowingDelay() : 0);
    // The halt is looked at after the delay, not during it: a death in between lets the delay run
    // out, and the change then waits here before any content is switched.
    co_await HoldWhileHalted();
    // Starting the list over leaves the last stage's content on: the first stage's comes on beside it.
    if (_index > 0) {
        if (LevelStage* before = Stages[previous].TryGet())
            before->DisableStage();
    }
    if (next)
        next->EnableStage();
    _enabledIndex = _index;
    co_await engine::Seconds(next ? next->ActivationDelay() : 0);
    // Asked a second time because the player may have died during the activation delay; the new
    // content is on by then, but the stage must not play yet.
    co_await HoldWhileHalted();
    if (next)
        next->Play();
    _isChanging = false;
}

// SpecialLevelLogic --------------------------------------------------------------------------------------------

SpecialLevelLogic::SpecialLevelLogic() = default;
SpecialLevelLogic::~SpecialLevelLogic() = default;

void SpecialLevelLogic::Describe(engine::Fields& fields) {
    fields.Required("playerPoint", _playerPoint);
    fields.Required("boss", _boss);
    fields.Optional("startLevelDelay", _startLevelDelay);
    fields.Required("stages", _sequence.Stages);
    fields.Check(!_sequence.Stages.empty(), "an arena needs at least one stage");
}

engine::Routine SpecialLevelLogic::Initialize() {
    _sequence.Initialize(Owner().Position());
    co_await engine::NextFrame();
}

void SpecialLevelLogic::SetupPlayer(bool) {
    _player = PlayerController::Instance();
    PlayerController& player = *_player;
    player.ToggleSplineController(false);
    const engine::SceneObject& point = *_playerPoint;
    player.SetPosition(point.Position());
    player.SetForward(point.Forward());
}

void SpecialLevelLogic::ReachStart() {
    Hub::LevelStartReached.Publish();
}

// Two calls within the delay start the fight once: the first routine holds 1, the second call
// raises the counter to 2, and the first then finds the mismatch and ends.
void SpecialLevelLogic::Play() {
    StartRoutine(PlayAfterDelay(++_playGeneration));
}

engine::Routine SpecialLevelLogic::PlayAfterDelay(uint32_t generation) {
    co_await engine::Seconds(_startLevelDelay);
    if (generation != _playGeneration)
        co_return;
    // A change of stage that the player's death held plays its stage itself once it goes on, a frame later.
    _sequence.SetHalted(false);
    if (LevelStage* stage = _sequence.Current(); stage && !_sequence.IsChanging())
        stage->Play();
    if (Enemy* boss = _boss.TryGet())
        boss->Controller().Activate();
    Hub::LevelStageStarted.Publish();
    Hub::BossArrived.Publish(_boss);
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpecialLevelLogic::OnSystemUpdate(float) {
    LevelStage* stage = _sequence.Current();
    if (_sequence.IsChanging() || !stage || !stage->IsCompleted())
        return;
    // The stages are worth equal parts of the level: with four of them, each completion publishes
    // 0.25.
    Hub::AddLevelProgress.Publish(1.0f / static_cast<float>(_sequence.Count()));
    if (!_sequence.IsLast() && BossFightsOn(_boss)) {
        StartRoutine(_sequence.Change());
        return;
    }
    // Published again on every frame until the win stops the level: when the boss fell before the last stage,
    // these repeated shares stand in for the stages it never needed.
    Hub::LevelStageEnded.Publish();
    Hub::PlayerFinished.Publish();
}

void SpecialLevelLogic::Stop() {
    _sequence.SetHalted(true);
    ++_playGeneration;
    if (LevelStage* stage = _sequence.Current())
        stage->Stop(StageStop::Halt);
    if (Enemy* boss = _boss.TryGet())
        boss->Controller().Deactivate();
    foundation::UpdateSystem::StopUpdate(*this);
    Hub::LevelStageEnded.Publish();
    Hub::BossGone.Publish(_boss);
}

void SpecialLevelLogic::Revive() {
    StartRoutine(ReviveAfterDelay());
}

engine::Routine SpecialLevelLogic::ReviveAfterDelay() {
    // Another Play in the pause changes the number as well, so two overlapping revivals lead to a
    // single start.
    const uint32_t generation = _playGeneration;
    if (LevelStage* stage = _sequence.Current())
        stage->Revive();
    co_await engine::Seconds(kReviveDelay);
    // A death in the pause stopped the fight again: it waits for the next revival.
    if (generation != _playGeneration)
        co_return;
    Play();
}

void SpecialLevelLogic::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void SpecialLevelLogic::OnEnemyDied(const Ref<Enemy>& enemy) {
    if (LevelStage* stage = _sequence.Current())
        stage->OnEnemyDied(enemy);
}

// The buffer is emptied first, so a caller that reuses it gets an empty list and not old entries
// when there is no current stage.
void SpecialLevelLogic::GetActiveDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetDamagables(buffer);
}

void SpecialLevelLogic::GetActiveEnemies(std::vector<Ref<Enemy>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetEnemies(buffer);
}

void SpecialLevelLogic::GetActiveTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetTargetables(buffer);
}

bool SpecialLevelLogic::EnemyIsActive(const Enemy& enemy) const {
    const LevelStage* stage = _sequence.Current();
    return stage && stage->ContainsEnemy(enemy);
}

// SpecialControlPoint ------------------------------------------------------------------------------------------

SpecialControlPoint::SpecialControlPoint() = default;
// Defined here because the header only forward-declares OutOfRangeEnemiesKiller, and
// std::unique_ptr needs the complete type to destroy it.
SpecialControlPoint::~SpecialControlPoint() = default;

void SpecialControlPoint::Describe(engine::Fields& fields) {
    ControlPoint::Describe(fields);
    fields.Required("boss", _boss);
    fields.Required("stages", _sequence.Stages);
    fields.Optional("isLooping", _isLooping);
    fields.Check(!_sequence.Stages.empty(), "a boss stop needs at least one stage");
}

void SpecialControlPoint::Initialize(const engine::Camera& mainCamera) {
    ControlPoint::Initialize(mainCamera);
    const engine::Vec3 position = Owner().Position();
    _outOfRangeEnemiesKiller = std::make_unique<OutOfRangeEnemiesKiller>(position, _playerController);
    _sequence.SetLooping(_isLooping);
    _sequence.Initialize(position);
    RefillActiveEnemies();
}

void SpecialControlPoint::RefillActiveEnemies() const {
    _activeEnemies.clear();
    if (LevelStage* stage = _sequence.Enabled())
        stage->GetEnemies(_activeEnemies);
}

// Unlike the arena's Play, this one acts at once, so it needs no counter against a start still
// pending after a Stop.
void SpecialControlPoint::Play() {
    _isActivated = true;
    _sequence.SetHalted(false);
    // A change of stage that the player's death held plays its stage itself once it goes on, a frame later.
    if (LevelStage* stage = _sequence.Current(); stage && !_sequence.IsChanging())
        stage->Play();
    if (Enemy* boss = _boss.TryGet())
        boss->Controller().Activate();
    Hub::BossArrived.Publish(_boss);
    foundation::UpdateSystem::StartUpdate(*this);
}

void SpecialControlPoint::OnSystemUpdate(float) {
    RefillActiveEnemies();
    _outOfRangeEnemiesKiller->Process(_activeEnemies);
    LevelStage* stage = _sequence.Current();
    if (_sequence.IsChanging() || !stage || !stage->IsCompleted())
        return;
    // With Progress() at 0.4 and four stages, a stage is worth 0.1. If the boss falls during the
    // second, the first has already added 0.1, this line's share adds 0.1, and the loop below adds
    // 0.1 for each of the two left, which makes 0.4.
    const float share = Progress() / static_cast<float>(_sequence.Count());
    Hub::AddLevelProgress.Publish(share);
    if (!_sequence.IsLast() && BossFightsOn(_boss)) {
        StartRoutine(_sequence.Change());
        return;
    }
    // Updates end before Passed goes out, so that the completed stage is not counted, and the
    // signal not sent, again on the next frame.
    foundation::UpdateSystem::StopUpdate(*this);
    // The stages left unplayed still count, so the stop always adds up to its whole share.
    for (int i = _sequence.Index() + 1; i < _sequence.Count(); ++i)
        Hub::AddLevelProgress.Publish(share);
    // Set ahead of the signal, so that its handlers already find the stop passed.
    _isPassed = true;
    Passed.Publish();
}

void SpecialControlPoint::Stop() {
    _isActivated = false;
    _sequence.SetHalted(true);
    foundation::UpdateSystem::StopUpdate(*this);
    if (LevelStage* stage = _sequence.Current())
        stage->Stop(StageStop::Halt);
    if (Enemy* boss = _boss.TryGet())
        boss->Controller().Deactivate();
    Hub::BossGone.Publish(_boss);
}

// The stage alone is told here: SplineLevelLogic calls Play after its revive delay, and that lifts
// the halt and activates the boss.
void SpecialControlPoint::Revive() {
    if (LevelStage* stage = _sequence.Current())
        stage->Revive();
}

void SpecialControlPoint::ToggleContent(bool state) {
    LevelStage* stage = _sequence.Current();
    if (!stage)
        return;
    if (state)
        stage->EnableStage();
    else
        stage->DisableStage();
}

// Asks the stage whose content is on, while GetEnemies asks the current one, so the two can differ
// during a change. The match is by identity: the enemy must be the very object in the list.
bool SpecialControlPoint::ContainsEnemy(const Enemy& enemy) const {
    RefillActiveEnemies();
    return std::any_of(_activeEnemies.begin(), _activeEnemies.end(),
                       [&enemy](const Ref<Enemy>& candidate) { return candidate.TryGet() == &enemy; });
}

void SpecialControlPoint::GetEnemies(std::vector<Ref<Enemy>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetEnemies(buffer);
}

void SpecialControlPoint::GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetDamagables(buffer);
}

void SpecialControlPoint::GetTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) {
    buffer.clear();
    if (LevelStage* stage = _sequence.Current())
        stage->GetTargetables(buffer);
}

void SpecialControlPoint::OnEnemyDied(const Ref<Enemy>& enemy) {
    if (LevelStage* stage = _sequence.Current())
        stage->OnEnemyDied(enemy);
}

}  // namespace gameplay
