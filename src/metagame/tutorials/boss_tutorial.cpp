/*
 * Lays hints over the boss fight of one level. Hub events start, suspend and end the encounter,
 * while the boss's stage events pick the hint. Show finds the boss, retunes its stages and
 * subscribes to them; each standing stage opens a new loop, and the loop number decides which
 * hints still appear. A non-empty _bossEventsSub also marks an encounter as running. Hide ends the
 * encounter but keeps listening for another, while HideFinally stops listening too.
 */
#include "metagame/tutorials/boss_tutorial.h"

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/widgets.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/stats_tracker.h"
#include "world/enemies/enemy.h"
#include "world/enemies/tutorial_boss.h"

namespace metagame {

using foundation::Hub;

void BossTutorial::Describe(engine::Fields& fields) {
    fields.Optional("levelToShow", _levelToShow);
    fields.Required("attackBossHint", _attackBossHint);
    fields.Required("bossProtectedHint", _bossProtectedHint);
    fields.Required("fendOffHint", _fendOffHint);
    fields.Required("projectilesTracker", _projectilesTracker);
    fields.Check(_levelToShow >= 1, "levelToShow counts from 1");
}

void BossTutorial::OnCreate() {
    _statsTracker = gameplay::StatsTracker::Instance();
    HideAllHints();
    foundation::SetActiveIfAny(_projectilesTracker, false);
    // _levelToShow counts from 1, the visual index from 0. With the default 5, index 4 is the
    // tutorial's own level and stays on, index 5 is past it (4 < 5) and switches the object off.
    // On an earlier level the object subscribes and waits.
    if (_levelToShow - 1 < foundation::PlayerProfile::VisualLevelIndex()) {
        Owner().SetActive(false);
        return;
    }
    SubscribeToLevelEvents();
}

bool BossTutorial::IsTutorialLevel() const {
    return _levelToShow == foundation::PlayerProfile::VisualLevelIndex() + 1;
}

void BossTutorial::SubscribeToLevelEvents() {
    // Drops earlier subscriptions first, so a second call does not make each event run its handler
    // twice.
    UnsubscribeFromLevelEvents();
    _levelEventsSub.push_back(Hub::BossArrived.Subscribe(this, [this](const engine::Ref<world::Enemy>&) {
        if (IsTutorialLevel())
            Show();
    }));
    // Only a death in the encounter is one to go on from: a stop of robots before the boss is replayed after a
    // revival, and the boss's first arrival after it must still start the encounter.
    _levelEventsSub.push_back(Hub::PlayerDied.Subscribe(this, [this] {
        // HideAllHints and not Hide: the boss subscriptions must outlive the death, both for the
        // test on the next line and for the stages that follow a revival.
        HideAllHints();
        _isRevive = !_bossEventsSub.empty();
    }));
    _levelEventsSub.push_back(Hub::LevelFailed.Subscribe(this, [this] {
        _isRevive = false;
        Hide();
    }));
    // Every load starts the encounter afresh: a revival on another level, or on this one before a quit to the
    // lobby, must not leave the next arrival picking up an encounter that never began.
    _levelEventsSub.push_back(Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        _isRevive = false;
        Hide();
    }));
    _levelEventsSub.push_back(Hub::BossDefeated.Subscribe(this, [this](const engine::Ref<world::Enemy>&) { Hide(); }));
    _levelEventsSub.push_back(Hub::LevelComplete.Subscribe(this, [this] {
        gameplay::StatsTracker* stats = _statsTracker.TryGet();
        if (!stats)
            stats = gameplay::StatsTracker::Instance().TryGet();
        // With _levelToShow at 5, passing index 4 retires the tutorial, while a win at index 3
        // leaves it waiting.
        if (stats && stats->PassedLevelVisualIndex() >= _levelToShow - 1)
            HideFinally();
    }));
}

void BossTutorial::UnsubscribeFromLevelEvents() {
    engine::DisposeAll(_levelEventsSub);
}

