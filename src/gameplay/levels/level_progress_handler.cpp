/*
 * Turns hub signals into the course of a level. A finished load stores the level's data and zeroes
 * the progress; reaching the start raises an offer or publishes LevelStarted, which this class
 * also hears itself and takes as the opening of play. A win needs both full progress and the
 * player's arrival, in either order. While _levelIsPlaying is off, shares and arrivals are
 * dropped. The player's place in the level order lives in the profile, which is moved on after a
 * win or a skipped special level.
 */
#include "gameplay/levels/level_progress_handler.h"

#include <algorithm>
#include <utility>

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/util/singleton.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/stats_tracker.h"

namespace gameplay {

using foundation::Hub;
using foundation::PlayerProfile;

void LevelProgressHandler::Describe(engine::Fields& fields) {
    fields.Required("locationOrderConfig", _locationOrderConfig);
    fields.Optional("mergeOfferUI", _mergeOfferUI);
}

void LevelProgressHandler::OnCreate() {
    _statsTracker = StatsTracker::Instance();
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData& meta) {
        _levelMetaData = meta;
        _levelProgress = 0;
    });
    Hub::LevelStartReached.Subscribe(this, [this] { OnLevelStartReached(); });
    Hub::LevelStarted.Subscribe(this, [this] {
        _playerFinished = false;
        _levelIsPlaying = true;
    });
    Hub::SpecialLevelOfferDecided.Subscribe(this,
                                            [this](const bool& accepted) { OnSpecialLevelOfferDecided(accepted); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        _levelIsPlaying = false;
        // The level the offer stood before is being left: closing the offer must not start it.
        _startOnOfferClose = false;
        if (IMergeHandOffer* offer = MergeOffer(); offer && offer->IsActive())
            offer->Hide();
    });
    Hub::AddLevelProgress.Subscribe(this, [this](const float& share) { AddProgress(share); });
    Hub::PlayerFinished.Subscribe(this, [this] { OnPlayerFinished(); });
    // An attack or a death pauses the level without resetting it: the progress is kept and
    // RevivePlayer resumes from it. Shares that arrive in between are lost.
    Hub::EnemyAttack.Subscribe(this, [this] { _levelIsPlaying = false; });
    Hub::PlayerDied.Subscribe(this, [this] { _levelIsPlaying = false; });
    Hub::RevivePlayer.Subscribe(this, [this] { _levelIsPlaying = true; });
    Hub::PlayerRevivalRejected.Subscribe(this, [this] { FailLevel(); });
    Hub::ForceGoToLevel.Subscribe(this, [this](const int32_t& level) { ForceGoToLevel(level); });
}

engine::Ref<foundation::LevelData> LevelProgressHandler::GetLevelData(const foundation::LevelMetaData& meta) const {
    return _locationOrderConfig->GetLocation(meta.LocationIndex)->GetLevel(meta.LocationLevelIndex);
}

IMergeHandOffer* LevelProgressHandler::MergeOffer() {
    // The offer is a panel of the interface, in another area of the scene than the flow, so it is looked up there.
    if (!_mergeOfferUI)
        _mergeOfferUI = foundation::FindActive<IMergeHandOffer>();
    return _mergeOfferUI.TryGet();
}

void LevelProgressHandler::OnLevelStartReached() {
    if (_levelMetaData.IsSpecial) {
        Hub::OfferSpecialLevelPlay.Publish(GetLevelData(_levelMetaData));
        return;
    }
    IMergeHandOffer* offer = MergeOffer();
    if (offer && offer->ShouldBeShown()) {
        Hub::OfferMergeHand.Publish();
        PlayerProfile::SetLevelsToOfferSuperpower(
            static_cast<int32_t>(foundation::CustomRemoteConfigValues::levels_to_offer_superpower()));
        // Raised before Show, so a close reported from within Show still finds it. The callback
        // reads and lowers it in one step, so a second close cannot start the level again.
        _startOnOfferClose = true;
        offer->Show([self = engine::Ref<LevelProgressHandler>(this)] {
            LevelProgressHandler* handler = self.TryGet();
            if (handler && std::exchange(handler->_startOnOfferClose, false))
                handler->StartLevel();
        });
        return;
    }
    StartLevel();
}

void LevelProgressHandler::StartLevel() {
    Hub::LevelStarted.Publish();
}

void LevelProgressHandler::OnSpecialLevelOfferDecided(bool accepted) {
    const int32_t visualIndex = PlayerProfile::VisualLevelIndex();
    if (accepted) {
        PlayerProfile::SkippedLevelIndices().erase(visualIndex);
        StartLevel();
        return;
    }
    PlayerProfile::SkippedLevelIndices().insert(visualIndex);
    engine::Ref<WorldLogic> world = WorldLogic::Instance();
    engine::Ref<LevelLogic> level = world ? world->CurrentLevel() : engine::Ref<LevelLogic>();
    if (level && level->HasAltRoute()) {
        level->ChooseAltRoute();
        StartLevel();
        return;
    }
    // Without an alternative route the whole level is skipped, with no reward and no
    // LevelComplete. The profile moves first, so it already names the next level when LoadLevel
    // goes out.
    SwitchToNextLevel();
    Hub::LoadLevel.Publish();
}

