// The JSON record store: first run, round trip, empty files and safe writes.
#include "foundation/util/saving_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "foundation/log_capture.h"

namespace saving_test {

/// How consent answers are stored.
enum class Answer : int32_t { Unknown = 0, Granted = 1, Denied = 2 };

/// A record kept by the store.
struct ConsentRecord {
    // Version and Region start at values that are neither zero nor empty, so a load that handed
    // back a blank record instead of a default one would not compare equal to `ConsentRecord{}`.
    bool IsAnswered = false;
    Answer AnalyticsAnswer = Answer::Unknown;
    int64_t AnsweredAt = 0;
    float Version = 1.5f;
    std::string Region = "EEA";
    std::vector<int32_t> Purposes;

    // The names and the order given here are those of the saved text, which the round-trip test
    // compares letter by letter. The enum is written as its number, so Denied becomes 2.
    void Describe(engine::Fields& fields) {
        fields.Optional("IsAnswered", IsAnswered);
        fields.Optional("AnalyticsAnswer", AnalyticsAnswer);
        fields.Optional("AnsweredAt", AnsweredAt);
        fields.Optional("Version", Version);
        fields.Optional("Region", Region);
        fields.Optional("Purposes", Purposes);
    }
    bool operator==(const ConsentRecord&) const = default;
};

}  // namespace saving_test

namespace foundation {
namespace {

using saving_test::ConsentRecord;
using Store = SavingSystem<ConsentRecord>;

// The data folder is one setting for the whole process. Each test points it at a folder of its own
// and puts the earlier value back afterwards.
class SavingSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = engine::files::DataFolder();
        _folder = std::filesystem::temp_directory_path() /
                  ("saving_system_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same seed may have left, since a leftover save would
        // break the first-load test. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::files::SetDataFolder(_folder.string());
    }
    void TearDown() override {
        engine::files::SetDataFolder(_previous);
        std::filesystem::remove_all(_folder);
    }

    std::string _previous;
    std::filesystem::path _folder;
};

TEST_F(SavingSystemTest, TheFileIsNamedAfterTheRecordsFullTypeName) {
    // The namespace is part of the name, joined by a dot, and no extension is added. Renaming the
    // record type or moving it to another namespace therefore makes the store look for a different
    // file.
    EXPECT_EQ(Store::FileName(), "saving_test.ConsentRecord");
    EXPECT_EQ(Store::SavePath(), (_folder / "saving_test.ConsentRecord").string());
}

TEST_F(SavingSystemTest, AFirstLoadGivesDefaultsAndCreatesNoFile) {
    testing::LogCapture log;
    EXPECT_EQ(Store::LoadJsonData(), ConsentRecord{});
    EXPECT_EQ(log.Count("No save data to load"), 1);
    // Loading must not write the defaults back, so a missing file stays missing until the first
    // save.
    EXPECT_FALSE(engine::files::Exists(Store::SavePath()));
}

TEST_F(SavingSystemTest, ASavedRecordLoadsEqualAndTheLogShowsTheText) {
    // The values follow the order in which the fields are declared. 2.25 has an exact binary form,
    // so it survives the trip through text and compares equal.
    ConsentRecord record{true, saving_test::Answer::Denied, 1767000000, 2.25f, "US", {1, 3}};
    Store::SaveJsonData(record);
    std::string text = *engine::files::Read(Store::SavePath());
    EXPECT_EQ(text, R"({"IsAnswered":true,"AnalyticsAnswer":2,"AnsweredAt":1767000000,"Version":2.25,"Region":"US",)"
                    R"("Purposes":[1,3]})");
    testing::LogCapture log;
    EXPECT_EQ(Store::LoadJsonData(), record);
    EXPECT_EQ(log.Count("Loaded: " + text), 1);
}

TEST_F(SavingSystemTest, FilesHoldingNothingLoadAsANewRecordAndBrokenOnesThrow) {
    struct Case {
        const char* text;
        bool throws;
    };
    // Null, an empty file and one of blanks count as no data and give a default record. Text cut
    // off midway, an array in place of the record and a string in place of a bool must throw, so
    // that damage is not mistaken for a first run.
    const Case cases[] = {{"null", false},        {"", false},     {"  \n", false},
                          {"{\"Region\":", true}, {"[1,2]", true}, {"{\"IsAnswered\":\"yes\"}", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Written past the store, because SaveJsonData could not produce these texts. Each case
        // replaces the file of the one before.
        engine::files::WriteDurably(Store::SavePath(), c.text);
        if (c.throws) {
            EXPECT_THROW(Store::LoadJsonData(), std::runtime_error);
        } else {
            EXPECT_EQ(Store::LoadJsonData(), ConsentRecord{});
        }
    }
}

TEST_F(SavingSystemTest, AFailedWriteLeavesThePreviousFileWhole) {
    ConsentRecord first;
    first.Region = "first";
    Store::SaveJsonData(first);
    // A folder in the way of the temporary file makes the next write fail before anything is replaced.
    std::filesystem::create_directory(Store::SavePath() + ".tmp");
    ConsentRecord second;
    second.Region = "second";
    EXPECT_THROW(Store::SaveJsonData(second), engine::FileError);
    EXPECT_EQ(Store::LoadJsonData().Region, "first");
}

}  // namespace
}  // namespace foundation
