// The key chests after a level, built from the game's own templates: the grid opens its list in order whichever
// chest is tapped, a key each, and credits the loot at once (no key, or a count below zero, opens nothing); the
// roulette lands on up to three pre-drawn tiles a roll, starts each landing after the tile landed on before, and
// lands at once on the last tile left; the won-loot display grows its tiles in one after another and offers the
// answers that fit; a grid or wheel whose count differs from the chest lists' is refused at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/chest_config.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/update/update_system.h"
#include "metagame/collections/chest_opening_ui.h"
#include "metagame/collections/roulette_opening_ui.h"
#include "metagame/collections/show_loot_ui.h"
#include "test_paths.h"

namespace metagame {
namespace {

using foundation::ChestConfig;
using foundation::LootData;
using foundation::LootType;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Time in these tests passes only in steps of this length, so 0.4 s is about 24 frames, and
// moments closer together than one frame cannot be told apart.
constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kChests = 6;  // the grid's chests and the wheel's tiles

class ChestScreensTest : public testing_support::GameContentTest {
protected:
    // Subscribers, profile and update system are cleared before anything is built, so the managers
    // and screens start from a known state. The fixed seed makes each random draw repeat from run
    // to run.
    void SetUp() override {
        GameContentTest::SetUp();
        foundation::Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        engine::Random::Seed(7);
        AddManagers();
        scene = std::make_unique<engine::Scene>("Test");
        scene->ActivateRoots();
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The fire hand is deliberately not among the owned ones, so a chest holding it still has
        // something to give.
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
    }
    void TearDown() override {
        // The scene goes first, while the hub, the profile and the update system that its screens
        // use are still in place.
        scene.reset();
        foundation::Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::UpdateSystem::Reset();
        GameContentTest::TearDown();
    }

    static void AddManagers() {
        // The managers live in the persistent scene, apart from the test's own. Their object is
        // activated only once all lists and default hands are set.
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("Managers");
        object.SetActive(false);
        auto& hands = object.AddComponent<foundation::HandsManager>();
        SetField(hands, "handsList", engine::Content::Load<foundation::HandConfigList>("config/hand_config_list"));
        SetField(hands, "defaultLeftHand", engine::Content::Load<foundation::HandConfig>("config/hands/light_hand"));
        SetField(hands, "defaultRightHand", engine::Content::Load<foundation::HandConfig>("config/hands/water_hand"));
        auto& skins = object.AddComponent<foundation::SkinsManager>();
        SetField(skins, "skinConfigLists",
                 std::vector<engine::Ref<foundation::SkinConfigList>>{
                     engine::Content::Load<foundation::SkinConfigList>("config/skins/light_hand/list"),
                     engine::Content::Load<foundation::SkinConfigList>("config/skins/fire_hand/list")});
        object.SetActive(true);
    }

    static void RunFor(float seconds) {
        // Whole frames are run until the time is reached, so the run can overshoot by up to a
        // frame. Checks close to a moment have to leave that much room.
        for (float run = 0; run < seconds; run += kFrame)
            engine::Frame::Run(kFrame);
    }