void LevelProgressHandler::AddProgress(float share) {
    if (!_levelIsPlaying)
        return;
    // The clamp holds the sum within 0 to 1. After it, a sum of 0.999995 is within the tolerance
    // of 1e-5 and becomes 1, while 0.9999 stays as it is.
    _levelProgress = std::clamp(_levelProgress + share, 0.0f, 1.0f);
    // Shares of a third or a quarter of a stop's share add up to a hair under 1 in single precision; once every
    // share is in, the level is full.
    if (_levelProgress >= 1 - kFullProgressTolerance)
        _levelProgress = 1;
    // The player can arrive before the last share does; that share then completes the level.
    if (_levelProgress >= 1 && _playerFinished) {
        _levelIsPlaying = false;
        CompleteLevel();
    }
    Hub::LevelProgressChanged.Publish(_levelProgress);
}

void LevelProgressHandler::OnPlayerFinished() {
    if (!_levelIsPlaying)
        return;
    _playerFinished = true;
    if (_levelProgress >= 1) {
        _levelIsPlaying = false;
        CompleteLevel();
    }
}

// The reward is credited before LevelComplete, but the record moves after it, so a listener
// reading the profile during the signal still finds the won level.
void LevelProgressHandler::CompleteLevel() {
    _levelIsPlaying = false;
    GiveLevelReward();
    UpdateRateUsData();
    Hub::LevelComplete.Publish();
    SwitchToNextLevel();
}

void LevelProgressHandler::GiveLevelReward() {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + _levelMetaData.Reward);
    if (!_statsTracker)
        _statsTracker = StatsTracker::Instance();
    if (StatsTracker* stats = _statsTracker.TryGet())
        stats->AddSoftCurrencyCollectedInLevel(_levelMetaData.Reward);
}

void LevelProgressHandler::UpdateRateUsData() {
    foundation::RateUsData data = PlayerProfile::RateUsData();
    data.RateUsLevels += 1;
    PlayerProfile::SetRateUsData(data);
}

// The actual location wraps around while the visual numbers keep counting. With 3 locations of 5
// levels, location 2, level 4 leads to location 0, level 0, and both visual indices rise by one.
void LevelProgressHandler::SwitchToNextLevel() {
    const foundation::LocationOrderConfig& order = *_locationOrderConfig;
    int32_t location = PlayerProfile::ActualLocationIndex();
    int32_t level = PlayerProfile::LocationLevelIndex();
    if (level < order.GetLocation(location)->LevelsCount() - 1) {
        ++level;
    } else {
        PlayerProfile::SetVisualLocationIndex(PlayerProfile::VisualLocationIndex() + 1);
        location = location < order.LocationsCount() - 1 ? location + 1 : 0;
        level = 0;
    }
    PlayerProfile::SetActualLocationIndex(location);
    PlayerProfile::SetLocationLevelIndex(level);
    PlayerProfile::SetVisualLevelIndex(PlayerProfile::VisualLevelIndex() + 1);
}

void LevelProgressHandler::SwitchToPrevLevel() {
    const foundation::LocationOrderConfig& order = *_locationOrderConfig;
    int32_t location = PlayerProfile::ActualLocationIndex();
    int32_t level = PlayerProfile::LocationLevelIndex();
    // The level is set to the count, one past the last index, because 1 is taken off when it is
    // stored. With 3 locations of 5 levels, location 0, level 0 leads back to location 2, level 4.
    if (level <= 0) {
        PlayerProfile::SetVisualLocationIndex(PlayerProfile::VisualLocationIndex() - 1);
        location = (location > 0 ? location : order.LocationsCount()) - 1;
        level = order.GetLocation(location)->LevelsCount();
    }
    PlayerProfile::SetActualLocationIndex(location);
    PlayerProfile::SetLocationLevelIndex(level - 1);
    PlayerProfile::SetVisualLevelIndex(PlayerProfile::VisualLevelIndex() - 1);
}

void LevelProgressHandler::ForceGoToLevel(int32_t level) {
    // The visual index is 0-based, hence the extra 1. From index 4, level 8 gives 8 - 4 - 1 = 3
    // steps forward to index 7, and level 2 gives -3, back to index 1. The sign lets just one loop
    // run. Only the profile changes; nothing is loaded here.
    const int32_t steps = std::max(level, 0) - PlayerProfile::VisualLevelIndex() - 1;
    for (int32_t i = 0; i < steps; ++i)
        SwitchToNextLevel();
    for (int32_t i = 0; i < -steps; ++i)
        SwitchToPrevLevel();
}

// The profile is not moved, so the failed level stays the current one.
void LevelProgressHandler::FailLevel() {
    _levelIsPlaying = false;
    Hub::LevelFailed.Publish();
}

}  // namespace gameplay
