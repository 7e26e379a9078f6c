// The level flow of the game scene: when a level really starts, its progress, the win with its reward and the move
// to the next level, and the fail when a revival is refused.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "foundation/data/level_tables.h"
#include "foundation/records/level_meta_data.h"
#include "gameplay/levels/screen_links.h"

namespace gameplay {

class StatsTracker;

/// Decides when a level starts (after the level-start offers), adds up its shares, declares the win, credits the
/// reward and moves the record on, and declares the fail.
class LevelProgressHandler final : public engine::Component {
public:
    /// How far under 1 the added shares may fall and still make the level full.
    static constexpr float kFullProgressTolerance = 1e-5f;

    void Describe(engine::Fields& fields) override;

    float LevelProgress() const { return _levelProgress; }
    bool LevelIsPlaying() const { return _levelIsPlaying; }
    bool PlayerHasFinished() const { return _playerFinished; }

    void AddProgress(float share);
    void CompleteLevel();
    void GiveLevelReward();
    void UpdateRateUsData();
    void SwitchToNextLevel();
    void SwitchToPrevLevel();
    void FailLevel();
    /// Moves the record one level at a time until the 1-based level number is current.
    void ForceGoToLevel(int32_t level);
    engine::Ref<foundation::LevelData> GetLevelData(const foundation::LevelMetaData& meta) const;

protected:
    void OnCreate() override;

private:
    void OnLevelStartReached();
    void OnSpecialLevelOfferDecided(bool accepted);
    void OnPlayerFinished();
    void StartLevel();
    /// The offer set in content, else the one the loaded scenes hold; none in a scene without the interface.
    IMergeHandOffer* MergeOffer();

    engine::Ref<foundation::LocationOrderConfig> _locationOrderConfig;
    engine::Ref<IMergeHandOffer> _mergeOfferUI;
    engine::Ref<StatsTracker> _statsTracker;
    bool _levelIsPlaying = false;
    float _levelProgress = 0;
    bool _playerFinished = false;
    /// The merge-hand offer stands before the level's start; a load that closes it drops that start.
    bool _startOnOfferClose = false;
    foundation::LevelMetaData _levelMetaData;
};

}  // namespace gameplay
