/*
 * Keeps the running level's figures in step with the hub's events. Loading stores the level's
 * data, starting it renews the counters, and winning it, or losing a bonus level, copies that data
 * into the passed-level record. The record therefore stays put while the next level loads.
 */
#include "gameplay/player/stats_tracker.h"

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace gameplay {

using foundation::Hub;
using foundation::PlayerProfile;

bool StatsTracker::IsBonusLevel(const foundation::LevelMetaData& meta) {
    return meta.IsSpecial && !PlayerProfile::SkippedLevelIndices().contains(meta.VisualLevelIndex);
}

void StatsTracker::AddSoftCurrencyCollectedInLevel(int32_t value) {
    if (_levelIsPlaying)
        CollectedSoftCurrency += value;
}

void StatsTracker::MarkPassed() {
    RuntimePassedLevelMetaData = _levelMetaData;
    _passedLevelVisualIndex = _levelMetaData.VisualLevelIndex;
}

void StatsTracker::OnCreate() {
    KillingsBeforeLevel = PlayerProfile::Killings();
    _passedLevelVisualIndex = PlayerProfile::VisualLevelIndex() - 1;
    Hub::LevelLoadingCompleted.Subscribe(this,
                                         [this](const foundation::LevelMetaData& meta) { _levelMetaData = meta; });
    Hub::LevelComplete.Subscribe(this, [this] {
        _levelIsPlaying = false;
        MarkPassed();
    });
    Hub::LevelFailed.Subscribe(this, [this] {
        _levelIsPlaying = false;
        // A failed bonus level counts as passed: it is not offered again.
        if (IsBonusLevel(_levelMetaData))
            MarkPassed();
    });
    Hub::EnemyDied.Subscribe(
        this, [](const engine::Ref<world::Enemy>&) { PlayerProfile::SetKillings(PlayerProfile::Killings() + 1); });
    // The profile's kill count runs on from level to level, so a level's own kills are a
    // difference: 120 stored here and 128 in the profile later means 8. Collected coins stay
    // readable after the level ends, until this reset.
    Hub::LevelStarted.Subscribe(this, [this] {
        _levelIsPlaying = true;
        CollectedSoftCurrency = 0;
        KillingsBeforeLevel = PlayerProfile::Killings();
        IsContinue = false;
    });
    Hub::RevivePlayer.Subscribe(this, [this] { IsContinue = true; });
}

}  // namespace gameplay
