// The VIP trial window over the calendar: when it opens, how long it stays, when it opens again, and what closes it
// for good.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "store/offers/offers_fixture.h"

namespace store {
namespace {

using foundation::LocalDateTime;
using foundation::PlayerProfile;
using testing::OffersTest;

class VipTrialTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        foundation::Hub::VipTrialOfferStateChanged.Subscribe(nullptr, [this](bool on) { changes.push_back(on); });
    }
    static bool IsOpen() { return PlayerProfile::VipTrialData().IsActivated; }
    /// Puts the clock at a local time of the install day's calendar (day 0 is the install day, 2026-03-02).
    void At(int day, int hour, int minute) {
        clock.now = 1'772'409'600.0 + day * kDay + hour * 3600 + minute * 60 - clock.offset;  // 2026-03-02 00:00
        RunFrames(1);
    }

    std::vector<bool> changes;
};

TEST_F(VipTrialTest, TheWindowOpensTheDayAfterInstallForAnHourAndAgainEverySecondDay) {
    LaunchAll();
    RunFrames(5);
    EXPECT_FALSE(IsOpen()) << "never on the install day";
    At(0, 23, 59);
    EXPECT_FALSE(IsOpen());
    At(1, 9, 0);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(trial->GetRemainingTime().count(), 60 * 60);
    EXPECT_EQ(vip->GetVipTrialOfferRemainingTime().count(), 60 * 60);
    // Past the hour the time left is zero until the next update closes the window.
    clock.now += 61 * 60;
    EXPECT_EQ(trial->GetRemainingTime().count(), 0);
    EXPECT_TRUE(IsOpen());
    RunFrames(1);
    EXPECT_FALSE(IsOpen());
    At(2, 23, 0);
    EXPECT_FALSE(IsOpen()) << "one calendar day after the opening";
    At(3, 0, 5);
    EXPECT_TRUE(IsOpen()) << "two calendar days after the opening, whatever the hour";
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

TEST_F(VipTrialTest, AnOpeningLateInTheEveningCountsFromItsOwnDate) {
    clock.offset = -5 * 3600;  // the zone does not matter: the local date does
    FreshInstall();
    LaunchAll();
    At(1, 23, 30);
    ASSERT_TRUE(IsOpen());
    At(2, 0, 31);
    EXPECT_FALSE(IsOpen());
    At(2, 23, 59);
    EXPECT_FALSE(IsOpen());
    At(3, 0, 0);
    EXPECT_TRUE(IsOpen());
    // Setting the clock back keeps a closed window closed until the dates allow it again.
    At(3, 1, 1);
    ASSERT_FALSE(IsOpen());
    At(1, 12, 0);
    EXPECT_FALSE(IsOpen());
    At(4, 12, 0);
    EXPECT_FALSE(IsOpen());
    At(5, 0, 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(VipTrialTest, AWindowThatRanOutWhileTheGameWasClosedIsClosedAtTheNextStart) {
    LaunchAll();
    At(1, 10, 0);
    ASSERT_TRUE(IsOpen());
    PlayerProfile::SaveDataNow();
    Restart();
    changes.clear();
    foundation::Hub::VipTrialOfferStateChanged.Subscribe(nullptr, [this](bool on) { changes.push_back(on); });
    clock.now += 2 * 3600;
    LaunchAll();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(VipTrialTest, ABoughtTrialClosesTheWindowForGood) {
    LaunchAll();
    At(1, 10, 0);
    ASSERT_TRUE(IsOpen());
    RequestPlan("vip_trial");
    AnswerSheet(true);
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsUsed);
    EXPECT_FALSE(IsOpen());
    for (int day = 3; day < 9; ++day) {
        At(day, 10, 0);
        EXPECT_FALSE(IsOpen()) << "day " << day;
    }
}

TEST(VipTrialDays, CalendarDaysAreCountedBetweenLocalDates) {
    struct Case {
        int64_t start, end;
        int32_t offset, days;
    };
    const int64_t midnight = 1'772'409'600;  // 2026-03-02 00:00 UTC
    const Case cases[] = {
        {midnight + 23 * 3600, midnight + 25 * 3600, 0, 1},      // 23:00 to 01:00 the next day
        {midnight, midnight + 86399, 0, 0},                      // the same date
        {midnight + 3600, midnight + 3 * 86400, 0, 3},           // three dates on
        {midnight + 86400, midnight, 0, 0},                      // backwards
        {midnight + 23 * 3600, midnight + 25 * 3600, -7200, 0},  // both on the same date two hours behind UTC
        {midnight, midnight + 3600, 2 * 3600, 0},                // 02:00 and 03:00 local
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VipTrialOfferService::CalculateDaysBetween({c.start, c.offset}, {c.end, c.offset}), c.days)
            << c.start - midnight << " to " << c.end - midnight << " at offset " << c.offset;
    }
}

}  // namespace
}  // namespace store
