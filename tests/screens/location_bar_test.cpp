// The location bar: cell widths by the location's length, cells kept and hidden, colours, the marks of passed,
// current and later levels, the wrap to the first location, and refreshes only while it is active.
#include "screens/location_bar.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/ui/layout.h"
#include "foundation/data/table_builders.h"
#include "foundation/profile/player_data_codec.h"
#include "screens_fixture.h"
#include "test_paths.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Builds a location bar in code around tables made up for the test, and checks what it shows once
// enabled, refreshed or told of a finished load. `Location` makes the levels; `MakeBar` puts the
// locations in an order, wires the bar while its object is inactive, and fills the cells by
// activating it at the end. The bar reads its place from the static PlayerProfile, so a test sets
// the profile before MakeBar or before the refresh it wants to see. `cells`, `currentIcon` and
// `nextIcon` point into the bar made last.
class LocationBarTest : public testing::ScreensTest {
protected:
    // MakeBar loads the cell template through Content, so the root folder and the component types
    // have to be set up before a test body runs. The registrations follow the reset, so that it
    // cannot undo them.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
        engine::Content::Reset();
        engine::Content::RegisterComponent<engine::RectTransform>("RectTransform");
        engine::Content::RegisterComponent<engine::Image>("Image");
        engine::Content::RegisterComponent<LocationBarCell>("LocationBarCell");
    }
    void TearDown() override {
        ScreensTest::TearDown();
        engine::Content::Reset();
    }
    /// A location of `count` levels; the listed indices are special.
    engine::Ref<foundation::LocationConfig> Location(int count, std::set<int> special = {}) {
        // Levels and location are made through `tables`, a member of the fixture, so the addresses
        // behind the Refs outlast this function. The vector is only a local list handed to the
        // location.
        std::vector<engine::Ref<foundation::LevelData>> levels;
        for (int i = 0; i < count; ++i) {
            auto& level = tables.Keep<foundation::LevelData>();
            SetField(level, "sceneName", std::string("rooftops"));
            SetField(level, "isSpecial", special.contains(i));
            levels.emplace_back(&level);
        }
        auto& location = tables.Keep<foundation::LocationConfig>();
        SetField(location, "levels", levels);
        return engine::Ref<foundation::LocationConfig>(&location);
    }
    LocationBarUI& MakeBar(std::vector<engine::Ref<foundation::LocationConfig>> locations) {
        auto& order = tables.Keep<foundation::LocationOrderConfig>();
        SetField(order, "locations", locations);
        engine::SceneObject& object = Inactive("Bar");
        object.AddComponent<engine::RectTransform>();
        cells = &object.CreateChild("Cells").AddComponent<engine::RectTransform>();
        // Both icons are 100 wide, so half of one, 50, enters the expected x positions. The y of
        // -7 is there to be left alone when the bar sets x.
        auto icon = [&](const std::string& name) -> engine::RectTransform& {
            engine::SceneObject& holder = object.CreateChild(name);
            auto& rect = holder.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({100, 100});
            rect.SetAnchoredPosition({0, -7});
            holder.AddComponent<engine::Image>();
            return rect;
        };
        currentIcon = &icon("Current");
        nextIcon = &icon("Next");
        LocationBarUI& bar = object.AddComponent<LocationBarUI>();
        SetField(bar, "locationOrder", engine::Ref<foundation::LocationOrderConfig>(&order));
        SetField(bar, "currentLocationRect", engine::Ref<engine::RectTransform>(currentIcon));
        SetField(bar, "currentLocationIcon",
                 engine::Ref<engine::Image>(currentIcon->Owner().GetComponent<engine::Image>()));
        SetField(bar, "nextLocationRect", engine::Ref<engine::RectTransform>(nextIcon));
        SetField(bar, "nextLocationIcon", engine::Ref<engine::Image>(nextIcon->Owner().GetComponent<engine::Image>()));
        SetField(bar, "locationRectSpacing", 10.0f);
        SetField(bar, "cellsParent", engine::Ref<engine::RectTransform>(cells));
        SetField(bar, "cellPrefab", engine::Content::LoadTemplate("screens/location_cell"));
        // Each sprite field gets its own name as its value, so the sprite read back from a cell
        // tells which field the bar chose.
        for (const char* mark : {"checkmarkSprite", "handSprite", "specialLevelSprite", "failSprite"})
            SetField(bar, mark, std::string(mark));
        SetField(bar, "normalWidth", 35.0f);
        SetField(bar, "smallWidth", 25.0f);
        object.SetActive(true);
        return bar;
    }
    static std::string Mark(const LocationBarCell& cell) { return cell.HasMark() ? cell.MarkSprite() : "-"; }

    foundation::testing::TableBuilder tables;
    engine::RectTransform* cells = nullptr;
    engine::RectTransform* currentIcon = nullptr;
    engine::RectTransform* nextIcon = nullptr;
};

