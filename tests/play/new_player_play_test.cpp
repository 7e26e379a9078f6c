// A new player's first six levels, played only by taps: every tutorial on the way is seen and ends, also when the
// game is closed in the middle of it and started again; and what the player earned buys a skin and a pet's upgrade,
// which the next level shows, as it shows the hand merged in the craft lab. With SCRAPSTORM_NEW_PLAYER_SHOTS naming a
// folder, the pictures of each tutorial as it first shows, after the restart, and of the shops are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/skin_config.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "game_fixture.h"
#include "gameplay/hands/hand_skin_changer.h"
#include "gameplay/hands/player_hands_controller.h"
#include "player_rig.h"
#include "world/pets/pet.h"
#include "world/pets/pet_spawner.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

/// The paths of the active objects of every loaded scene that pass the test.
std::vector<std::string> ActivePaths(const std::function<bool(const engine::SceneObject& object)>& wanted) {
    std::vector<std::string> paths;
    std::vector<const engine::SceneObject*> open;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (const engine::SceneObject* root : scene->Roots())
            open.push_back(root);
    }
    while (!open.empty()) {
        const engine::SceneObject* object = open.back();
        open.pop_back();
        if (!object->IsActiveInHierarchy())
            continue;
        if (wanted(*object))
            paths.push_back(PathOf(*object));
        for (const engine::SceneObject* child : object->Children())
            open.push_back(child);
    }
    return paths;
}

/// What a tutorial shows a player now: its markers, hints and input blockers.
std::vector<std::string> TutorialsShown() {
    return ActivePaths([](const engine::SceneObject& object) {
        const std::string& name = object.Name();
        return name == "TutorialMarker" || name == "InputBlocker" || name.ends_with("Hint") ||
               (name == "Root" && object.Parent() && object.Parent()->Name() == "PetOfferPopup");
    });
}

/// What no tutorial may leave behind once it ended: a marker, or a blocker that takes every touch.
std::vector<std::string> LeftOver() {
    return ActivePaths([](const engine::SceneObject& object) {
        return object.Name() == "TutorialMarker" || object.Name() == "InputBlocker";
    });
}

/// A tutorial of a new player's first levels: where its marker or hint shows, the level being played or waited for
/// (counted from 1) when it comes, whether it shows again when the game is closed while it shows and started again,
/// and the button that brings it back when it does not come by itself.
struct Tutorial {
    const char* name;
    const char* shows;
    int level;
    bool showsAgain;
    const char* broughtBackBy = nullptr;
};

void PrintTo(const Tutorial& tutorial, std::ostream* out) {
    *out << tutorial.name;
}

const std::vector<Tutorial> kTutorials = {
    {"HandsTip", "ScreensCanvas/LevelTips/HandsTips/LeftTip/Press/TutorialMarker", 1, true},
    {"BarrelTip", "TipCanvas/BarrelTip/Target/TargetMarker/Hint", 1, true},
    {"CombineTip", "ScreensCanvas/LevelTips/HandsTips/CombineTip/Hint", 1, true},
    {"PetOffer", "ScreensCanvas/PetOfferPopup/Root", 3, false},
    // The laboratory opens by itself only from the win screen that brought the new hands; after a restart its
    // tutorial waits for the player to open it from the lobby.
    {"LabTutorial", "ScreensCanvas/Lab/Root/TutorialMarker", 4, false, "LabButton"},
    {"DailyBonusTutorial", "ScreensCanvas/DailyBonusPopup/Root/Frame/Calendar/Day1/TutorialMarker", 4, true},
    {"DailyBonusClaim", "ScreensCanvas/RewardPopups/SoftCurrencyRewardPopup/Root/Frame/Body/Claim/TutorialMarker", 4,
     true},
    {"JourneyTutorial", "ScreensCanvas/JourneyRewardsPopup/Root/Frame/TutorialMarker", 5, true},
    {"BossTutorial", "ScreensCanvas/LevelTips/BossTips/AttackHint", 5, true},
    {"CraftLabIntroduction", "ScreensCanvas/Lobby/Root/CraftLabButton/TutorialMarker", 6, true},
    {"CraftLabTutorial", "ScreensCanvas/CraftLab/Root/Tutorial/ButtonMarker/TutorialMarker", 6, true},
};

