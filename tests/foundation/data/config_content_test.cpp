// The game's table content loads whole and keeps its contracts; broken tables are refused at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/render/render_assets.h"
#include "foundation/config/game_settings.h"
#include "foundation/data/craft_config.h"
#include "foundation/data/data_types.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/pet_tables.h"
#include "metagame/rewards/rewards_config.h"
#include "platform/local/local_purchase_service.h"
#include "store/purchasing/store_catalogue.h"
#include "test_paths.h"

namespace foundation {
namespace {

using engine::Content;

class ConfigContentTest : public ::testing::Test {
protected:
    // Asset types have to be registered before a table that uses them can be loaded, so a new kind
    // of table in config/ needs a line here or the test that loads everything fails.
    void SetUp() override {
        RegisterDataTypes();
        // The tables name the materials the hands wear.
        engine::RegisterRenderAssets();
        // The game-wide settings stand in config/ beside the tables.
        Content::RegisterAsset<GameSettings>("GameSettings");
        // So do the reward schedules' tables.
        Content::RegisterAsset<metagame::RewardsConfig>("RewardsConfig");
        Content::RegisterAsset<metagame::JourneyRewardsConfig>("JourneyRewardsConfig");
        // And the store's catalogue, with the local store's listing.
        Content::RegisterAsset<store::ProductConfig>("ProductConfig");
        Content::RegisterAsset<store::InstantOfferConfig>("InstantOfferConfig");
        Content::RegisterAsset<store::SubscriptionOfferConfig>("SubscriptionOfferConfig");
        Content::RegisterAsset<store::IAPConfig>("IAPConfig");
        Content::RegisterAsset<store::VipLinksConfig>("VipLinksConfig");
        Content::RegisterAsset<platform::TestStoreListing>("TestStoreListing");
        // Comes after the registrations and leaves them in place: the tests below load tables
        // after further resets without registering again.
        Content::Reset();
    }
    void TearDown() override { Content::Reset(); }
};

/// Every asset path under a content folder's config/.
std::vector<std::string> ConfigAssets(const std::string& root) {
    // Turns each file into the path that LoadAsset takes, relative to the root and without its
    // extension. With root "data", "data/config/hand_a.json" has 23 characters; substr(5, 23 - 4 -
    // 1 - 5) takes 13 of them, "config/hand_a". The root must not end in a slash, or the first
    // letter of "config" would be cut off.
    std::vector<std::string> paths;
    const std::string extension = ".json";
    const std::filesystem::path folder = std::filesystem::path(root) / "config";
    // Goes into subfolders as well, and throws if the folder does not exist.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string file = entry.path().generic_string();
        if (!file.ends_with(extension))
            continue;
        paths.push_back(file.substr(root.size() + 1, file.size() - root.size() - 1 - extension.size()));
    }
    // Directory order is unspecified; sorting keeps the order of loads and failure messages the
    // same on every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(ConfigContentTest, EveryTableOfTheGameLoads) {
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    std::vector<std::string> paths = ConfigAssets(SCRAPSTORM_CONTENT_DIR);
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths)
        EXPECT_NO_THROW(Content::LoadAsset(path)) << path;
}