    /// A chest that always gives `amount` coins.
    engine::Ref<ChestConfig> Coins(int32_t amount) {
        auto& chest = Keep<foundation::CommonChestConfig>();
        SetField(chest, "loot", std::vector<LootData>{{1, LootType::Currency, "coins", amount}});
        return &chest;
    }
    // With a single hand in it, the chest has nothing left once that hand is owned, which is how a
    // test brings about the fallback.
    engine::Ref<ChestConfig> Hand(const std::string& path) {
        auto& chest = Keep<foundation::HandChestConfig>();
        SetField(chest, "hands",
                 std::vector<engine::Ref<foundation::HandConfig>>{engine::Content::Load<foundation::HandConfig>(path)});
        return &chest;
    }
    engine::Ref<ChestConfig> Skins(const std::string& list) {
        auto& chest = Keep<foundation::SkinChestConfig>();
        SetField(chest, "skinConfigLists",
                 std::vector<engine::Ref<foundation::SkinConfigList>>{
                     engine::Content::Load<foundation::SkinConfigList>(list)});
        return &chest;
    }
    /// The same list for every offer, with a coin chest of 1 as the last resort.
    engine::Ref<foundation::ChestSystemConfig> System(const std::vector<engine::Ref<ChestConfig>>& list) {
        auto& system = Keep<foundation::ChestSystemConfig>();
        SetField(system, "firstOfferChestList", list);
        SetField(system, "everyThirdOfferChestList", list);
        SetField(system, "defaultChestList", list);
        SetField(system, "fallbackChest", Coins(1));
        return &system;
    }
    // The fixture owns each config made in code, and the references handed out merely point to it.
    // Each asset sits in its own allocation, so they stay valid when the vector grows, and they
    // outlive the scene, which is destroyed in TearDown.
    template <class T>
    T& Keep() {
        kept.push_back(std::make_unique<T>());
        return static_cast<T&>(*kept.back());
    }

    /// A game template under the canvas, its component's chest lists replaced before it is built.
    template <class T>
    T& Build(const std::string& path, const engine::Ref<foundation::ChestSystemConfig>& system) {
        // The holder is inactive while the template is built under it, so the component does not
        // wake before its chest lists are replaced. Activating it afterwards starts the screen
        // with the test's lists.
        engine::SceneObject& holder = canvas->CreateChild("Holder");
        holder.AddComponent<engine::RectTransform>();
        holder.SetActive(false);
        engine::SceneObject& object = engine::Content::LoadTemplate(path)->Instantiate(&holder);
        T& component = *object.GetComponent<T>();
        // Without a system the component keeps what its template gave it; the loot display is
        // built this way.
        if (system)
            SetField(component, "chestSystemConfig", system);
        holder.SetActive(true);
        return component;
    }

    // Looks for the button on the component's own object, so it serves for a chest item as well as
    // for a button passed in itself.
    static void Tap(const engine::Component& component) { component.Owner().GetComponent<engine::Button>()->Click(); }

    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* canvas = nullptr;
    std::vector<std::unique_ptr<engine::Asset>> kept;
};

// The grid --------------------------------------------------------------------------------------------------------

class ChestGridTest : public ChestScreensTest {
protected:
    // The grid is reset before a list is chosen, so the chests are dealt onto closed items. The
    // list must hold as many chests as the grid has items.
    ChestOpeningUI& Grid(const std::vector<engine::Ref<ChestConfig>>& list) {
        ChestOpeningUI& grid = Build<ChestOpeningUI>("meta/chest_grid", System(list));
        grid.ResetToInitialState();
        grid.ChooseChestList(1);
        return grid;
    }
    ChestItem& Item(ChestOpeningUI& grid, size_t index) { return *grid.Items().at(index); }
    // Asks for the object's own switch and ignores its parents, so a face reads as shown even
    // while the screen around it is off.
    static bool Shows(const ChestItem& item, const char* path) { return item.Owner().Find(path)->IsActiveSelf(); }
};

TEST_F(ChestGridTest, ChestsOpenInListOrderWhicheverIsTappedCreditingEachAtOnceForAKey) {
    // Four of these are opened, by tapping items 2, 0, 5 and 4: 50 coins, 120 coins, the fire hand
    // and a skin. The chests with 1 and 2 coins stay closed, so their amounts must not appear in
    // any sum.
    ChestOpeningUI& grid = Grid({Coins(50), Coins(120), Hand("config/hands/fire_hand"),
                                 Skins("config/skins/light_hand/list"), Coins(1), Coins(2)});
    PlayerProfile::SetKeys(5);
    PlayerProfile::SetSoftCurrency(1000);
    int refreshes = 0;
    foundation::Hub::ForceRefreshKeys.Subscribe(nullptr, [&] { ++refreshes; });

    // The third chest tapped first opens the list's first chest.
    Tap(Item(grid, 2));
    EXPECT_EQ(PlayerProfile::Keys(), 4);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1050) << "credited before the flip";
    // The profile is credited within the tap, but the item still shows its closed face, so the
    // loot is the player's even if the screen goes away during the flip.
    EXPECT_FALSE(Shows(Item(grid, 2), "Opened")) << "the flip shows the loot half-way";
    RunFor(0.4f);
    EXPECT_TRUE(Shows(Item(grid, 2), "Opened/Coins"));
    EXPECT_EQ(Item(grid, 2).Owner().Find("Opened/Coins/Amount")->GetComponent<engine::Text>()->GetText(), "50");
    // The flip changes the item's scale, so a width of exactly 1 shows that it has run to its end.
    EXPECT_FLOAT_EQ(Item(grid, 2).Owner().LocalScale().x, 1);