/// Thrown from the frame watcher to close the game where a tutorial shows.
struct Quit : std::runtime_error {
    Quit() : std::runtime_error("quit") {}
};

class NewPlayerPlayTest : public GameTest {
protected:
    // The craft lab's introduction is met as a new player meets it.
    NewPlayerPlayTest() { _craftLabTutorialPassed = false; }

    /// The level the player plays next (or now), counted from 1.
    static int Level() { return PlayerProfile::VisualLevelIndex() + 1; }

    /// Watches every frame for the tutorials shown; with `quitAt`, closes the game where that tutorial shows.
    /// With `pictureOf`, draws the frame in which that tutorial first shows, named after `picture`.
    void Watch(const char* quitAt = nullptr, const char* pictureOf = nullptr, const std::string& picture = {}) {
        _driver->SetAfterFrame([this, quitAt, pictureOf, picture] {
            for (const std::string& path : TutorialsShown()) {
                const bool first = _seen.insert(path).second;
                if (first && pictureOf && path == pictureOf && std::getenv("SCRAPSTORM_NEW_PLAYER_SHOTS"))
                    _driver->GetGame().Screenshot(PicturePath(picture));
                if (quitAt && path == quitAt)
                    throw Quit();
            }
        });
    }

    /// Where a picture goes: into SCRAPSTORM_NEW_PLAYER_SHOTS when it names a folder.
    std::string PicturePath(const std::string& name) const {
        const char* folder = std::getenv("SCRAPSTORM_NEW_PLAYER_SHOTS");
        return ((folder ? std::filesystem::path(folder) : _folder) / (name + ".png")).string();
    }
    Json Shot(const std::string& name) { return Run("shot " + PicturePath(name)); }

    bool Seen(const std::string& path) const { return _seen.count(path) > 0; }

    /// Wins the level the player stands before, by the bot's taps, and checks that no tutorial is left on.
    void Win() {
        const int level = Level();
        const Json fought = Run("fight");
        ASSERT_TRUE(fought["won"].get<bool>()) << "level " << level;
        Run("lobby");
        EXPECT_EQ(LeftOver(), std::vector<std::string>{}) << "after level " << level;
    }

    /// Taps the first pressable button of that name, as a finger would.
    void TapFirst(const std::string& name) {
        const Json button = PressableButton(name);
        ASSERT_FALSE(button.is_null()) << name << " cannot be pressed";
        Run("tap " + std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>()));
    }

    std::set<std::string> _seen;
};

