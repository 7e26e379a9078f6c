// The hands manager: default hands on a fresh record, slot changes and their previous hands, locked hands put back
// at a level load, merged-hand tracking and the countdown to the merged-hand offer.
#include "foundation/profile/hands_manager.h"

#include <gtest/gtest.h>

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/profile/managers_fixture.h"

namespace foundation {
namespace {

using engine::Ref;
using testing::SetField;

// Exercises the hands manager through the saved player record and the announcements it makes on
// the hub. Create gives it four hands, with Light and Water as the defaults, and loads the lobby.
// Where a test calls RecordHands decides which announcements reach the journal: before Create to
// see those made at start-up, after the preparation to see only the step under test. Level events
// are published by the tests, since the manager reacts to them. The remote values are static and
// are reset around each test.
class HandsManagerTest : public testing::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        CustomRemoteConfigValues::Reset();
    }
    void TearDown() override {
        CustomRemoteConfigValues::Reset();
        // The installed source is a static that keeps its last value, so it is removed here to
        // keep later tests from reading it.
        RemoteConfigSource::Install(nullptr);
        ManagersTest::TearDown();
    }
    /// The countdown's restart as the remote service delivers it.
    void FetchLevelsToOfferSuperpower(const std::string& value) {
        class OneKey final : public RemoteConfigSource {
        public:
            explicit OneKey(std::string value) : _value(std::move(value)) {}
            std::string GetValue(std::string_view key) const override {
                // Every other key gets "0", so the fetch finds a number for whatever else it asks.
                return key == "levels_to_offer_superpower" ? _value : "0";
            }

        private:
            std::string _value;
        };
        // The source stays installed after this function returns, so it must be static. A static
        // is initialised only once, hence the assignment that brings in the value of each later
        // call.
        static OneKey source("");
        source = OneKey(value);
        RemoteConfigSource::Install(&source);
        CustomRemoteConfigValues::FetchRemoteConfigValues();
    }

    HandsManager& Create() {
        HandsManager& manager = Prepare<HandsManager>("Managers");
        SetField(manager, "handsList", tables.HandList({_light, _water, _fire, _nova}));
        SetField(manager, "defaultLeftHand", _light);
        SetField(manager, "defaultRightHand", _water);
        LoadLobby();
        return manager;
    }
    void RecordHands() {
        Record(Hub::HandUnlocked, "Unlocked");
        Record(Hub::LeftHandChanged, "Left");
        Record(Hub::RightHandChanged, "Right");
        Record(Hub::MergedHandsLocked, "MergedLocked");
        Record(Hub::TrackMergedHandUsage, "MergedUsed");
    }
    static void LevelLoaded() { Hub::LevelLoadingCompleted.Publish(LevelMetaData{}); }

    Ref<HandConfig> _light = tables.Hand("Light");
    Ref<HandConfig> _water = tables.Hand("Water");
    Ref<HandConfig> _fire = tables.Hand("Fire");
    Ref<HandConfig> _nova = tables.Hand("Nova", true);
};

TEST_F(HandsManagerTest, AFreshRecordGetsBothDefaultHandsSelectedAndNotNew) {
    // Recording starts before Create because the default hands are announced while the lobby
    // loads.
    RecordHands();
    Create();
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:Light", "Left:Light", "Unlocked:Water", "Right:Water"}));
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "Light");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "Water");
    EXPECT_FALSE(HandsManager::HasNewHands());
    // With no earlier hand to remember, each slot's default is also its previous hand, so a slot
    // has something to go back to from the start.
    EXPECT_EQ(PlayerProfile::PreviousLeftHandId(), "Light");
    EXPECT_EQ(PlayerProfile::PreviousRightHandId(), "Water");
}