    Tap(Item(grid, 2));
    EXPECT_EQ(PlayerProfile::Keys(), 4) << "an open chest takes no second key";
    Tap(Item(grid, 0));
    // The two coin chests make 50 + 120 = 170, added to the 1000 from the start. The second tap on
    // the open item added nothing.
    EXPECT_EQ(grid.CollectedSoftCurrency(), 170);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1170);

    // Counting the unlocked skins instead of naming one lets the check hold whichever skin of the
    // list the chest gives.
    const auto unlockedLightSkins = [] {
        int count = 0;
        for (const char* skin : {"LightHand_Default", "LightHand_Gold", "LightHand_Candy", "LightHand_Royal"})
            count += foundation::SkinsManager::SkinIsUnlocked(skin) ? 1 : 0;
        return count;
    };
    // Taken just before the taps, because some skins of the list may be unlocked from the start.
    const int skinsBefore = unlockedLightSkins();
    Tap(Item(grid, 5));
    EXPECT_TRUE(foundation::HandsManager::IsUnlockedHand("FireHand"));
    Tap(Item(grid, 4));
    EXPECT_EQ(unlockedLightSkins(), skinsBefore + 1) << "a light skin was unlocked";
    RunFor(0.4f);
    EXPECT_TRUE(Shows(Item(grid, 5), "Opened/Hand"));
    EXPECT_FALSE(Shows(Item(grid, 5), "Opened/Coins"));
    EXPECT_TRUE(Shows(Item(grid, 4), "Opened/Skin"));
    // Five keys less four opened chests. The tap on the chest that was already open is not among
    // them.
    EXPECT_EQ(PlayerProfile::Keys(), 1);
    EXPECT_EQ(grid.CollectedSoftCurrency(), 170) << "only coins count";
    // Two of the six chests are still closed.
    EXPECT_TRUE(grid.HasChests());

    grid.ResetToInitialState();
    EXPECT_EQ(grid.CollectedSoftCurrency(), 0);
    // All six items are checked, since the reset has to close the four opened ones and leave the
    // other two as they were.
    for (size_t i = 0; i < kChests; ++i) {
        EXPECT_TRUE(Shows(Item(grid, i), "Closed")) << i;
        EXPECT_FALSE(Item(grid, i).IsOpened()) << i;
    }
}

TEST_F(ChestGridTest, WithoutAKeyOrWithACountBelowZeroATapOpensNothing) {
    struct Case {
        int32_t keys;
        int32_t opened;  // of two taps
    };
    // With one key the first tap opens and the second finds none left. With -2 the count must stay
    // -2: a check for zero alone would let that tap through and take it to -3.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.keys);
        // A new grid is built for each case, so an item opened with the single key cannot affect
        // the cases after it.
        ChestOpeningUI& grid = Grid(std::vector<engine::Ref<ChestConfig>>(kChests, Coins(10)));
        PlayerProfile::SetKeys(c.keys);
        PlayerProfile::SetSoftCurrency(0);
        Tap(Item(grid, 0));
        Tap(Item(grid, 1));
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 10 * c.opened);
        EXPECT_EQ(PlayerProfile::Keys(), c.keys - c.opened);
        EXPECT_EQ(Item(grid, 1).IsOpened(), false) << "the second chest stays closed and tappable";
    }
}