TEST_F(LocationBarTest, LongLocationsGetNarrowCellsAndShorterOnesHideTheSpares) {
    PlayerProfile::SetActualLocationIndex(1);
    const auto shortOne = Location(15);
    const auto longOne = Location(16);
    LocationBarUI& bar = MakeBar({shortOne, longOne});
    ASSERT_EQ(bar.Cells().size(), 16u);
    // Sixteen levels take the small width, 16 * 25 = 400 in all. The location of fifteen below
    // takes the normal width, 15 * 35 = 525, so fewer levels make the wider row.
    EXPECT_FLOAT_EQ(bar.Cells()[0]->RectTransform().Size().x, 25);
    EXPECT_FLOAT_EQ(cells->Size().x, 400);
    EXPECT_EQ(bar.CurrentLocation(), longOne.TryGet());
    EXPECT_EQ(bar.NextLocation(), shortOne.TryGet()) << "the last location is followed by the first";
    // Half the row, the spacing and half an icon: 400 / 2 + 10 + 100 / 2 = 260, to the left for
    // the current location and to the right for the next.
    EXPECT_FLOAT_EQ(currentIcon->AnchoredPosition().x, -(200 + 10 + 50));
    EXPECT_FLOAT_EQ(nextIcon->AnchoredPosition().x, 200 + 10 + 50);

    PlayerProfile::SetActualLocationIndex(0);
    // The second refresh changes nothing in the profile, so a position or cell count that builds
    // up from call to call would show.
    bar.Refresh();
    bar.Refresh();
    EXPECT_EQ(bar.Cells().size(), 16u) << "cells are kept";
    EXPECT_FALSE(bar.Cells()[15]->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(bar.Cells()[0]->RectTransform().Size().x, 35);
    EXPECT_FLOAT_EQ(cells->Size().x, 525);
    EXPECT_FLOAT_EQ(currentIcon->AnchoredPosition().y, -7) << "heights stay over refreshes";
}

TEST_F(LocationBarTest, CellsShowDoneCurrentAheadAndTheirMarks) {
    // Location levels 0..5 at visual levels 10..15; the player is on location level 3 (visual 13).
    PlayerProfile::SetLocationLevelIndex(3);
    // The two indices together give the visual level of the first cell, 13 - 3 = 10. Skipped
    // levels are visual numbers, so 11 and 12 fall on cells 1 and 2, while the special cell 3 is
    // not skipped.
    PlayerProfile::SetVisualLevelIndex(13);
    PlayerProfile::SkippedLevelIndices() = {11, 12};
    LocationBarUI& bar = MakeBar({Location(6, {1, 2, 3})});
    struct Case {
        int cell;
        std::string mark;
        engine::Color color;
    };
    const engine::Color done{0, 1, 0, 1}, now{1, 0.92156863f, 0.015686275f, 1}, ahead{1, 1, 1, 1};
    const Case cases[] = {
        {0, "-", done},                                           // an ordinary passed level
        {1, "failSprite", done},                                  // a special level skipped
        {2, "failSprite", done}, {3, "specialLevelSprite", now},  // the current special level
        {4, "-", ahead},         {5, "-", ahead},
    };
    for (const Case& c : cases) {
        const LocationBarCell& cell = *bar.Cells()[static_cast<size_t>(c.cell)];
        EXPECT_EQ(Mark(cell), c.mark) << "cell " << c.cell;
        EXPECT_EQ(cell.CellColor(), c.color) << "cell " << c.cell;
    }
}

TEST_F(LocationBarTest, ALoadWhileInactiveWaitsForTheNextEnable) {
    LocationBarUI& bar = MakeBar({Location(3), Location(5)});
    bar.Owner().SetActive(false);
    PlayerProfile::SetActualLocationIndex(1);
    // The count staying at 3 shows that the load left the switched-off bar untouched. Enabling it
    // reads the index afresh and brings 5 cells without another event.
    Hub::LevelLoadingCompleted.Publish({});
    EXPECT_EQ(bar.Cells().size(), 3u);
    bar.Owner().SetActive(true);
    EXPECT_EQ(bar.Cells().size(), 5u);
}

TEST_F(LocationBarTest, ADamagedRecordsLocationIndexShowsALocationOfTheOrder) {
    // A save file is read as it stands, so an index written out of range comes back out of range.
    char pattern[] = "/tmp/location-bar-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string previous = engine::files::DataFolder();
    engine::files::SetDataFolder(folder);
    struct Case {
        int32_t saved;
        int shown;  // index into the order
    };
    const auto first = Location(3);
    const auto second = Location(5);
    // A negative index shows the first location instead of counting back from the end: -1 gives 0,
    // where wrapping over two locations would give 1. Past the end, 9 gives 1, the last.
    for (const Case c : {Case{-1, 0}, Case{-7, 0}, Case{9, 1}}) {
        SCOPED_TRACE(c.saved);
        foundation::PlayerData damaged;
        damaged.Version = foundation::kPlayerDataVersion;
        damaged.FirstLaunchTime = 1'700'000'000;
        damaged.ActualLocationIndex = c.saved;
        const std::vector<std::byte> stream = foundation::EncodePlayerData(damaged);
        std::filesystem::create_directories(std::filesystem::path(PlayerProfile::FullPath()).parent_path());
        // An ofstream creates no folders, hence the line before. The temporary stream closes at
        // the end of this statement, so the record is written out before Init runs.
        std::ofstream(PlayerProfile::FullPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
        PlayerProfile::Init();
        ASSERT_EQ(PlayerProfile::ActualLocationIndex(), c.saved);
        LocationBarUI& bar = MakeBar({first, second});
        EXPECT_EQ(bar.CurrentLocation(), (c.shown == 0 ? first : second).TryGet());
        // The next location follows from the one shown, not from the saved number: with 9 saved,
        // index 1 is shown and the next wraps to 0.
        EXPECT_EQ(bar.NextLocation(), (c.shown == 0 ? second : first).TryGet());
        PlayerProfile::Reset();
    }
    engine::files::SetDataFolder(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace screens
