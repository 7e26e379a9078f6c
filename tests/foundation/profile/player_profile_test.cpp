// The player record store: first start, save at pause and load at the next start, damaged and interrupted saves,
// the setters' rules and announcements, versions and days since install.
#include "foundation/profile/player_profile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/nrbf/reader.h"
#include "foundation/log_capture.h"
#include "foundation/profile/player_data_codec.h"
#include "foundation/profile/profile_fixture.h"

namespace foundation {
namespace {

using testing::LogCapture;
using testing::ProfileTest;
using testing::UtcSeconds;

// Stops at the opening bracket because the reason that follows differs from one kind of damage to
// the next.
constexpr const char* kLoadWarning = "PlayerProfile:: Failed to load player data (";

// Makes the folder first, since a test may place a save before the profile has written one. The
// temporary stream closes at the end of its statement, so the bytes are in the file on return;
// empty input still leaves an empty file.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the stream as a string, so a test can write it to disk as it is or cut it short with
// substr().
std::string EncodedText(const PlayerData& data) {
    std::vector<std::byte> stream = EncodePlayerData(data);
    return std::string(reinterpret_cast<const char*>(stream.data()), stream.size());
}

// Decodes the file directly and leaves PlayerProfile out, so it shows what is on disk and not what
// the store holds in memory.
PlayerData ReadSaved(const std::string& path) {
    std::optional<std::string> text = engine::files::Read(path);
    EXPECT_TRUE(text.has_value()) << path;
    return DecodePlayerData(std::as_bytes(std::span(text->data(), text->size())));
}

/// A record touching every kind of field, as a long game leaves it.
void PlayALittle() {
    PlayerProfile::SetSoftCurrency(1234);
    PlayerProfile::SetZuvadar(7);
    // Keys may go below zero, so the negative number has to survive the save.
    PlayerProfile::SetKeys(-2);
    PlayerProfile::SetVisualLevelIndex(12);
    PlayerProfile::SetSelectedLeftHandId("FireHand");
    PlayerProfile::SetSelectedRightHandId(std::string());
    // The collection accessors hand out the stored collection itself. Using them here turns a
    // collection that was null in the new record into one that is saved.
    PlayerProfile::UnlockedHandIds().insert({"FireHand", "IceHand"});
    PlayerProfile::SkinDatas().push_back({"FireHand_Gold", true, 2});
    PlayerProfile::JourneyRewardsProgress().CollectedPaidRewards->insert(3);
    PlayerProfile::SetVipTrialData({true, false, 1'700'000'100, true, 9});
    PlayerProfile::PlayTimeTriggeredMilestones().insert(3600);
}

TEST_F(ProfileTest, FirstStartMakesAFreshRecordWhoseUntouchedCollectionsSaveAsNull) {
    engine::Process::ResetAll();
    RegisterPlayerProfileStartupHooks();
    // Loading is started by the registered startup hook; the test does not call Init() itself.
    engine::Process::RunStartupHooks(engine::StartupStage::BeforeFirstScene);

    ASSERT_TRUE(PlayerProfile::IsLoaded());
    EXPECT_TRUE(PlayerProfile::IsFirstLaunch());
    EXPECT_EQ(PlayerProfile::Data().Version, kPlayerDataVersion);
    EXPECT_EQ(PlayerProfile::FirstLaunchTime(), static_cast<std::int64_t>(clock.now));
    EXPECT_EQ(PlayerProfile::GetDaysAfterInstall(), 0);
    EXPECT_FALSE(engine::files::Exists(SavePath())) << "a fresh record waits for the first save";

    PlayerProfile::SaveData();
    PlayerData saved = ReadSaved(SavePath());
    // The checks read the file and not the accessors, because asking an accessor for a collection
    // could create it.
    EXPECT_FALSE(saved.UnlockedHandsIds.has_value());
    EXPECT_FALSE(saved.SkinDatas.has_value());
    EXPECT_FALSE(saved.JourneyRewardsProgress.has_value());
    EXPECT_EQ(saved, PlayerProfile::Data());
    engine::Process::ResetAll();
}

TEST_F(ProfileTest, ARecordSavedAtPauseLoadsIdenticallyAtTheNextStart) {
    PlayerProfile::Init();
    PlayALittle();
    // A copy, taken before the restart replaces the record that Data() refers to.
    const PlayerData played = PlayerProfile::Data();

    engine::Frame::BroadcastPause(true);
    ASSERT_TRUE(engine::files::Exists(SavePath()));

    Restart();
    EXPECT_FALSE(PlayerProfile::IsFirstLaunch());
    EXPECT_EQ(PlayerProfile::Data(), played);
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), std::string()) << "an empty text stays apart from null";
    EXPECT_FALSE(PlayerProfile::PreviousLeftHandId().has_value());
}

// Gaining focus is tried first, while no file exists. In the other order the file left by the loss
// would hide whether the gain saved anything.
TEST_F(ProfileTest, LosingFocusSavesAndGainingItDoesNot) {
    PlayerProfile::Init();
    engine::Frame::BroadcastFocus(true);
    EXPECT_FALSE(engine::files::Exists(SavePath()));
    engine::Frame::BroadcastFocus(false);
    EXPECT_TRUE(engine::files::Exists(SavePath()));
}

// The limit counts frames, not changes. The value 2 stays in memory until a save in a later frame,
// so code that needs a change on disk cannot rely on a second SaveData() in the same frame.
TEST_F(ProfileTest, SavesAtMostOnceAFrameAndNeverBeforeInit) {
    PlayerProfile::SaveData();
    EXPECT_FALSE(engine::files::Exists(SavePath())) << "no record has been loaded yet";

    PlayerProfile::Init();
    PlayerProfile::SetSoftCurrency(1);
    PlayerProfile::SaveData();
    PlayerProfile::SetSoftCurrency(2);
    PlayerProfile::SaveData();
    EXPECT_EQ(ReadSaved(SavePath()).SoftCurrency, 1) << "the second save of the frame writes nothing";

    RunFrames(1);
    PlayerProfile::SaveData();
    EXPECT_EQ(ReadSaved(SavePath()).SoftCurrency, 2);
}

TEST_F(ProfileTest, AnUnreadableSaveIsSetAsideAndPlayStartsFresh) {
    PlayerData good;
    good.Version = kPlayerDataVersion;
    good.SoftCurrency = 99;
    good.FirstLaunchTime = 1'600'000'000;
    // A valid stream to cut from, so the two shortened cases fail for their missing bytes alone.
    // Its 99 coins also make it visible if part of a damaged file were used, since the new record
    // must show 0.
    const std::string whole = EncodedText(good);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not a stream", "this is not a save"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"last byte lost", whole.substr(0, whole.size() - 1)},
        {"larger than any record", std::string((std::size_t{2} << 20), '\0')},
    };
    // Follows the suffix of the files set aside. The folder is kept between cases, so they run
    // from .broken-1 to .broken-5.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        // Forgets the record of the previous case, so that Init() reads the file written next.
        ResetStatics();
        WriteFile(SavePath(), c.bytes);
        // A new capture for each case, so the expected count is one warning and not a running
        // total.
        LogCapture log;
        PlayerProfile::Init();