TEST_F(ChestGridTest, EveryChestOpenedLeavesNoneAndAChestWithNothingLeftFallsBack) {
    // Every hand of the hand chest is owned: its key gives the last resort's coin.
    PlayerProfile::UnlockedHandIds().insert("FireHand");
    // The hand chest comes first in the list, so the first tap is the one that falls back.
    ChestOpeningUI& grid = Grid({Hand("config/hands/fire_hand"), Coins(5), Coins(5), Coins(5), Coins(5), Coins(5)});
    PlayerProfile::SetKeys(10);
    for (size_t i = 0; i < kChests; ++i)
        Tap(Item(grid, i));
    EXPECT_FALSE(grid.HasChests());
    // One coin from the last resort and five chests of 5 make 26.
    EXPECT_EQ(grid.CollectedSoftCurrency(), 26);
    // Six keys were spent, so the chest that fell back cost a key like the others.
    EXPECT_EQ(PlayerProfile::Keys(), 4);
}

// The roulette ----------------------------------------------------------------------------------------------------

class RouletteTest : public ChestScreensTest {
protected:
    // The blank loops are set after the wheel is built and before it is initialized. The listener
    // is added before any roll, so each roll leaves one entry in rolls, an empty one if nothing
    // was won.
    RouletteOpeningUI& Wheel(int32_t blankLoops = RouletteOpeningUI::kDefaultBlankLoops) {
        std::vector<engine::Ref<ChestConfig>> list;
        // The amounts run from 100 to 600 in list order, so an amount alone tells which chest a
        // tile holds.
        for (int32_t amount = 1; amount <= static_cast<int32_t>(kChests); ++amount)
            list.push_back(Coins(amount * 100));
        RouletteOpeningUI& wheel = Build<RouletteOpeningUI>("meta/roulette_wheel", System(list));
        SetField(wheel, "blankLoops", blankLoops);
        wheel.Initialize();
        wheel.RollEnd().Subscribe(nullptr, [this](const std::vector<LootData>& loot) { rolls.push_back(loot); });
        wheel.ChooseChestList(1);
        wheel.Show();
        return wheel;
    }
    engine::Button& RollButton(RouletteOpeningUI& wheel) {
        return *wheel.Owner().Find("Roll")->GetComponent<engine::Button>();
    }
    /// Presses roll and runs until the roll ends, noting the first tile lit, the steps of the light (each lights a
    /// tile) and the landings' times in seconds.
    void Roll(RouletteOpeningUI& wheel) {
        firstLit = nullptr;
        steps = 0;
        landedAfter.clear();
        const size_t before = rolls.size();
        // The states are noted before the press, so tiles selected by earlier rolls are not taken
        // for new landings.
        std::vector<LootItemState> states;
        for (const auto& item : wheel.Items())
            states.push_back(item->State());
        RollButton(wheel).Click();
        // The limit of 30 s of game time ends the loop if the roll never does. Each pass looks at
        // the tiles before running a frame, so whatever the press itself changed is noted at time
        // 0.
        for (float time = 0; rolls.size() == before && time < 30; time += kFrame) {
            for (size_t i = 0; i < wheel.Items().size(); ++i) {
                const LootItemState now = wheel.Items()[i]->State();
                // Only the change into the lit state counts, so a tile that stays lit over several
                // frames is one step.
                if (now == LootItemState::Highlighted && states[i] != LootItemState::Highlighted) {
                    ++steps;
                    if (!firstLit)
                        firstLit = wheel.Items()[i].TryGet();
                }
                if (now == LootItemState::Selected && states[i] != LootItemState::Selected)
                    landedAfter.push_back(time);
                // The state is remembered on every pass, so a tile that goes dark and is lit again
                // on a later turn counts as another step.
                states[i] = now;
            }
            engine::Frame::Run(kFrame);
        }
        // A fatal check needs a function returning void, which is why the results are left in the
        // fixture's fields instead of being returned.
        ASSERT_GT(rolls.size(), before) << "the roll never ended";
    }
    static size_t WheelIndex(const RouletteOpeningUI& wheel, const LootItem* item) {
        for (size_t i = 0; i < wheel.Items().size(); ++i) {
            if (wheel.Items()[i].TryGet() == item)
                return i;
        }
        // The number of tiles means not found; it can never equal a real index.
        return wheel.Items().size();
    }

