// The feature track: progress per level, completing a pair, repairs of the saved state, the rebuilt history and the
// predicted levels.
#include "foundation/profile/features_manager.h"

#include <gtest/gtest.h>

#include "foundation/profile/hands_manager.h"
#include "foundation/profile/managers_fixture.h"

namespace foundation {
namespace {

using engine::Ref;
using testing::SetField;

/// The level statistics as the track reads them.
class FakeStatistics final : public engine::Component, public IPassedLevelSource {
public:
    int32_t PassedLevelVisualIndex() const override { return passed; }
    int32_t passed = 0;
};

// Tests that need a saved state write it to PlayerProfile before Create, because the repairs
// happen while Create loads the lobby. The statistics and progress that a test sets after Create
// are ordinary play.
class FeaturesManagerTest : public testing::ManagersTest {
protected:
    /// Pairs of 3, 5 and 2 levels, after the hands manager as in the lobby.
    FeaturesManager& Create(std::vector<Feature> features = {}) {
        // An empty list selects the three standard pairs, so a test cannot ask for a track without
        // any pairs.
        if (features.empty())
            features = {{_a, _b, 3}, {_c, _d, 5}, {_e, _f, 2}};
        _statistics = &Prepare<FakeStatistics>("Statistics");
        HandsManager& hands = Prepare<HandsManager>("Hands");
        // The hands manager knows all eight hands whichever pairs a test passes, so any of them
        // can be used in a custom track.
        SetField(hands, "handsList", tables.HandList({_left, _right, _a, _b, _c, _d, _e, _f}));
        SetField(hands, "defaultLeftHand", _left);
        SetField(hands, "defaultRightHand", _right);
        UnlockFeatureConfig& track = tables.Keep<UnlockFeatureConfig>();
        SetField(track, "features", features);
        FeaturesManager& manager = Prepare<FeaturesManager>("Features");
        SetField(manager, "featureConfig", Ref<UnlockFeatureConfig>(&track));
        LoadLobby();
        return manager;
    }
    static FeatureData Current() { return PlayerProfile::UnlockingFeatureData(); }

