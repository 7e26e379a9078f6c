// The feature track over the player record: finished levels fill the pair of hands being unlocked; at 100 percent
// both hands unlock and the track moves to the next locked pair.
#pragma once

#include <cstdint>
#include <set>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/feature_config.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// The level statistics as the feature track reads them; the level statistics component implements it.
class IPassedLevelSource {
public:
    virtual ~IPassedLevelSource() = default;
    /// The visual index of the last passed level.
    virtual int32_t PassedLevelVisualIndex() const = 0;
};

/// Keeps the feature track's state valid, adds progress and predicts the levels at which pairs open.
class FeaturesManager final : public Singleton<FeaturesManager> {
public:
    static constexpr int32_t kFullProgress = 100;

    void Describe(engine::Fields& fields) override;

    bool HasLockedFeatures() const;
    const Feature& GetUnlockingFeature() const;
    /// Adds one level's share of the current pair; returns the percent actually added.
    int32_t AddProgressForLevel();
    /// Completes the current pair; returns the percent actually added.
    int32_t CompleteProgress() { return AddProgress(kFullProgress); }
    /// Adds at least 1 and at most what is left to 100; returns the percent actually added.
    int32_t AddProgress(int32_t addition);
    /// The visual level indices at which pairs were completed.
    void GetPassedFeatureLevels(std::set<int32_t>& levels) const;
    /// The predicted visual level indices at which the current and every later pair complete.
    void GetNextFeatureLevels(std::set<int32_t>& levels) const;

    /// Percent a level adds to a pair: ceil(100 / LevelsToUnlock).
    static int32_t ProgressPerLevel(const Feature& feature);

protected:
    void OnCreate() override;

private:
    const std::vector<Feature>& Features() const { return _featureConfig->AllFeatures(); }
    int32_t LastIndex() const { return static_cast<int32_t>(Features().size()) - 1; }
    static bool IsUnlocked(const Feature& feature);
    int32_t PassedLevelVisualIndex() const;
    void CheckFeaturesUnlocking();
    void RebuildUnlockedFeatureDatas();
    void UnlockFeature();
    void SwitchToNextFeature();
    void OnForceGoToLevel(int32_t level);

    engine::Ref<UnlockFeatureConfig> _featureConfig;
    mutable engine::Ref<IPassedLevelSource> _statsTracker;
};

}  // namespace foundation