TEST_F(NewPlayerPlayTest, TheBotIsGuidedThroughEveryTutorialOfTheFirstSixLevelsAndWinsThem) {
    Watch();
    while (Level() <= 6) {
        Win();
        if (HasFatalFailure())
            return;
    }
    for (const Tutorial& tutorial : kTutorials)
        EXPECT_TRUE(Seen(tutorial.shows)) << tutorial.name << " never showed";
    EXPECT_TRUE(PlayerProfile::LabTutorialPassed());
    EXPECT_TRUE(PlayerProfile::CraftLabTutorialPassed());
    EXPECT_TRUE(Pressable("Play")) << "the seventh level waits in the lobby";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

class NewPlayerQuitPlayTest : public NewPlayerPlayTest, public ::testing::WithParamInterface<Tutorial> {};

TEST_P(NewPlayerQuitPlayTest, AQuitWhileItShowsLeavesNoDeadEndAndTheNextLevelIsWon) {
    const Tutorial& tutorial = GetParam();
    Watch(tutorial.shows, tutorial.shows, std::string(tutorial.name) + "-first");
    bool quit = false;
    for (int tries = 0; tries < 8 && !quit; ++tries) {
        const Json answer = Answer("fight");
        quit = answer["ok"] == false && answer["error"] == "quit";
        ASSERT_TRUE(quit || answer["ok"] == true) << answer.dump();
    }
    ASSERT_TRUE(quit) << tutorial.name << " never showed";
    EXPECT_EQ(Level(), tutorial.level);
    const int quitBefore = Level();

    Start();
    _seen.clear();
    Watch(nullptr, tutorial.shows, std::string(tutorial.name) + "-after-restart");
    // The next level won: the one that was on when the game closed, or the one the lobby waited for.
    while (Level() <= quitBefore) {
        Win();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(Seen(tutorial.shows), tutorial.showsAgain);
    if (tutorial.broughtBackBy) {
        ASSERT_TRUE(RunUntil([this, &tutorial] { return Pressable(tutorial.broughtBackBy); }, 10));
        Run(std::string("tap ") + tutorial.broughtBackBy);
        EXPECT_TRUE(RunUntil([this, &tutorial] { return Seen(tutorial.shows); }, 5)) << "it came back";
        Run("lobby");
        EXPECT_EQ(LeftOver(), std::vector<std::string>{});
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, NewPlayerQuitPlayTest, ::testing::ValuesIn(kTutorials),
                         [](const ::testing::TestParamInfo<Tutorial>& info) { return info.param.name; });

TEST_F(NewPlayerPlayTest, WhatTheFirstLevelsEarnBuysASkinAndAPetUpgradeWhichTheNextLevelShowsWithTheMergedHand) {
    // The egg's pet is offered after the second level; the player keeps it for a video.
    Win();
    ASSERT_TRUE(Run("fight")["won"].get<bool>());
    ASSERT_TRUE(PassTheWinScreenUntil("Keep it")) << "the pet was never offered";
    Run("wait 0.5");
    Run("tap Keep it");
    Run("lobby");
    const std::string pet = PlayerProfile::SelectedPetId().value_or("");
    ASSERT_FALSE(pet.empty());

    while (Level() <= 5) {
        Win();
        if (HasFatalFailure())
            return;
    }
    // The craft lab's tutorial merges a hand for free; the sixth level wears it on both sides.
    Run("lobby");
    ASSERT_TRUE(foundation::HandsManager::IsMergedHand("BlueShotHand"));
    EXPECT_EQ(WornHand(true), "BlueShotHand");
    EXPECT_EQ(WornHand(false), "BlueShotHand");
    Win();
    ASSERT_FALSE(HasFatalFailure());

    const int64_t coins = PlayerProfile::SoftCurrency();
    std::printf("earned by the seventh level: %lld coins, %lld Vovodo, %d keys\n", static_cast<long long>(coins),
                static_cast<long long>(PlayerProfile::Zuvadar()), static_cast<int>(PlayerProfile::Keys()));
    // A skin for the hand the shop opens on, bought with coins and put on at once.
    Run("tap SkinShopButton");
    Run("wait 0.5");
    Shot("skin_shop");
    Run("tap Unlock");
    Run("wait 1");
    Shot("skin_bought");
    EXPECT_LT(PlayerProfile::SoftCurrency(), coins) << "the skin was paid for";
    std::vector<const engine::MaterialAsset*> bought;
    for (const std::string& hand : PlayerProfile::UnlockedHandIds()) {
        const auto worn = foundation::SkinsManager::Instance()->GetSelectedSkinConfig(hand);
        if (worn && !worn->Id().ends_with("_Default"))
            bought.push_back(engine::RefCast<foundation::HandSkinConfig>(worn)->Material().TryGet());
    }
    ASSERT_EQ(bought.size(), 1u) << "one skin bought and worn";
    Run("tap Close");
    Run("wait 1");
    Run("lobby");

    // The kept pet's attack, raised in the pet shop.
    const int64_t beforeUpgrade = PlayerProfile::SoftCurrency();
    Run("tap PetShopButton");
    Run("wait 0.5");
    Shot("pet_shop");
    TapFirst("Upgrade");
    Run("wait 0.3");
    Shot("pet_upgraded");
    EXPECT_EQ(foundation::PetsManager::GetPetUpgradesData(pet).AttackLevel, 2);
    EXPECT_LT(PlayerProfile::SoftCurrency(), beforeUpgrade);
    Run("tap ClosePopup");
    Run("lobby");

    Run("fight");
    ASSERT_EQ(world::PetSpawner::Instance()->SpawnedPetId(), pet);
    EXPECT_FLOAT_EQ(world::PetSpawner::Instance()->CurrentPet()->AttackDamage(), 40) << "the attack of level 2";
    const auto gloves = WornGloves();
    EXPECT_NE(std::find(gloves.begin(), gloves.end(), bought.front()), gloves.end()) << "the skin bought is worn";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
