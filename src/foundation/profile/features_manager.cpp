/*
 * Moves one saved entry, the pair being unlocked with its percent, along the configured list of
 * pairs. On creation the entry is first matched to the hands that are really unlocked, and then
 * used to fill the history of completed pairs if that is empty. Progress goes through AddProgress,
 * which at 100 stores the history entry, opens both hands through HandsManager and moves the track
 * on. The level predictions use the same entry and the same rounded percent per level.
 */
#include "foundation/profile/features_manager.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {

int32_t CeilDivide(int32_t amount, int32_t by) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(amount) / static_cast<float>(by)));
}

// Keeps one entry for each Index: storing a pair again overwrites its level instead of adding a
// duplicate.
void StoreUnlockedFeatureData(const FeatureData& data) {
    std::vector<FeatureData>& unlocked = PlayerProfile::UnlockedFeatureDatas();
    for (FeatureData& saved : unlocked) {
        if (saved.Index == data.Index) {
            saved = data;
            return;
        }
    }
    unlocked.push_back(data);
}

}  // namespace

void FeaturesManager::Describe(engine::Fields& fields) {
    fields.Required("featureConfig", _featureConfig);
}

// Rounding up lets the last level reach 100: LevelsToUnlock 3 gives 34, so the steps are 34, 68,
// 100, while 33 would stop at 99. It can also finish a pair early: 30 gives 4 percent, which is
// full after 25 levels.
int32_t FeaturesManager::ProgressPerLevel(const Feature& feature) {
    return CeilDivide(kFullProgress, feature.LevelsToUnlock);
}

bool FeaturesManager::IsUnlocked(const Feature& feature) {
    return HandsManager::IsUnlockedHand(feature.FirstHand->Id()) &&
           HandsManager::IsUnlockedHand(feature.SecondHand->Id());
}

void FeaturesManager::OnCreate() {
    _statsTracker = FindActive<IPassedLevelSource>();
    // Must run before the rebuild, which reads the corrected index and percent to tell how many
    // pairs are complete.
    CheckFeaturesUnlocking();
    RebuildUnlockedFeatureDatas();
    Hub::ForceGoToLevel.Subscribe(this, [this](int32_t level) { OnForceGoToLevel(level); });
}

int32_t FeaturesManager::PassedLevelVisualIndex() const {
    // The statistics may join later than the manager (with the level's scene) or be replaced by a reload.
    if (!_statsTracker)
        _statsTracker = FindActive<IPassedLevelSource>();
    if (_statsTracker)
        return _statsTracker->PassedLevelVisualIndex();
    // Without level statistics (the lobby alone), the last passed level is the one before the current one, which
    // is where the statistics start too.
    return PlayerProfile::VisualLevelIndex() - 1;
}

void FeaturesManager::CheckFeaturesUnlocking() {
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    const std::vector<Feature>& features = Features();
    for (int32_t index = 0; index <= LastIndex(); ++index) {
        if (IsUnlocked(features[static_cast<size_t>(index)]))
            continue;
        // When the first locked pair is already the saved one, nothing is written and its partial
        // progress survives; another index starts again from 0.
        if (index != current.Index)
            PlayerProfile::SetUnlockingFeatureData({index, 0, current.UnlockingLevelIndex});
        return;
    }
    PlayerProfile::SetUnlockingFeatureData({LastIndex(), kFullProgress, current.UnlockingLevelIndex});
}

void FeaturesManager::RebuildUnlockedFeatureDatas() {
    std::vector<FeatureData>& unlocked = PlayerProfile::UnlockedFeatureDatas();
    if (!unlocked.empty())
        return;
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    // A partly filled pair is not complete: index 2 at 40 percent rebuilds pairs 0 and 1, while
    // index 2 at 100 includes pair 2 as well.
    int32_t last = current.Progress < kFullProgress ? current.Index - 1 : current.Index;
    int32_t level = -1;
    for (int32_t index = 0; index <= last && index <= LastIndex(); ++index) {
        // Counts the levels a pair really takes at its rounded percent, which may be fewer than
        // LevelsToUnlock. Starting from -1, two pairs of 3 levels each get the zero-based levels 2
        // and 5.
        level += CeilDivide(kFullProgress, ProgressPerLevel(Features()[static_cast<size_t>(index)]));
        unlocked.push_back({index, kFullProgress, level});
    }
}

