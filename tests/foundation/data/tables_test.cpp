// Data tables: element identity, damage tables, lookups by id, the enemy and prop pickers, recipes and chests.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <unordered_set>

#include "engine/content/content.h"
#include "engine/core/random.h"
#include "foundation/data/chest_config.h"
#include "foundation/data/craft_config.h"
#include "foundation/data/damage.h"
#include "foundation/data/level_tables.h"
#include "foundation/data/table_builders.h"
#include "foundation/profile/player_profile.h"

namespace foundation {
namespace {

using engine::Ref;
using engine::Template;
using testing::SetField;

// Shared base of the table tests. The player profile is static state that outlives a test, so it
// is reset on both sides of each one, while _tables is a member and starts empty with each new
// fixture object.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerProfile::Reset();
        // A fixed seed makes the draws repeatable, so the checks with tolerances below give the
        // same answer on each run.
        engine::Random::Seed(7);
    }
    void TearDown() override { PlayerProfile::Reset(); }

    // The template is left unfilled: the pickers are checked only on which template they return,
    // so its identity is enough.
    Ref<Template> MakeTemplate() { return Ref<Template>(&_tables.Keep<Template>()); }

    testing::TableBuilder _tables;
};

TEST_F(TablesTest, ElementsAreTheSameWhenTheirIdsAre) {
    // Two separate symbol objects with one id stand for an element referenced through two assets.
    // Comparing addresses would call them different.
    auto fire = Symbol::Make("fire");
    auto otherFire = Symbol::Make("fire");
    auto ice = Symbol::Make("ice");
    Ref<Symbol> a(fire.get()), b(otherFire.get()), c(ice.get()), none;

    EXPECT_TRUE(SameElement(a, b));
    EXPECT_TRUE(*fire == *otherFire);
    EXPECT_FALSE(SameElement(a, c));
    EXPECT_FALSE(SameElement(a, none));
    EXPECT_FALSE(fire->Equals(nullptr));
    EXPECT_TRUE(SameElement(none, none));

    // The hash has to agree with the equality: a and b are different objects but must land in the
    // same bucket. Three references go in and two remain, one for fire and one for ice.
    std::unordered_set<Ref<Symbol>, SymbolHash, SymbolEqual> elements{a, b, c};
    EXPECT_EQ(elements.size(), 2u);
}