        EXPECT_EQ(log.Count(kLoadWarning), 1);
        EXPECT_TRUE(PlayerProfile::IsFirstLaunch());
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
        // The damaged file is moved away and not copied, which leaves the save path free for the
        // new record.
        EXPECT_FALSE(engine::files::Exists(SavePath()));
        const std::string aside = SavePath() + ".broken-" + std::to_string(number);
        EXPECT_EQ(engine::files::Read(aside), c.bytes) << "each damaged file is kept whole, none replaced";
    }
    // Saving works normally after the damage, and the new file does not disturb the copies set
    // aside.
    PlayerProfile::SaveData();
    EXPECT_EQ(ReadSaved(SavePath()), PlayerProfile::Data());
    EXPECT_TRUE(engine::files::Exists(SavePath() + ".broken-1"));
}

TEST_F(ProfileTest, AFailedSaveWarnsAndKeepsTheGameGoing) {
    PlayerProfile::Init();
    // A file where the save folder should be: the folder cannot be made.
    WriteFile(Folder() + "/Data", "");
    // The empty file was written only to have its parent folder made. It is replaced by one with
    // content, which blocks the folder of the same name.
    std::filesystem::remove(Folder() + "/Data");
    std::ofstream(Folder() + "/Data") << "in the way";
    LogCapture log;
    EXPECT_NO_THROW(PlayerProfile::SaveData());
    EXPECT_EQ(log.Count("PlayerProfile:: Failed to save player data: "), 1);

    std::filesystem::remove(Folder() + "/Data");
    PlayerProfile::SetKeys(5);
    // Moves on to a new frame, so the limit of one save a frame cannot swallow the retry.
    RunFrames(1);
    PlayerProfile::SaveData();
    EXPECT_EQ(ReadSaved(SavePath()).Keys, 5) << "the next save after the fault writes";
}