void BossTutorial::Show() {
    // A revival keeps the loop count, the boss references and the stage subscriptions. Falling
    // through would set the count back to 0 and give the hints of the first loops again.
    if (_isRevive) {
        if (_bossController) {
            foundation::SetActiveIfAny(_projectilesTracker, true);
            ShowHint(_currentHint);
        }
        return;
    }
    // Cleared before the lookup, so a level without a boss leaves the controller empty and Show
    // stops at the check below instead of working on the boss of an earlier encounter.
    _loopNumber = 0;
    _boss = nullptr;
    _bossController = nullptr;
    engine::Ref<gameplay::WorldLogic> world = gameplay::WorldLogic::Instance();
    engine::Ref<gameplay::LevelLogic> level = world ? world->CurrentLevel() : nullptr;
    if (level)
        _boss = level->Boss();
    if (world::Enemy* boss = _boss.TryGet())
        _bossController = engine::Ref<world::TutorialBossController>(
            dynamic_cast<world::TutorialBossController*>(&boss->Controller()));
    // Its hints speak of a shield, shots and a standing target: another kind of boss has none of them.
    world::TutorialBossController* controller = _bossController.TryGet();
    if (!controller)
        return;
    foundation::SetActiveIfAny(_projectilesTracker, true);
    if (auto* protection = controller->GetStage<world::ProtectionStage>())
        protection->Duration = kFirstProtectionDuration;
    // At a share of 0.34, three standing stages cover the whole health (1.02), where two leave
    // about a third.
    if (auto* dummy = controller->GetStage<world::DummyStage>())
        dummy->DamagePercentage = kDummyDamagePercentage;
    // The stage is set before the subscription, so an activation raised inside SetStage goes
    // unheard; if the boss is already activated, the handler is called by hand to count this stage
    // as loop 1. Subscribing earlier could count it twice.
    controller->SetStage<world::DummyStage>();
    SubscribeToBossEvents();
    if (controller->IsActivated())
        OnDummyStageActivated();
}

void BossTutorial::SubscribeToBossEvents() {
    UnsubscribeFromBossEvents();
    world::TutorialBossController* controller = _bossController.TryGet();
    if (!controller)
        return;
    if (auto* dummy = controller->GetStage<world::DummyStage>())
        _bossEventsSub.push_back(
            dummy->Activated.Subscribe(this, [this](world::TutorialBossStage*) { OnDummyStageActivated(); }));
    if (auto* protection = controller->GetStage<world::ProtectionStage>())
        _bossEventsSub.push_back(
            protection->Activated.Subscribe(this, [this](world::TutorialBossStage*) { OnProtectionStageActivated(); }));
    if (auto* shooting = controller->GetStage<world::ShootingStage>())
        _bossEventsSub.push_back(
            shooting->Activated.Subscribe(this, [this](world::TutorialBossStage*) { OnShootingStageActivated(); }));
}

void BossTutorial::UnsubscribeFromBossEvents() {
    // The death handler reads an empty list as "no encounter", so the entries must be gone after
    // this.
    engine::DisposeAll(_bossEventsSub);
}

void BossTutorial::OnDummyStageActivated() {
    // Has to precede StartRoutine: it stops all routines and would end the new one. Loops 1 and 2
    // get the attack hint, loop 3 and later none.
    HideAllHints();
    _loopNumber += 1;
    if (_loopNumber <= kHintedLoops)
        StartRoutine(ShowAttackBossHint());
}

void BossTutorial::OnProtectionStageActivated() {
    HideAllHints();
    // The shield and shooting hints belong to the first loop alone, unlike the attack hint, which
    // follows kHintedLoops.
    if (_loopNumber == 1)
        ShowHint(_bossProtectedHint);
}

void BossTutorial::OnShootingStageActivated() {
    HideAllHints();
    if (_loopNumber == 1)
        ShowHint(_fendOffHint);
    // Outside the loop check, so it runs at each shooting stage: the first shield lasts 2 seconds,
    // and those after the first shots 0.5.
    if (world::TutorialBossController* controller = _bossController.TryGet()) {
        if (auto* protection = controller->GetStage<world::ProtectionStage>())
            protection->Duration = kLaterProtectionDuration;
    }
}

engine::Routine BossTutorial::ShowAttackBossHint() {
    ShowHint(_attackBossHint);
    if (!_boss)
        co_return;
    // The hint stays until the health differs from this snapshot, compared once a frame. The loop
    // also ends when the boss reference goes empty.
    const float health = _boss->CurrentHealth();
    while (_boss && _boss->CurrentHealth() == health)
        co_await engine::NextFrame();
    // Stops this routine along with the others, so it stands last.
    HideAllHints();
}

void BossTutorial::ShowHint(const engine::Ref<engine::SceneObject>& hint) {
    // The hint passed in may be _currentHint itself, as in Show; switching off before switching on
    // leaves it visible.
    foundation::SetActiveIfAny(_currentHint, false);
    foundation::SetActiveIfAny(hint, true);
    _currentHint = hint;
}

void BossTutorial::HideAllHints() {
    StopAllRoutines();
    // All three are switched off, not just the current one: OnCreate calls this when no hint is
    // current yet.
    foundation::SetActiveIfAny(_attackBossHint, false);
    foundation::SetActiveIfAny(_bossProtectedHint, false);
    foundation::SetActiveIfAny(_fendOffHint, false);
    _currentHint = nullptr;
}

void BossTutorial::Hide() {
    UnsubscribeFromBossEvents();
    HideAllHints();
    foundation::SetActiveIfAny(_projectilesTracker, false);
}

void BossTutorial::HideFinally() {
    // Goes first so that no later boss arrival can start the tutorial again.
    UnsubscribeFromLevelEvents();
    Hide();
    Owner().SetActive(false);
}

}  // namespace metagame
