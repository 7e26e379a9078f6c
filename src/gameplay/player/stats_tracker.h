// The numbers of the level being played and of the last level passed.
#pragma once

#include <cstdint>

#include "foundation/profile/features_manager.h"
#include "foundation/records/level_meta_data.h"
#include "foundation/util/singleton.h"

namespace gameplay {

/// Kills, soft currency collected, revival and the last passed level; every enemy death also adds to the record's
/// lifetime kill count.
class StatsTracker final : public foundation::Singleton<StatsTracker>, public foundation::IPassedLevelSource {
public:
    /// A special level that the player chose to play rather than skip.
    static bool IsBonusLevel(const foundation::LevelMetaData& meta);

    int32_t KillingsBeforeLevel = 0;
    int64_t CollectedSoftCurrency = 0;
    foundation::LevelMetaData RuntimePassedLevelMetaData;
    bool IsContinue = false;

    /// The visual index of the last level passed; before any, the record's current index - 1.
    int32_t PassedLevelVisualIndex() const override { return _passedLevelVisualIndex; }
    void SetPassedLevelVisualIndex(int32_t index) { _passedLevelVisualIndex = index; }
    /// Adds coins collected while a level is being played; nothing otherwise.
    void AddSoftCurrencyCollectedInLevel(int32_t value);
    bool LevelIsPlaying() const { return _levelIsPlaying; }

protected:
    void OnCreate() override;

private:
    void MarkPassed();

    int32_t _passedLevelVisualIndex = 0;
    bool _levelIsPlaying = false;
    foundation::LevelMetaData _levelMetaData;
};

}  // namespace gameplay