    std::vector<std::vector<LootData>> rolls;
    LootItem* firstLit = nullptr;
    int steps = 0;
    std::vector<float> landedAfter;
};

TEST_F(RouletteTest, EachRollLandsOnUpToThreePreDrawnTilesInQueueOrderAKeyEach) {
    RouletteOpeningUI& wheel = Wheel();
    // Each chest was drawn onto a tile of its own when the wheel was laid.
    ASSERT_EQ(wheel.OpeningQueue().size(), kChests);
    // The queue keeps the order of the list, 100, 200 and so on, while the tile that holds each
    // chest may lie anywhere on the wheel.
    for (size_t i = 0; i < kChests; ++i)
        EXPECT_EQ(wheel.OpeningQueue()[i]->Loot().Amount, 100 * static_cast<int32_t>(i + 1));
    PlayerProfile::SetKeys(5);
    PlayerProfile::SetSoftCurrency(0);

    Roll(wheel);
    // Five keys allow more, but a roll stops at three tiles: 100 + 200 + 300 = 600 coins, and two
    // keys are left.
    ASSERT_EQ(rolls.back().size(), 3u);
    EXPECT_EQ(rolls.back()[0].Amount, 100);
    EXPECT_EQ(rolls.back()[2].Amount, 300);
    EXPECT_EQ(PlayerProfile::Keys(), 2);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 600);
    EXPECT_FALSE(RollButton(wheel).Owner().IsActiveSelf()) << "the button goes while the wheel turns";

    // The button was hidden by the roll, so the wheel has to be shown again before the next press.
    wheel.Show();
    Roll(wheel);
    ASSERT_EQ(rolls.back().size(), 2u) << "two keys, two chests";
    EXPECT_EQ(PlayerProfile::Keys(), 0);
    // Three and two landings leave the sixth chest, which the loop below therefore leaves out.
    EXPECT_TRUE(wheel.HasChests());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(wheel.OpeningQueue()[i]->State(), LootItemState::Selected) << "landed tiles stay selected";

    // Laid afresh for the next offer: every tile back at rest and the queue from its start.
    wheel.ChooseChestList(2);
    EXPECT_EQ(wheel.AvailableItems().size(), kChests);
    for (const auto& item : wheel.Items())
        EXPECT_EQ(item->State(), LootItemState::Default);
}