TEST_F(HandsManagerTest, SelectingAndUnlockingKeepTheNewMarksRight) {
    Create();
    RecordHands();
    HandsManager::UnlockHand("Fire");
    EXPECT_TRUE(HandsManager::IsNewHand("Fire"));
    HandsManager::SelectLeftHand("Fire");
    EXPECT_FALSE(HandsManager::IsNewHand("Fire"));
    EXPECT_EQ(PlayerProfile::PreviousLeftHandId(), "Light") << "the slot's last hand becomes its previous one";

    // The mark is put back directly in the record to reach the case where the hand is marked new
    // and already worn.
    PlayerProfile::NewHandsIds().insert("Fire");
    HandsManager::SelectLeftHand("Fire");
    EXPECT_FALSE(HandsManager::IsNewHand("Fire")) << "selecting the hand already worn still clears its mark";

    // Selecting does not require the hand to be unlocked: Nova is worn first and unlocked
    // afterwards.
    HandsManager::SelectRightHand("Nova");
    HandsManager::UnlockHand("Nova");
    EXPECT_FALSE(HandsManager::IsNewHand("Nova")) << "a hand unlocked while worn is not new";
    // Fire was selected twice but "Left:Fire" appears once, so selecting the worn hand clears its
    // mark without publishing a change.
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:Fire", "Left:Fire", "Right:Nova", "Unlocked:Nova"}));
}

TEST_F(HandsManagerTest, ALevelLoadPutsBackThePreviousHandOfASlotWhoseHandIsLocked) {
    Create();
    HandsManager::UnlockHand("Fire");
    HandsManager::SelectLeftHand("Fire");
    HandsManager::SelectLeftHand("Nova");  // a merged hand offered for one level, never unlocked
    RecordHands();
    LevelLoaded();
    // Nova is not unlocked, so the left slot returns to Fire, the hand worn before it. Water is
    // unlocked, so the right slot stays as it is and publishes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"Left:Fire", "MergedLocked"}));
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "Fire");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "Water");
}

TEST_F(HandsManagerTest, TheSameMergedHandInBothSlotsIsTrackedOncePerLevel) {
    Create();
    HandsManager::MergeHand("Nova");
    EXPECT_TRUE(PlayerProfile::FreeCombinationUsed());
    HandsManager::SelectLeftHand("Nova");
    HandsManager::SelectRightHand("Nova");
    // Recording starts after the merge and both selections, so the journal holds only what the
    // level start causes.
    RecordHands();
    Hub::LevelStarted.Publish();
    EXPECT_EQ(journal, (std::vector<std::string>{"MergedUsed:Nova"}));
}

TEST_F(HandsManagerTest, TheMergedHandOfferCountsDownOverCommonHandsAndRestartsAfterASuperHand) {
    Create();
    PlayerProfile::SetLevelsToOfferSuperpower(2);
    std::vector<int32_t> countdown;
    for (int level = 0; level < 3; ++level) {
        Hub::LevelComplete.Publish();
        countdown.push_back(PlayerProfile::LevelsToOfferSuperpower());
    }
    // The counter starts at 2, falls to 1 and 0, and stays at 0 on the third level instead of
    // going negative.
    EXPECT_EQ(countdown, (std::vector<int32_t>{1, 0, 0}));

    PlayerProfile::UnlockedHandIds().insert("Nova");
    HandsManager::SelectRightHand("Nova");
    // With Nova worn, completing a level sets the counter anew instead of counting it down.
    Hub::LevelComplete.Publish();
    EXPECT_EQ(PlayerProfile::LevelsToOfferSuperpower(), 3) << "the remote value's code default";
    FetchLevelsToOfferSuperpower("5");
    // The same event now gives 5, so the remote value is read at each restart and not kept from
    // creation.
    Hub::LevelComplete.Publish();
    EXPECT_EQ(PlayerProfile::LevelsToOfferSuperpower(), 5);
}

TEST_F(HandsManagerTest, ASavedHandWithoutAConfigurationCountsAsItsSlotsDefault) {
    // "Retired" is unlocked and selected in the record but is missing from the hands list, like a
    // hand taken out of the configuration after the player got it.
    PlayerProfile::UnlockedHandIds() = {"Light", "Water", "Retired"};
    PlayerProfile::SetSelectedLeftHandId(std::string("Retired"));
    PlayerProfile::SetSelectedRightHandId(std::string("Water"));
    PlayerProfile::SetLevelsToOfferSuperpower(2);
    HandsManager& manager = Create();
    EXPECT_EQ(manager.SelectedHandConfig(HandSlot::Left), _light);
    Hub::LevelComplete.Publish();
    // The slot counts as wearing Light, a common hand, so the counter goes from 2 to 1 and does
    // not restart.
    EXPECT_EQ(PlayerProfile::LevelsToOfferSuperpower(), 1);
}

}  // namespace
}  // namespace foundation