/// Saves in a loop in a child process until killed; each record is big enough for a kill to land mid-write.
[[noreturn]] void SaveForever() {
    // The round number goes into Keys and into every entitlement, which lets the parent tell
    // whether both parts of a loaded record come from the same save.
    for (std::int32_t round = 1;; ++round) {
        PlayerProfile::SetKeys(round);
        auto& ids = PlayerProfile::Entitlements();
        ids.clear();
        for (int i = 0; i < 3000; ++i)
            ids.insert("entitlement-" + std::to_string(round) + "-" + std::to_string(i));
        // Begins a new frame by hand; without it the limit of one save a frame would let only the
        // first round reach the disk.
        engine::Time::BeginFrame(1.0f / 60.0f);
        PlayerProfile::SaveData();
    }
}

TEST_F(ProfileTest, AKillDuringASaveLeavesTheOldOrTheNewRecordWhole) {
    PlayerProfile::Init();
    // Puts a whole record on disk before the first kill, so a child that dies before its first
    // save still leaves something to load.
    PlayerProfile::SaveData();
    constexpr int kKills = 12;
    // The waits grow from 3 ms to 30.5 ms (3000 + 2500 * 11 microseconds), which spreads the kills
    // over different moments of the save loop.
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        // The child works on its own copy of the record in memory, so the save file is the only
        // thing it changes for the parent.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::SetEchoToStderr(false);
            // Does not return, so the child cannot run on into the checks below.
            SaveForever();
        }
        ::usleep(static_cast<useconds_t>(3000 + 2500 * kill));
        ::kill(child, SIGKILL);
        // The child must be gone before the file is read, or it could still replace the file
        // during the restart.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms that the signal ended the child. A child that crashed into a normal exit would
        // have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Restart();
        EXPECT_EQ(log.Count(kLoadWarning), 0);
        ASSERT_FALSE(PlayerProfile::IsFirstLaunch());
        // Each child counts from 1 again, so this may be a round of an earlier child if the last
        // one died before its first save. That record is still whole and passes.
        const std::int32_t round = PlayerProfile::Keys();
        const auto& ids = PlayerProfile::Entitlements();
        // Zero means that no round has reached the disk yet. Otherwise the full count and the last
        // name with this round's number show that nothing was cut off or mixed with another round.
        if (round == 0)
            EXPECT_TRUE(ids.empty()) << "the record before any round";
        else
            EXPECT_TRUE(ids.size() == 3000 && ids.contains("entitlement-" + std::to_string(round) + "-2999"));
    }
}