    // These initialisers use tables, which belongs to the base class and is therefore constructed
    // before them.
    Ref<HandConfig> _left = tables.Hand("Left");
    Ref<HandConfig> _right = tables.Hand("Right");
    Ref<HandConfig> _a = tables.Hand("A");
    Ref<HandConfig> _b = tables.Hand("B");
    Ref<HandConfig> _c = tables.Hand("C");
    Ref<HandConfig> _d = tables.Hand("D");
    Ref<HandConfig> _e = tables.Hand("E");
    Ref<HandConfig> _f = tables.Hand("F");
    FakeStatistics* _statistics = nullptr;
};

TEST_F(FeaturesManagerTest, ThreeLevelsCompleteAThreeLevelPairAndMoveOn) {
    FeaturesManager& track = Create();
    EXPECT_EQ(Current(), (FeatureData{0, 0, 0}));
    _statistics->passed = 6;
    Record(Hub::HandUnlocked, "Unlocked");
    std::vector<int32_t> added;
    for (int level = 0; level < 3; ++level)
        added.push_back(track.AddProgressForLevel());
    // A third of 100 is rounded up to 34 per level. Two levels give 68, so the last step is cut to
    // 32 and the pair ends at exactly 100.
    EXPECT_EQ(added, (std::vector<int32_t>{34, 34, 32}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:A", "Unlocked:B"}));
    // The history entry holds the pair's index 0, its progress of 100 and the passed level that
    // the statistics reported, 6.
    EXPECT_EQ(PlayerProfile::UnlockedFeatureDatas(), (std::vector<FeatureData>{{0, 100, 6}}));
    EXPECT_EQ(Current(), (FeatureData{1, 0, 0}));
}

TEST_F(FeaturesManagerTest, APairUnlockedByOtherMeansIsSkippedAndItsProgressDropped) {
    // The 68 belongs to pair 0, whose hands are both unlocked already. The track moves to index 1
    // and starts it at 0 instead of carrying the 68 over.
    PlayerProfile::SetUnlockingFeatureData({0, 68, 0});
    PlayerProfile::UnlockedHandIds() = {"Left", "Right", "A", "B"};
    Create();
    EXPECT_EQ(Current(), (FeatureData{1, 0, 0}));
}

TEST_F(FeaturesManagerTest, TheDefaultHandsUnlockBeforeTheTrackIsRepaired) {
    // On a fresh record Left and Right are unlocked by the hands manager, so pair 0 can be skipped
    // only if that manager has already run.
    Create({{_left, _right, 2}, {_a, _b, 3}});
    EXPECT_EQ(Current().Index, 1) << "the features manager saw the record before the hands manager set it up";
}

TEST_F(FeaturesManagerTest, AnEmptyHistoryIsRebuiltFromTheSavedPair) {
    PlayerProfile::SetUnlockingFeatureData({2, 40, 0});
    PlayerProfile::UnlockedHandIds() = {"Left", "Right", "A", "B", "C", "D"};
    Create();
    // The saved index 2 means that pairs 0 and 1 are done. Their levels are the running totals
    // less one: 3 - 1 = 2 and 3 + 5 - 1 = 7.
    EXPECT_EQ(PlayerProfile::UnlockedFeatureDatas(), (std::vector<FeatureData>{{0, 100, 2}, {1, 100, 7}}));
    std::set<int32_t> passed;
    FeaturesManager::Instance()->GetPassedFeatureLevels(passed);
    EXPECT_EQ(passed, (std::set<int32_t>{2, 7}));
}

TEST_F(FeaturesManagerTest, NextLevelsArePredictedFromTheCurrentProgress) {
    PlayerProfile::SetVisualLevelIndex(10);
    PlayerProfile::SetUnlockingFeatureData({0, 34, 0});
    FeaturesManager& track = Create({{_a, _b, 3}, {_c, _d, 5}});
    // The 99 is a leftover that must vanish: the call replaces the contents of the set and does
    // not add to them.
    std::set<int32_t> next{99};
    track.GetNextFeatureLevels(next);
    // Pair 0 stands at 34 and needs two more levels of 34, which are levels 10 and 11. Pair 1
    // takes five levels after that, and 11 + 5 = 16.
    EXPECT_EQ(next, (std::set<int32_t>{11, 16}));
}

TEST_F(FeaturesManagerTest, ACompleteTrackAddsNothingAndRecordsItsLastPairAgain) {
    FeaturesManager& track = Create({{_a, _b, 1}});
    _statistics->passed = 3;
    EXPECT_EQ(track.CompleteProgress(), 100);
    EXPECT_FALSE(track.HasLockedFeatures());
    Record(Hub::HandUnlocked, "Unlocked");
    _statistics->passed = 9;
    EXPECT_EQ(track.AddProgress(20), 0);
    EXPECT_TRUE(journal.empty());
    // The entry of pair 0 is updated in place, its level going from 3 to 9, even though
    // AddProgress reported 0 and no hand was announced.
    EXPECT_EQ(PlayerProfile::UnlockedFeatureDatas(), (std::vector<FeatureData>{{0, 100, 9}}));
}

TEST_F(FeaturesManagerTest, StatisticsThatAppearAfterTheManagerStillDateACompletedPair) {
    FeaturesManager& track = Create({{_a, _b, 1}, {_c, _d, 2}});
    // The source present at load is destroyed and a frame is run, so the manager has to find the
    // new one when it dates the pair.
    _statistics->Owner().Destroy();
    RunFrames(1);
    auto& later = engine::Scenes::Persistent().CreateObject("LevelStatistics").AddComponent<FakeStatistics>();
    later.passed = 12;
    track.CompleteProgress();
    EXPECT_EQ(PlayerProfile::UnlockedFeatureDatas(), (std::vector<FeatureData>{{0, 100, 12}}));
}

TEST_F(FeaturesManagerTest, AJumpAheadPlaysTheSkippedLevels) {
    FeaturesManager& track = Create();
    PlayerProfile::SetVisualLevelIndex(1);
    Hub::ForceGoToLevel.Publish(4);
    // The jump counts as two levels of the three-level pair, 2 * 34 = 68. The later request for
    // level 2 neither adds progress nor takes any back.
    EXPECT_EQ(Current(), (FeatureData{0, 68, 0}));
    Hub::ForceGoToLevel.Publish(2);
    EXPECT_EQ(Current().Progress, 68);
    EXPECT_TRUE(track.HasLockedFeatures());
}

}  // namespace
}  // namespace foundation