bool FeaturesManager::HasLockedFeatures() const {
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    return current.Progress < kFullProgress || current.Index < LastIndex();
}

const Feature& FeaturesManager::GetUnlockingFeature() const {
    return Features().at(static_cast<size_t>(PlayerProfile::UnlockingFeatureData().Index));
}

int32_t FeaturesManager::AddProgressForLevel() {
    return AddProgress(ProgressPerLevel(GetUnlockingFeature()));
}

int32_t FeaturesManager::AddProgress(int32_t addition) {
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    int32_t remaining = kFullProgress - current.Progress;
    // With 68 saved and 34 to add, only the remaining 32 is used; the surplus is not carried over
    // to the next pair.
    int32_t used = addition >= 1 ? std::min(addition, remaining) : 1;
    current.Progress += used;
    PlayerProfile::SetUnlockingFeatureData(current);
    if (current.Progress == kFullProgress) {
        // The order matters: UnlockFeature finds the finished pair through the saved index, which
        // SwitchToNextFeature then overwrites.
        UnlockFeature();
        SwitchToNextFeature();
    }
    return used;
}

void FeaturesManager::UnlockFeature() {
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    current.UnlockingLevelIndex = PassedLevelVisualIndex();
    StoreUnlockedFeatureData(current);
    const Feature& feature = GetUnlockingFeature();
    HandsManager::UnlockHand(feature.FirstHand->Id());
    HandsManager::UnlockHand(feature.SecondHand->Id());
}

void FeaturesManager::SwitchToNextFeature() {
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    if (current.Index >= LastIndex())
        return;
    // Later pairs whose hands were both unlocked by other means are skipped, so the track stops at
    // the next pair with something left to open.
    for (int32_t index = current.Index + 1; index <= LastIndex(); ++index) {
        if (!IsUnlocked(Features()[static_cast<size_t>(index)])) {
            PlayerProfile::SetUnlockingFeatureData({index, 0, 0});
            return;
        }
    }
    // Last index with full progress is the finished state, for which HasLockedFeatures returns
    // false.
    PlayerProfile::SetUnlockingFeatureData({LastIndex(), kFullProgress, 0});
}

void FeaturesManager::GetPassedFeatureLevels(std::set<int32_t>& levels) const {
    levels.clear();
    for (const FeatureData& data : PlayerProfile::UnlockedFeatureDatas())
        levels.insert(data.UnlockingLevelIndex);
}

void FeaturesManager::GetNextFeatureLevels(std::set<int32_t>& levels) const {
    levels.clear();
    FeatureData current = PlayerProfile::UnlockingFeatureData();
    if (current.Progress >= kFullProgress)
        return;
    const std::vector<Feature>& features = Features();
    int32_t perLevel = ProgressPerLevel(features.at(static_cast<size_t>(current.Index)));
    // The current level counts as the first one still to play, hence the -1. At visual index 5
    // with 34 percent saved and 34 per level, 66 is left, which takes two levels, 5 and 6, so the
    // result is 6.
    int32_t level = PlayerProfile::VisualLevelIndex() + CeilDivide(kFullProgress - current.Progress, perLevel) - 1;
    levels.insert(level);
    for (size_t index = static_cast<size_t>(current.Index) + 1; index < features.size(); ++index) {
        level += CeilDivide(kFullProgress, ProgressPerLevel(features[index]));
        levels.insert(level);
    }
}

void FeaturesManager::OnForceGoToLevel(int32_t level) {
    // From visual index 5, a jump to level 9 gives 3 shares; a jump to 6 or lower gives none.
    int32_t skipped = level - PlayerProfile::VisualLevelIndex() - 1;
    if (skipped <= 0 || !HasLockedFeatures())
        return;
    // Goes level by level because one large addition would be cut off at the current pair's 100,
    // and because the share is read anew once a pair completes.
    for (int32_t i = 0; i < skipped; ++i)
        AddProgressForLevel();
}

}  // namespace foundation