TEST_F(ProfileTest, SettersClampAnnounceAndStoreInTheirOrder) {
    PlayerProfile::Init();
    std::vector<std::string> heard;
    // Reads the store from inside the callback, which shows that the delta is announced before the
    // new amount is stored.
    Hub::TrackSoftCurrencyDelta.Subscribe(nullptr, [&](std::int64_t delta) {
        heard.push_back(fmt::format("delta {} stored {}", delta, PlayerProfile::SoftCurrency()));
    });
    Hub::SoftCurrencyChanged.Subscribe(nullptr,
                                       [&](std::int64_t value) { heard.push_back(fmt::format("coins {}", value)); });
    Hub::ZuvadarChanged.Subscribe(nullptr,
                                  [&](std::int64_t value) { heard.push_back(fmt::format("zuvadar {}", value)); });
    Hub::KeysChanged.Subscribe(nullptr, [&](std::int32_t value) { heard.push_back(fmt::format("keys {}", value)); });

    // From 10, setting -5 is clamped to 0, so the announced delta is -10 and not -15. Zuvadar is
    // clamped as well, while keys keep -1 and are announced again even when the value does not
    // change.
    PlayerProfile::SetSoftCurrency(10);
    PlayerProfile::SetSoftCurrency(-5);
    PlayerProfile::SetZuvadar(-3);
    PlayerProfile::SetKeys(-1);
    PlayerProfile::SetKeys(-1);
    const std::vector<std::string> expected = {
        "delta 10 stored 0", "coins 10", "delta -10 stored 10", "coins 0", "zuvadar 0", "keys -1", "keys -1"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(PlayerProfile::Keys(), -1);

    struct Clamped {
        const char* name;
        void (*set)(std::int32_t);
        std::int32_t (*get)();
    };
    const Clamped clamped[] = {
        {"VisualLevelIndex", PlayerProfile::SetVisualLevelIndex, PlayerProfile::VisualLevelIndex},
        {"VisualLocationIndex", PlayerProfile::SetVisualLocationIndex, PlayerProfile::VisualLocationIndex},
        {"ActualLocationIndex", PlayerProfile::SetActualLocationIndex, PlayerProfile::ActualLocationIndex},
        {"LocationLevelIndex", PlayerProfile::SetLocationLevelIndex, PlayerProfile::LocationLevelIndex},
        {"PlaceInLeaderboard", PlayerProfile::SetPlaceInLeaderboard, PlayerProfile::PlaceInLeaderboard},
        {"Killings", PlayerProfile::SetKillings, PlayerProfile::Killings},
        {"LevelsToOfferSuperpower", PlayerProfile::SetLevelsToOfferSuperpower, PlayerProfile::LevelsToOfferSuperpower},
    };
    for (const Clamped& c : clamped) {
        SCOPED_TRACE(c.name);
        // The 4 comes first so that the 0 read afterwards is the work of the clamp and not the
        // starting value.
        c.set(4);
        EXPECT_EQ(c.get(), 4);
        c.set(-4);
        EXPECT_EQ(c.get(), 0);
    }

    // The flag is expected to read true even though false was passed.
    PlayerProfile::SetPetRechargeTutorialPassed(false);
    EXPECT_TRUE(PlayerProfile::PetRechargeTutorialPassed());
}

TEST_F(ProfileTest, SoundAndVibrationSwitchAtOnceAndAgainBeforeTheNextStartsFirstScene) {
    PlayerProfile::Init();
    std::vector<float> volumes;
    SettingsOutputs::InstallListenerVolumeSink([&](float volume) { volumes.push_back(volume); });
    bool announced = false;
    // Looks at the last volume while the event is being delivered, so it becomes true only if the
    // mute reached the sink beforehand.
    Hub::SoundDisabled.Subscribe(nullptr, [&](bool value) { announced = value && volumes.back() == 0.0f; });
    PlayerProfile::SetSoundDisabled(true);
    PlayerProfile::SetVibroDisabled(true);
    // The first entry is the volume before muting and the second is the mute. Switching vibration
    // adds none.
    EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_TRUE(announced) << "muted before the announcement";
    EXPECT_TRUE(SettingsOutputs::HapticsDisabled());

    engine::Frame::BroadcastPause(true);
    Restart();
    // Neither setter has run since the restart, so these values come from the saved record.
    EXPECT_EQ(SettingsOutputs::ListenerVolume(), 0.0f);
    EXPECT_TRUE(SettingsOutputs::HapticsDisabled());
}

TEST_F(ProfileTest, OlderRecordsAreBroughtToTheCurrentVersion) {
    struct Case {
        std::int32_t version;
        bool locksSuperHands;
    };
    // Only version 1 takes the locking step. Versions 0, 2 and 3 keep their sets and end with the
    // current number.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{3, false}, Case{2, false}}) {
        SCOPED_TRACE(c.version);
        ResetStatics();
        PlayerData old;
        old.Version = c.version;
        // Set so that the fallback to the creation time of the file plays no part here.
        old.FirstLaunchTime = 1'600'000'000;
        old.UnlockedHandsIds = std::set<std::string>{"GlassHand", "FireHand", "GreenShotHand"};
        old.NewHandsIds = std::set<std::string>{"TyphoonHand"};
        old.MergedHandsIds = std::set<std::string>{"GlassHand"};
        old.SelectedLeftHandId = "GlassHand";
        WriteFile(SavePath(), EncodedText(old));

        PlayerProfile::Init();
        EXPECT_EQ(PlayerProfile::Data().Version, kPlayerDataVersion);
        // FireHand alone remains when the step applies; in the other cases the set must equal the
        // one written to the file.
        const auto unlocked = c.locksSuperHands ? std::set<std::string>{"FireHand"} : *old.UnlockedHandsIds;
        EXPECT_EQ(PlayerProfile::UnlockedHandIds(), unlocked);
        // TyphoonHand is the only new hand in the file, so the set is empty exactly when the
        // locking step ran.
        EXPECT_EQ(PlayerProfile::NewHandsIds().empty(), c.locksSuperHands);
        EXPECT_EQ(PlayerProfile::MergedHandsIds(), *old.MergedHandsIds);
        EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GlassHand");
    }
}