TEST_F(RouletteTest, ALandingStartsAfterTheTileLandedOnBeforeAndTheLastTileLeftLandsAtOnce) {
    RouletteOpeningUI& wheel = Wheel();
    // A single key keeps each roll to one landing, so the tile landed on before is known exactly.
    PlayerProfile::SetKeys(1);
    Roll(wheel);
    // The first light of the next roll is the next tile round the wheel, wrapping past its end.
    for (int32_t roll = 0; roll < 4; ++roll) {
        // The queue entry at this index is the tile of the roll just before: the first roll, made
        // above the loop, landed on entry 0.
        const size_t last = WheelIndex(wheel, wheel.OpeningQueue()[static_cast<size_t>(roll)].TryGet());
        size_t expected = (last + 1) % kChests;
        // Tiles already landed on are passed over: after tile 5 the search goes to 0, and on to 1
        // if 0 is taken. At most four tiles are selected at this point, so a free one is always
        // found.
        while (wheel.Items()[expected]->State() == LootItemState::Selected)
            expected = (expected + 1) % kChests;
        PlayerProfile::SetKeys(1);
        wheel.Show();
        Roll(wheel);
        // The rolls are counted from 1 in the message, and the first was made before the loop,
        // hence the 2.
        EXPECT_EQ(WheelIndex(wheel, firstLit), expected) << "roll " << roll + 2 << " after tile " << last;
    }

    // One tile left: no light runs, and the roll ends after its pause alone.
    PlayerProfile::SetKeys(3);
    wheel.Show();
    Roll(wheel);
    EXPECT_EQ(firstLit, nullptr);
    ASSERT_EQ(landedAfter.size(), 1u);
    // With no light to wait for, the landing has to show by the second look at the tiles, at one
    // frame's time.
    EXPECT_LT(landedAfter[0], 2 * kFrame);
    EXPECT_EQ(PlayerProfile::Keys(), 2);
    EXPECT_FALSE(wheel.HasChests());
}

TEST_F(RouletteTest, EachBlankLoopAddsAFullTurnBeforeTheLanding) {
    for (const int32_t loops : {0, 1, 2, 3}) {
        SCOPED_TRACE(loops);
        // Each case lays a wheel of its own, so all six tiles are free and the light starts from
        // the first tile.
        RouletteOpeningUI& wheel = Wheel(loops);
        PlayerProfile::SetKeys(1);
        Roll(wheel);
        ASSERT_EQ(landedAfter.size(), 1u);
        // The first turn from the first tile, a full turn for each blank loop past the first, then the landing
        // turn up to the target, which it lands on without a step.
        const int target = static_cast<int>(WheelIndex(wheel, wheel.OpeningQueue()[0].TryGet()));
        // Zero and one blank loop both give a single turn, as the maximum keeps the count from
        // falling below one. For a target at index 4 the steps are 6 + 4 = 10 for those two, 16
        // for two loops and 22 for three.
        const int turns = 1 + std::max(loops - 1, 0);
        EXPECT_EQ(steps, turns * static_cast<int>(kChests) + target);
        wheel.Hide();
    }
}

TEST_F(RouletteTest, ARollWithoutKeysOpensNothingAndAnnouncesNoLoot) {
    RouletteOpeningUI& wheel = Wheel();
    // The count below zero is tried as well as zero, and neither may change.
    for (const int32_t keys : {0, -1}) {
        PlayerProfile::SetKeys(keys);
        wheel.Show();
        Roll(wheel);
        // The roll must still announce its end, or the helper above would fail; what it announces
        // is an empty list, not the loot of an earlier roll.
        EXPECT_TRUE(rolls.back().empty()) << keys;
        EXPECT_EQ(PlayerProfile::Keys(), keys);
    }
}

// The won loot ----------------------------------------------------------------------------------------------------

class ShowLootTest : public ChestScreensTest {
protected:
    /// The game's display, paying `keysReward` keys for its reward when given.
    ShowLootUI& Display(int32_t keysReward = 0) {
        ShowLootUI& display = Build<ShowLootUI>("meta/show_loot", nullptr);
        // The reward has to be set before the display is initialized, so that the button's label
        // shows this number. Zero keeps the template's own.
        if (keysReward > 0)
            SetField(display, "keysReward", keysReward);
        display.Initialize();
        display.GetMore().Subscribe(nullptr, [this] { ++getMore; });
        display.Continue().Subscribe(nullptr, [this] { ++continues; });
        // The display starts closed, so a test that finds it open knows that showing loot opened
        // it.
        display.Hide();
        return display;
    }
    static bool Shown(const ShowLootUI& display, const char* path) {
        return display.Owner().Find(path)->IsActiveSelf();
    }
    // The reward button is asked through its placement, which keeps its own record of being shown,
    // where the plain answers are read from their objects.
    static bool RewardShown(const ShowLootUI& display) {
        return display.Owner().Find("GetKeys")->GetComponent<screens::RewardPlacement>()->IsShown();
    }