TEST_F(TablesTest, DamageSettingsTakeTheFirstEntryForAnElementElseTheDefault) {
    auto fire = Symbol::Make("fire");
    auto sameFire = Symbol::Make("fire");
    auto ice = Symbol::Make("ice");
    DamageSettings fresh;
    EXPECT_FLOAT_EQ(fresh.GetMultiplier(Ref<Symbol>(fire.get())), 1.0f);

    DamageSettings settings;
    settings.DefaultMultiplier = 0.5f;
    // Fire is listed twice through different assets, with 2 and then 3, so a search that let the
    // last entry win would return 3. The third entry has an empty element and must match only a
    // hit that has none, not act as a catch-all for ice.
    settings.DamageMultipliers = {{Ref<Symbol>(fire.get()), 2.0f}, {Ref<Symbol>(sameFire.get()), 3.0f}, {{}, 4.0f}};
    struct Case {
        const char* what;
        Ref<Symbol> element;
        float expected;
    } cases[] = {
        {"first of two entries for fire, found through another fire asset", Ref<Symbol>(sameFire.get()), 2.0f},
        {"an element without an entry", Ref<Symbol>(ice.get()), 0.5f},
        {"a hit without an element matches the entry without one", {}, 4.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(settings.GetMultiplier(c.element), c.expected) << c.what;
}

TEST_F(TablesTest, HandLookupTakesTheEarlierOfTwoWithOneIdAndNothingForUnknownIds) {
    Ref<HandConfig> first = _tables.Hand("Twin");
    Ref<HandConfig> second = _tables.Hand("Twin");
    // An unrelated hand stands first, so a lookup that simply returned the head of the list would
    // fail. Of the two twins, the one at index 1 has to win over the one at index 2.
    Ref<HandConfigList> list = _tables.HandList({_tables.Hand("Other"), first, second});
    EXPECT_EQ(list->GetConfigById("Twin"), first);
    EXPECT_FALSE(list->GetConfigById("Missing"));
    EXPECT_FALSE(list->GetConfigById(""));
}

TEST_F(TablesTest, ConfigurationsBuiltWithoutContentKeepTheirKindsDefaults) {
    // No field is set here, so the getters show what construction alone leaves in place. The
    // puppet push force is checked on two kinds, 1500 for a beam and 0 for an area hand, because
    // the default depends on the class.
    BeamHandConfig beam;
    EXPECT_FLOAT_EQ(beam.PushForce(), 25);
    EXPECT_FLOAT_EQ(beam.PuppetPushForce(), 1500);
    EXPECT_FLOAT_EQ(beam.HealthToCrumble(), 0.2f);
    EXPECT_FLOAT_EQ(beam.PetHealPower(), 50);
    EXPECT_FLOAT_EQ(AreaHandConfig().PuppetPushForce(), 0);
    LevelData level;
    EXPECT_EQ(level.CompletionReward(), 50);
    EXPECT_EQ(level.WorldLevelNumber(), 1);
}

class EnemyTableTest : public TablesTest {
protected:
    // Each entry ties one hand to one template. A template may appear in several entries, which
    // ties it to several hands.
    Ref<DynamicEnemyConfig> Table(const std::vector<DynamicEnemyData>& enemies) {
        DynamicEnemyConfig& table = _tables.Keep<DynamicEnemyConfig>();
        SetField(table, "enemies", enemies);
        return Ref<DynamicEnemyConfig>(&table);
    }
    /// How often each template comes back over many picks.
    template <class Pick>
    std::map<Template*, int> Count(Pick pick) {
        // Keys appear only for templates that were really drawn, so count() == 0 proves a template
        // never came. Reading with [] inserts a zero for a missing key, so absence has to be
        // checked with count().
        std::map<Template*, int> counts;
        for (int i = 0; i < kPicks; ++i)
            ++counts[pick().TryGet()];
        return counts;
    }
    static constexpr int kPicks = 400;

    // These initialisers run after the base class has built _tables but before SetUp seeds the
    // generator and resets the profile. They must therefore not draw random numbers or depend on
    // profile data.
    Ref<HandConfig> _fire = _tables.Hand("Fire");
    Ref<HandConfig> _ice = _tables.Hand("Ice");
    Ref<HandConfig> _air = _tables.Hand("Air");
    Ref<Template> _forFire = MakeTemplate();
    Ref<Template> _forIce = MakeTemplate();
    Ref<Template> _forAir = MakeTemplate();
};

TEST_F(EnemyTableTest, OneHandWornTwiceNeverGetsItsOwnEnemyWhileAnotherExists) {
    Ref<DynamicEnemyConfig> table = Table({{_fire, _forFire}, {_ice, _forIce}, {_air, _forAir}});
    // Both slots name Fire, which rules out its enemy and leaves Ice and Air as candidates. Each
    // of them must turn up at least once in the 400 picks.
    auto counts = Count([&] { return table->GetCompatibleEnemy("Fire", "Fire"); });
    EXPECT_EQ(counts.count(_forFire.TryGet()), 0u);
    EXPECT_GT(counts[_forIce.TryGet()], 0);
    EXPECT_GT(counts[_forAir.TryGet()], 0);
}

TEST_F(EnemyTableTest, WithOnlyEnemiesForTheExcludedHandOneOfThemStillComes) {
    // Excluding Fire empties the candidates of this one-entry table. The picker must then ignore
    // the exclusion and return the entry, not an empty reference.
    Ref<DynamicEnemyConfig> table = Table({{_fire, _forFire}});
    EXPECT_EQ(table->GetRandomEnemyExcluding("Fire"), _forFire);
    EXPECT_EQ(table->GetCompatibleEnemy("Fire", "Fire"), _forFire);
}

TEST_F(EnemyTableTest, TwoHandsWithEnemiesOfTheirOwnGetBothAboutEquallyOften) {
    Ref<DynamicEnemyConfig> table = Table({{_fire, _forFire}, {_ice, _forIce}, {_air, _forAir}});
    auto counts = Count([&] { return table->GetCompatibleEnemy("Fire", "Ice"); });
    EXPECT_EQ(counts.count(_forAir.TryGet()), 0u);
    // With 400 picks the expected share is 200 and the tolerance 50, so from 150 to 250 passes. A
    // picker that favoured one hand clearly would fall outside.
    EXPECT_NEAR(counts[_forFire.TryGet()], kPicks / 2, kPicks / 8);
    EXPECT_NEAR(counts[_forIce.TryGet()], kPicks / 2, kPicks / 8);
}

TEST_F(EnemyTableTest, CompatibilityCountsEveryHandATemplateIsTiedTo) {
    Ref<Template> shared = MakeTemplate();
    // The shared template sits in two entries, Fire and Ice. A check that stopped at its first
    // entry would see only Fire and wrongly accept it for the pair Fire and Ice.
    Ref<DynamicEnemyConfig> table = Table({{_fire, shared}, {_ice, shared}, {_air, _forAir}});
    struct Case {
        const char* what;
        Ref<Template> enemy;
        const char* left;
        const char* right;
        bool expected;
    } cases[] = {
        {"meant for both selected hands", shared, "Fire", "Ice", false},
        {"meant for one of them", shared, "Fire", "Air", true},
        {"meant for neither while the table has enemies for them", _forAir, "Fire", "Ice", false},
        {"meant for neither and the table has none for them", _forAir, "Water", "Stone", true},
        {"one hand twice, enemy meant for it", shared, "Ice", "Ice", false},
        {"one hand twice, enemy meant for another", _forAir, "Ice", "Ice", true},
        {"no template", {}, "Fire", "Air", false},
    };
    // The two cases with _forAir show that the table's content matters: for Fire and Ice it is
    // refused because those hands have enemies of their own, while for Water and Stone no entry
    // exists and it is accepted.
    for (const Case& c : cases)
        EXPECT_EQ(table->IsCompatibleWith(c.enemy, c.left, c.right), c.expected) << c.what;
}

TEST_F(EnemyTableTest, WithoutPropsForTheHandsThePropIsDrawnFromAll) {
    InteractablesConfig& props = _tables.Keep<InteractablesConfig>();
    // The second prop lists two hands, and Air is the latter of them, so the search has to look
    // through a prop's whole hand list. Stone matches nothing, which leaves the second prop as the
    // only candidate for Air and Stone.
    SetField(props, "interactables", std::vector<InteractableData>{{_forFire, {_fire}}, {_forIce, {_ice, _air}}});
    auto forAir = Count([&] { return props.GetInteractablePrefabFor("Air", "Stone"); });
    EXPECT_EQ(forAir.count(_forFire.TryGet()), 0u);
    // Neither hand is listed by any prop, so the draw widens to the whole table and both props
    // have to appear.
    auto forNone = Count([&] { return props.GetInteractablePrefabFor("Water", "Stone"); });
    EXPECT_GT(forNone[_forFire.TryGet()], 0);
    EXPECT_GT(forNone[_forIce.TryGet()], 0);
}

TEST_F(TablesTest, RecipesTakeTheirHandsInEitherOrderAndReportAMissingOne) {
    HandsCraftConfig& craft = _tables.Keep<HandsCraftConfig>();
    Ref<HandConfig> steam = _tables.Hand("Steam", true);
    SetField(craft, "recipes", std::vector<HandCraftRecipe>{{_tables.Hand("Fire"), _tables.Hand("Water"), steam}});
    EXPECT_TRUE(craft.AllRecipes()[0].CombinationEqual("Fire", "Water"));
    EXPECT_TRUE(craft.AllRecipes()[0].CombinationEqual("Water", "Fire"));
    EXPECT_EQ(craft.GetResultOf("Water", "Fire"), steam);
    // A try block is used where EXPECT_THROW would not do, because the message is checked as well
    // as the type. ADD_FAILURE marks the test failed if the call returns normally.
    try {
        craft.GetResultOf("Fire", "Fire");
        ADD_FAILURE() << "a pair without a recipe gave a result";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No craft recipe was found!");
    }

    // The profile is still empty, so neither ingredient is unlocked and the recipe does not count
    // as available.
    EXPECT_FALSE(craft.HasLockedAvailableCombination());
    PlayerProfile::UnlockedHandIds() = {"Fire", "Water"};
    EXPECT_TRUE(craft.HasLockedAvailableCombination());
    // Recording Steam as merged is what flips both answers. It is not added to the unlocked ids,
    // so the merged set is what the recipe is judged by here.
    PlayerProfile::MergedHandsIds().insert("Steam");
    EXPECT_FALSE(craft.HasLockedAvailableCombination());
    EXPECT_TRUE(craft.HasUnlockedCombination());
}

TEST_F(TablesTest, AMissingUpgradeStepIsARecordOfZeros) {
    PetUpgradesConfig& upgrades = _tables.Keep<PetUpgradesConfig>();
    // The only entry has level 2 but sits at index 0. Finding it with 2 shows that the lookup
    // compares levels and does not index the list.
    SetField(upgrades, "attackUpgrades", std::vector<StatUpgradeData>{{2, 15, 100, 0.5f}});
    EXPECT_FLOAT_EQ(upgrades.GetAttackUpgradeData(2).Value, 15);
    StatUpgradeData missing = upgrades.GetAttackUpgradeData(3);
    EXPECT_EQ(missing.Level, 0);
    EXPECT_EQ(missing.Cost, 0);
    EXPECT_FLOAT_EQ(missing.Value, 0);
    // Only the attack list was filled. Level 2 exists there but must not leak into the health
    // lookup, which has no entries and returns the zero record.
    EXPECT_EQ(upgrades.GetHealthUpgradeData(2).Level, 0);
}

class ChestTest : public TablesTest {
protected:
    // Returned by reference so that a test can open the chest directly or wrap its address in a
    // Ref for a system's lists. _tables owns it until the test ends.
    CommonChestConfig& Coins(std::vector<LootData> loot) {
        CommonChestConfig& chest = _tables.Keep<CommonChestConfig>();
        SetField(chest, "loot", loot);
        return chest;
    }
    HandChestConfig& Hands(std::vector<Ref<HandConfig>> hands) {
        HandChestConfig& chest = _tables.Keep<HandChestConfig>();
        SetField(chest, "hands", hands);
        return chest;
    }
};

TEST_F(ChestTest, ACommonChestDrawsByWeight) {
    // The first number is the weight, so the large prize should come in 3 of 4 draws, which is
    // 0.75. The amounts only tell which entry was drawn.
    CommonChestConfig& chest = Coins({{1, LootType::Currency, "coins", 100}, {3, LootType::Currency, "coins", 300}});
    constexpr int kDraws = 4000;
    int large = 0;
    for (int i = 0; i < kDraws; ++i)
        large += chest.Open().Amount == 300 ? 1 : 0;
    // The cast comes before the division, since integer division would give 0. A tolerance of 0.03
    // accepts from 2880 to 3120 large prizes, more than four standard deviations each way for 4000
    // draws.
    EXPECT_NEAR(static_cast<float>(large) / kDraws, 0.75f, 0.03f);
}

TEST_F(ChestTest, AnEmptiedHandChestFallsBackAlongTheListThenToTheLastResort) {
    HandChestConfig& hands = Hands({_tables.Hand("Fire"), _tables.Hand("Ice")});
    HandChestConfig& moreHands = Hands({_tables.Hand("Fire")});
    CommonChestConfig& coins = Coins({{1, LootType::Currency, "coins", 100}});
    ChestSystemConfig& system = _tables.Keep<ChestSystemConfig>();
    SetField(system, "fallbackChest", Ref<ChestConfig>(&coins));
    // The list holds moreHands first, whose only hand is Fire, and then the opened chest itself.
    // Once both hands are unlocked, neither can give anything and only fallbackChest is left.
    SetField(system, "fallbackChestList", std::vector<Ref<ChestConfig>>{&moreHands, &hands});

    // With Fire unlocked, the chest has just Ice left to give, so the result is certain although
    // opening is a draw.
    PlayerProfile::UnlockedHandIds() = {"Fire"};
    LootData loot = system.OpenChest(hands);
    EXPECT_EQ(loot.Type, LootType::Hand);
    EXPECT_EQ(loot.Id, "Ice");

    // Now the opened chest and both chests on the list are exhausted, so the coins chest with its
    // amount of 100 has to answer.
    PlayerProfile::UnlockedHandIds().insert("Ice");
    EXPECT_FALSE(hands.CanBeOpened());
    loot = system.OpenChest(hands);
    EXPECT_EQ(loot.Type, LootType::Currency);
    EXPECT_EQ(loot.Amount, 100);
}

TEST_F(ChestTest, ASkinChestOpensOnlyWhenItHasASkinToGive) {
    SkinChestConfig& chest = _tables.Keep<SkinChestConfig>();
    SetField(chest, "skinConfigLists", std::vector<Ref<SkinConfigList>>{_tables.Skins("Fire", {"FireBase", "Ember"})});
    _tables.Skins("Ice", {"IceBase", "Frost"});  // a hand with locked skins that this chest does not give
    // Ice is unlocked but its skins are not in this chest, and the Fire skins do not count while
    // the Fire hand is locked. The chest therefore has nothing to give.
    PlayerProfile::UnlockedHandIds() = {"Ice"};
    EXPECT_FALSE(chest.CanBeOpened());

    PlayerProfile::UnlockedHandIds().insert("Fire");
    // FireBase is entered in the profile, which leaves Ember as the single skin the chest can
    // draw.
    PlayerProfile::SkinDatas() = {{"FireBase", true, 0}};
    // ASSERT ends the test here on failure, so Open is not called on a chest that has nothing to
    // give.
    ASSERT_TRUE(chest.CanBeOpened());
    LootData loot = chest.Open();
    EXPECT_EQ(loot.Type, LootType::Skin);
    EXPECT_EQ(loot.Id, "Ember");
}

TEST_F(ChestTest, TheOfferCountChoosesTheChestList) {
    ChestSystemConfig& system = _tables.Keep<ChestSystemConfig>();
    // Each list gets one chest with its own amount, so the amount identifies the list: 1 for the
    // first offer, 3 for every third and 2 for the default.
    CommonChestConfig& first = Coins({{1, LootType::Currency, "coins", 1}});
    CommonChestConfig& third = Coins({{1, LootType::Currency, "coins", 3}});
    CommonChestConfig& usual = Coins({{1, LootType::Currency, "coins", 2}});
    SetField(system, "firstOfferChestList", std::vector<Ref<ChestConfig>>{&first});
    SetField(system, "everyThirdOfferChestList", std::vector<Ref<ChestConfig>>{&third});
    SetField(system, "defaultChestList", std::vector<Ref<ChestConfig>>{&usual});
    // Zero divides by three as well, yet it must give the first-offer list, so that case has to be
    // decided before the every-third rule. Counts 3, 6 and 9 take the third-offer list, and 2, 4
    // and 5 fall through to the default.
    const std::map<int32_t, int32_t> amountByOffer = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {6, 3}, {9, 3}};
    for (auto [offers, amount] : amountByOffer)
        EXPECT_EQ(system.ChestListForOffer(offers).front()->Open().Amount, amount) << offers << " offers";
}

}  // namespace
}  // namespace foundation