TEST_F(ProfileTest, ARecordWithoutFirstLaunchTimeTakesTheFileCreationTime) {
    PlayerData old;
    old.Version = kPlayerDataVersion;
    const auto before = std::chrono::system_clock::now();
    WriteFile(SavePath(), EncodedText(old));
    PlayerProfile::Init();
    const std::int64_t taken = PlayerProfile::FirstLaunchTime();
    // Zero means that no creation time could be had, and then there is nothing to compare.
    if (taken == 0)
        GTEST_SKIP() << "this file system keeps no creation time";
    const std::int64_t wrote = std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count();
    // The stored time has whole seconds and the write takes a moment, so a second below and five
    // above are allowed.
    EXPECT_GE(taken, wrote - 1);
    EXPECT_LE(taken, wrote + 5);
    EXPECT_EQ(PlayerProfile::FirstLaunchLocalTime().UtcSeconds, taken);
}

// Dates are subtracted, not hours: 23:59 to 00:01 is one day. With two hours of offset, 20:00 and
// 23:00 UTC are 22:00 on the 10th and 01:00 on the 11th. The year holds 29 February 2024 and so
// gives 366, and a first launch two days ahead gives 0 and not -2.
TEST_F(ProfileTest, DaysAfterInstallCountLocalCalendarDays) {
    struct Case {
        const char* name;
        std::int64_t firstLaunch;
        std::int64_t now;
        int offset;
        int days;
    };
    const Case cases[] = {
        {"same day", UtcSeconds(2024, 3, 10, 0, 5), UtcSeconds(2024, 3, 10, 23, 55), 0, 0},
        {"two minutes over midnight", UtcSeconds(2024, 3, 10, 23, 59), UtcSeconds(2024, 3, 11, 0, 1), 0, 1},
        {"local midnight, not UTC", UtcSeconds(2024, 3, 10, 20, 0), UtcSeconds(2024, 3, 10, 23, 0), 2 * 3600, 1},
        {"over a year", UtcSeconds(2023, 3, 10), UtcSeconds(2024, 3, 10), 0, 366},
        {"first launch ahead", UtcSeconds(2024, 3, 12), UtcSeconds(2024, 3, 10), 0, 0},
    };
    PlayerProfile::Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset and the time are both set before the question is asked, because the offset
        // decides the local date of the first launch as well as of today.
        clock.offset = c.offset;
        clock.now = static_cast<double>(c.now);
        PlayerProfile::SetFirstLaunchTime(c.firstLaunch);
        EXPECT_EQ(PlayerProfile::GetDaysAfterInstall(), c.days);
    }
}

}  // namespace
}  // namespace foundation