    int getMore = 0;
    int continues = 0;
};

TEST_F(ShowLootTest, TheWonTilesGrowInOneAfterAnotherAndTheRestStayHidden) {
    ShowLootUI& display = Display();
    PlayerProfile::SetKeys(2);
    display.Show({});
    EXPECT_FALSE(display.Owner().IsActiveSelf()) << "no loot opens nothing";

    display.Show({{0, LootType::Currency, "coins", 300}, {0, LootType::Hand, "FireHand", 0}});
    ASSERT_TRUE(display.Owner().IsActiveSelf());
    const std::vector<engine::Ref<LootItem>>& tiles = display.Items();
    EXPECT_TRUE(tiles[0]->Owner().IsActiveSelf());
    EXPECT_TRUE(tiles[1]->Owner().IsActiveSelf());
    EXPECT_FALSE(tiles[2]->Owner().IsActiveSelf());
    EXPECT_EQ(tiles[1]->Owner().Find("Hand/Name")->GetComponent<engine::Text>()->GetText(), "Blaze");
    EXPECT_EQ(tiles[0]->Owner().Find("Coins/Amount")->GetComponent<engine::Text>()->GetText(), "300");
    // The clock of the checks runs 0.33, 0.38, 0.80 and 1.10 s, give or take a frame. The first
    // lies just before the second tile's start at 0.35 and the next just after it, so a changed
    // interval needs new times here.
    RunFor(0.33f);
    EXPECT_GT(tiles[0]->Owner().LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(tiles[1]->Owner().LocalScale().x, 0) << "the second waits its interval of 0.35 s";
    RunFor(0.05f);
    EXPECT_GT(tiles[1]->Owner().LocalScale().x, 0) << "and grows in once it is over";
    RunFor(0.42f);
    // At about 0.80 s the first tile has its full size while the second, 0.35 s behind, is still
    // under way, so its growth is only checked to have begun.
    EXPECT_FLOAT_EQ(tiles[0]->Owner().LocalScale().x, 1);
    EXPECT_GT(tiles[1]->Owner().LocalScale().x, 0.1f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(tiles[1]->Owner().LocalScale().x, 1);
}

TEST_F(ShowLootTest, TheAnswersFollowTheKeysLeftAndTheChestsLeft) {
    ShowLootUI& display = Display();
    struct Case {
        int32_t keys;
        bool getKeys;
    };
    // A count below zero has to offer keys just as zero does. Asking for more chests and getting
    // keys exclude each other, while declining is possible in every case.
    for (const Case c : {Case{2, false}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.keys);
        PlayerProfile::SetKeys(c.keys);
        display.Show({{0, LootType::Currency, "coins", 100}});
        EXPECT_EQ(RewardShown(display), c.getKeys);
        EXPECT_EQ(Shown(display, "GetMore"), !c.getKeys);
        EXPECT_TRUE(Shown(display, "NoThanks"));
        EXPECT_FALSE(Shown(display, "Continue"));
    }
    // Replaces the whole set of answers, whatever the key count was, by the single one to go on.
    display.SetContinueState();
    EXPECT_FALSE(RewardShown(display));
    EXPECT_FALSE(Shown(display, "GetMore"));
    EXPECT_FALSE(Shown(display, "NoThanks"));
    EXPECT_TRUE(Shown(display, "Continue"));
    Tap(*display.Owner().Find("Continue")->GetComponent<engine::Button>());
    EXPECT_EQ(continues, 1);

    // Out of keys, a Vovodo buys three and goes straight back to the wheel.
    PlayerProfile::SetKeys(0);
    PlayerProfile::SetZuvadar(1);
    display.Show({{0, LootType::Currency, "coins", 100}});
    engine::Frame::Run(kFrame);
    Tap(*display.Owner().Find("GetKeys/Vovodo")->GetComponent<engine::Button>());
    // The three bought keys are added to none, and the purchase raises the same signal as asking
    // for more, so the player need not press again.
    EXPECT_EQ(PlayerProfile::Keys(), 3);
    EXPECT_EQ(getMore, 1);
}

TEST_F(ShowLootTest, TheRewardButtonShowsTheKeysItPaysAndPaysThemEvenAfterTheDisplayClosed) {
    ShowLootUI& display = Display(5);
    EXPECT_EQ(display.Owner().Find("GetKeys/Ad/Face/Label")->GetComponent<engine::Text>()->GetText(), "5");
    int refreshes = 0;
    foundation::Hub::ForceRefreshKeys.Subscribe(nullptr, [&refreshes] { ++refreshes; });

    // A video watched to the end whose reward lands once the player has left the display.
    PlayerProfile::SetKeys(0);
    display.Show({{0, LootType::Currency, "coins", 100}});
    display.Hide();
    // The reward event is published directly, standing for a video that ended after the display
    // had closed. The placement can still be reached, since hiding does not destroy it.
    display.Owner().Find("GetKeys")->GetComponent<screens::RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_EQ(PlayerProfile::Keys(), 5);
    // The refresh has to come even with the display closed, because the key count may be on view
    // elsewhere.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(getMore, 0) << "a closed display does not bring the wheel back";
}

// Loading ---------------------------------------------------------------------------------------------------------

TEST_F(ChestScreensTest, AGridOrWheelWhoseCountDiffersFromTheChestListsIsRefusedAtLoad) {
    // The game's content seen through links, with a grid and a wheel that each hold one chest fewer than the lists.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "chest_screens_shorter";
    // Clears what an interrupted run may have left. Removing the tree deletes the links themselves
    // and does not follow them into the game's content.
    fs::remove_all(root);
    fs::create_directories(root / "templates" / "shorter");
    // Every entry but the templates is linked as a whole. The templates folder is a real one with
    // links inside, so the two extra templates can be added without writing into the game's own
    // folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(SCRAPSTORM_CONTENT_DIR)) {
        if (entry.path().filename() != "templates")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SCRAPSTORM_CONTENT_DIR) / "templates"))
        fs::create_symlink(entry.path(), root / "templates" / entry.path().filename());
    struct Case {
        const char* name;
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"grid",
         R"({"extends": "meta/chest_grid", "components": [{"type": "ChestOpeningUI",
             "items": ["Chest1", "Chest2", "Chest3", "Chest4", "Chest5"]}]})",
         "exactly one chest for each of the grid's items"},
        {"wheel",
         R"({"extends": "meta/roulette_wheel", "components": [{"type": "RouletteOpeningUI",
             "items": ["Ring/Tile1", "Ring/Tile2", "Ring/Tile3", "Ring/Tile4", "Ring/Tile5"]}]})",
         "exactly one chest for each of the wheel's tiles"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the content is read.
    for (const Case& c : cases)
        std::ofstream(root / "templates" / "shorter" / (std::string(c.name) + ".json")) << c.json;
    engine::Content::SetRoot(root.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading and building both stand inside the try, so the refusal may come from either.
        // Reaching the next statement means that the faulty template was accepted.
        try {
            engine::Content::LoadTemplate(std::string("shorter/") + c.name)->Instantiate(canvas);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            // Part of the message is compared as well, since a misspelled path or a broken file
            // would throw the same type of error for another reason.
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // The root goes back to the game's content before the folder is deleted, so it never points at
    // a missing one and later tests load from the usual place.
    engine::Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    fs::remove_all(root);
}

}  // namespace
}  // namespace metagame