TEST_F(ConfigContentTest, TheHandListHoldsTheFortyHandsWithNamesOfTheirOwn) {
    // The 14 common hands here and the 26 super hands below make up the forty. A new hand has to
    // be added to one of the two lists, or the size check fails.
    const std::vector<std::string> common = {"LightHand",         "WaterHand",     "FireHand",        "KnifeHand",
                                             "EarthHand",         "AirHand",       "LightEnergyHand", "DarkEnergyHand",
                                             "MetalLiquidHand",   "GreenBeamHand", "RedHand",         "ForceHand",
                                             "LimbsRemovingHand", "ForestHand"};
    const std::vector<std::string> super = {
        "GlassHand",        "BlackHoleHand", "WhirlpoolHand",  "MeteorHand",        "FlamerHand",   "PumpHand",
        "IceHand",          "MeltHand",      "EarthquakeHand", "ThunderCloudsHand", "TyphoonHand",  "BlueShotHand",
        "DarkBlastHand",    "RedBlastHand",  "GreenShotHand",  "SonicHand",         "WreckingHand", "AcidHand",
        "AvadaKedavraHand", "PhaserHand",    "IsokineticHand", "ChloroplastHand",   "PolaronHand",  "RadiantHand",
        "PlasmaHand",       "WhipchainHand"};
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    auto hands = Content::Load<HandConfigList>("config/hand_config_list");
    auto craft = Content::Load<HandsCraftConfig>("config/hands_craft_config");
    // Together with the lookups by id below, this also rules out hands in the table that neither
    // list names.
    ASSERT_EQ(hands->AllConfigs().size(), common.size() + super.size());

    std::set<std::string> names;
    for (const auto& id : common) {
        auto hand = hands->GetConfigById(id);
        ASSERT_TRUE(hand) << id;
        EXPECT_FALSE(hand->IsSuper()) << id;
        // The craft table has to agree with the hand's own kind: common hands are not craftable,
        // and every super hand is.
        EXPECT_FALSE(craft->IsCraftHand(id)) << id;
        names.insert(hand->Name());
    }
    for (const auto& id : super) {
        auto hand = hands->GetConfigById(id);
        ASSERT_TRUE(hand) << id;
        EXPECT_TRUE(hand->IsSuper()) << id;
        EXPECT_TRUE(craft->IsCraftHand(id)) << id << " cannot be made in the craft lab";
        names.insert(hand->Name());
    }
    // A set keeps equal names once, so two hands with the same name leave it one short of forty.
    EXPECT_EQ(names.size(), hands->AllConfigs().size()) << "two hands share a display name";
    for (const auto& hand : hands->AllConfigs()) {
        // Case-sensitive, and it matches anywhere in the name, so a display name may not contain
        // "Hand" at all.
        EXPECT_EQ(hand->Name().find("Hand"), std::string::npos) << hand->Id() << " shows an id-like name";
        EXPECT_TRUE(hand->Element()) << hand->Id();
    }
    // These two hands need a configuration class of their own; RefCast gives an empty reference
    // when the table loaded them as another type.
    EXPECT_TRUE(engine::RefCast<BlackHoleHandConfig>(hands->GetConfigById("BlackHoleHand")));
    EXPECT_TRUE(engine::RefCast<EarthHandConfig>(hands->GetConfigById("EarthHand")));
}

TEST_F(ConfigContentTest, ThePetListHoldsTenNamedPets) {
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    auto pets = Content::Load<PetConfigList>("config/pet_config_list");
    ASSERT_EQ(pets->AllConfigs().size(), 10u);
    // The ids run from Pet_1 to Pet_10 without a gap, which together with the size check accounts
    // for the whole list.
    for (int i = 1; i <= 10; ++i) {
        auto pet = pets->GetConfigById("Pet_" + std::to_string(i));
        ASSERT_TRUE(pet) << i;
        EXPECT_NE(pet->Name(), pet->Id());
    }
}

TEST_F(ConfigContentTest, BrokenTablesAreRefusedWithTheirFileNamed) {
    const std::string root = SCRAPSTORM_TEST_DATA_DIR "/content/broken_tables";
    Content::SetRoot(root);
    const std::vector<std::string> broken = {"config/empty_hand_list",     "config/empty_location",
                                             "config/fallback_hand_chest", "config/feature_track_zero_levels",
                                             "config/hand_list_shared_id", "config/hand_without_name",
                                             "config/pet_from_level_zero", "config/recipe_of_common_hand"};
    for (const std::string& path : broken) {
        // Clears what earlier loads left behind, so each path is really read again and its result
        // does not depend on the order of the list.
        Content::Reset();
        EXPECT_THROW(Content::LoadAsset(path), engine::ContentError) << path;
    }
    // Sound tables from the same folder. They show that the refusals above come from the contents
    // of each table, not from the folder or the registrations.
    for (const char* path : {"config/hand_a", "config/hand_chest", "config/upgrades"}) {
        Content::Reset();
        EXPECT_NO_THROW(Content::LoadAsset(path)) << path;
    }
    Content::Reset();
    // No failure is needed here for a load that does not throw, because the loop above already
    // demands the error for this path. This block looks only at the message, which must name both
    // the file and the offending field.
    try {
        Content::LoadAsset("config/feature_track_zero_levels");
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("feature_track_zero_levels"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("levelsToUnlock"), std::string::npos) << error.what();
    }
}

TEST_F(ConfigContentTest, IconsAndMaterialsAreAssetsOfTheirOwn) {
    engine::RegisterRenderAssets();
    Content::SetRoot(SCRAPSTORM_TEST_DATA_DIR "/content/broken_tables");
    auto hand = Content::Load<HandConfig>("config/hand_with_pictures");
    // Fatal, since the next line goes through the reference; the material below is guarded in the
    // same way.
    ASSERT_TRUE(hand->Icon());
    EXPECT_GT(hand->Icon()->PixelSize().x, 0);
    // Compares the references, not the pictures: both fields must lead to one shared object.
    EXPECT_EQ(hand->Icon(), hand->PowerIcon());  // one picture, loaded once
    ASSERT_TRUE(hand->DefaultMaterial());
    // White is the colour to tell apart from here, so a green value that differs shows that the
    // material's settings came from its file.
    EXPECT_NE(hand->DefaultMaterial()->Settings().baseColor.g, engine::Color::White().g);  // the file's colour
}

}  // namespace
}  // namespace foundation
