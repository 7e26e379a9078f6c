// Conditions merging, cancelling and killing, and armour shedding its shards as its health drops.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine_fixture.h"
#include "foundation/field_setter.h"
#include "world/enemies/conditions_processor.h"
#include "world/enemies/protective_element.h"

namespace {

using foundation::Condition;
using foundation::Symbol;
using world::ConditionsProcessor;

/// A target that records the damage and kills it receives.
class RecordingTarget final : public engine::Object, public foundation::IDamagable {
public:
    engine::Ref<foundation::IHealth> HealthTarget() const override { return {}; }
    foundation::TargetType Type() const override { return foundation::TargetType::Creature; }
    bool IsActive() const override { return true; }
    void TakeDamage(float damage) override { taken += damage; }
    // Both overloads add to one total and the element is dropped, so a test sees how much damage
    // arrived but not which overload delivered it.
    void TakeDamage(float damage, const engine::Ref<Symbol>&) override { taken += damage; }
    void Kill() override { ++kills; }
    void ApplyCondition(const Condition&) override {}
    void Heal(float) override {}
    float taken = 0;
    int kills = 0;
};

class ConditionsTest : public ::testing::Test {
protected:
    // The fixture owns the symbols, while conditions and combinations hold Refs made from the raw
    // pointers. Members are destroyed in reverse order, so declaring the symbols and the target
    // before the processor keeps them alive until it is gone.
    std::unique_ptr<Symbol> fire = Symbol::Make("fire"), ice = Symbol::Make("ice"), water = Symbol::Make("water");
    RecordingTarget target;
    ConditionsProcessor processor{engine::Ref<foundation::IDamagable>(&target)};
    std::vector<std::string> events;

    void SetUp() override {
        // All three handlers write to one list, so the tests can check the order of different
        // events against each other as well as their number.
        processor.ConditionAdded.Subscribe(nullptr,
                                           [this](const Condition& c) { events.push_back("add " + c.Element->Id()); });
        processor.ConditionUpdated.Subscribe(
            nullptr, [this](const Condition& c) { events.push_back("update " + c.Element->Id()); });
        processor.ConditionRemoved.Subscribe(
            nullptr, [this](const Condition& c) { events.push_back("remove " + c.Element->Id()); });
    }
    Condition Make(const std::unique_ptr<Symbol>& element, float duration, float dps, bool immobilizing = false) {
        return Condition{engine::Ref<Symbol>(element.get()), duration, dps, immobilizing};
    }
};

// Merging takes the larger value of each number separately: 5 s at 1 and then 2 s at 4 become 5 s
// at 4, a mix that neither application had.
TEST_F(ConditionsTest, ARepeatMergesUpwardAndKeepsTheImmobilisingFlagOfTheFirst) {
    struct Case {
        bool firstImmobilizing, repeatImmobilizing;
    };
    // Running the flag both ways round rules out a merge that combines the two: false followed by
    // true has to stay false, and ImmobilizationState has to agree with the entry kept.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        // A new processor per case starts with an empty list and has no subscribers, so the shared
        // event log is still empty when the last check compares it whole.
        ConditionsProcessor fresh;
        fresh.ApplyCondition(Make(fire, 5, 1, c.firstImmobilizing));
        fresh.ApplyCondition(Make(fire, 2, 4, c.repeatImmobilizing));
        ASSERT_EQ(fresh.Conditions().size(), 1u);
        EXPECT_FLOAT_EQ(fresh.Conditions()[0].Duration, 5);
        EXPECT_FLOAT_EQ(fresh.Conditions()[0].DamagePerSecond, 4);
        EXPECT_EQ(fresh.Conditions()[0].IsImmobilizing, c.firstImmobilizing);
        EXPECT_EQ(fresh.ImmobilizationState.Value(), c.firstImmobilizing);
    }
    processor.ApplyCondition(Make(fire, 5, 1));
    processor.ApplyCondition(Make(fire, 2, 4));
    EXPECT_EQ(events, (std::vector<std::string>{"add fire", "update fire"}));
}

TEST_F(ConditionsTest, AnIncompatibleNewcomerRemovesItsPartnerBeforeAFatalPairKills) {
    // The pair is listed as fire, water, but the test meets it in both orders: water arriving on
    // fire, and later fire arriving on water. A match has to work either way round.
    processor.IncompatibleCombinations().push_back({engine::Ref<Symbol>(fire.get()), engine::Ref<Symbol>(water.get())});
    processor.FatalCombinations().push_back({engine::Ref<Symbol>(fire.get()), engine::Ref<Symbol>(ice.get())});
    // This pair names water twice, so a check that compared the newcomer with itself would kill as
    // soon as water is applied.
    processor.FatalCombinations().push_back({engine::Ref<Symbol>(water.get()), engine::Ref<Symbol>(water.get())});
    processor.ApplyCondition(Make(fire, 5, 0));
    processor.ApplyCondition(Make(water, 5, 0));
    EXPECT_FALSE(processor.HasCondition(engine::Ref<Symbol>(fire.get())));
    EXPECT_EQ(target.kills, 0) << "a pair of one element twice is never fatal";
    processor.ApplyCondition(Make(fire, 5, 0));  // removes water again
    // Fire is the only condition left to pair with ice here. The full log is then add fire, remove
    // fire, add water, remove water, add fire, add ice.
    processor.ApplyCondition(Make(ice, 5, 0));
    EXPECT_EQ(target.kills, 1);
    EXPECT_EQ(events.back(), "add ice") << "the fatal newcomer is still announced after the kill";
    EXPECT_EQ(events[1], "remove fire") << "the partner leaves before the newcomer is announced";
}

TEST_F(ConditionsTest, ExpiryComesBeforeDamageAndTheLastImmobiliserReleases) {
    // Fire has 0.01 s left against a step of 0.1 s. Were damage dealt before expiry, its 100 per
    // second would show in the total.
    processor.ApplyCondition(Make(fire, 0.01f, 100, true));
    processor.ApplyCondition(Make(ice, 1, 10, true));
    processor.ProcessConditions(0.1f);
    EXPECT_FALSE(processor.HasCondition(engine::Ref<Symbol>(fire.get())));
    // Ice alone gives 10 per second times 0.1 s, which is 1.
    EXPECT_FLOAT_EQ(target.taken, 1) << "only ice deals damage; fire expired first";
    EXPECT_TRUE(processor.ImmobilizationState.Value());
    // Ice has 0.9 s left after the first step, so this step of 1 s ends it and with it the last
    // hold on the target.
    processor.ProcessConditions(1);
    EXPECT_FALSE(processor.ImmobilizationState.Value());
}

TEST_F(ConditionsTest, ARemovalHandlerThatClearsTheListDoesNotBreakTheWalk) {
    // The handler calls back into the processor while ProcessConditions is still going through its
    // conditions, so that walk must not rely on the list keeping its size or contents across the
    // event.
    processor.ConditionRemoved.Subscribe(nullptr, [this](const Condition&) { processor.RemoveAllConditions(); });
    processor.ApplyCondition(Make(fire, 0.01f, 1));
    processor.ApplyCondition(Make(ice, 0.01f, 1));
    // Water would last 5 s, so it can be missing at the end only because the handler cleared it.
    // Had it survived, the step would have dealt 0.1 damage.
    processor.ApplyCondition(Make(water, 5, 1));
    processor.ProcessConditions(0.1f);
    EXPECT_TRUE(processor.Conditions().empty());
    EXPECT_FLOAT_EQ(target.taken, 0);
}

class ArmourTest : public engine::testing::EngineTest {};

TEST_F(ArmourTest, GradualArmourShedsOneShardPerQuarterOfItsHealth) {
    engine::SceneObject& bone = TestScene().CreateObject("Bone");
    engine::SceneObject& armour = bone.CreateChild("Armour");
    std::vector<engine::Ref<world::ProtectiveElementShard>> shards;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& piece = armour.CreateChild("Shard");
        auto& body = piece.AddComponent<engine::Rigidbody>();
        auto& shard = piece.AddComponent<world::ProtectiveElementShard>();
        // The shard's body and, below, the armour's shard list are set by field name, so renaming
        // either field means changing the string here too.
        foundation::testing::SetField(shard, "rigidbody", engine::Ref<engine::Rigidbody>(&body));
        shards.emplace_back(&shard);
    }
    auto& element = armour.AddComponent<world::ProtectiveElement>();
    foundation::testing::SetField(element, "shards", shards);
    struct Step {
        float damage;
        int shed;
        float health;
    };
    // Full health is 50, so a quarter is 12.5. 45 is still above the first threshold, and 37.5
    // sits exactly on it and sheds one. Healing by 100 stops at 50 without returning the shard,
    // and falling to 37.5 again sheds no second one. The last hit overshoots, stops at 0 and sheds
    // the rest.
    for (Step step : {Step{5, 0, 45}, Step{7.5f, 1, 37.5f}, Step{-100, 1, 50}, Step{12.5f, 1, 37.5f}, Step{50, 4, 0}}) {
        element.TakeDamage(step.damage);
        // NextShard is the index of the next shard to go, so it equals the number already shed.
        EXPECT_EQ(element.NextShard(), step.shed) << "after " << step.damage;
        EXPECT_FLOAT_EQ(element.CurrentHealth(), step.health);
    }
    EXPECT_FALSE(element.IsAlive());
    EXPECT_FALSE(armour.IsActiveSelf());
    // Without a parent the shard no longer depends on the armour object, which has just been
    // deactivated.
    EXPECT_EQ(shards[0]->Owner().Parent(), nullptr) << "a flown shard is loose";
}

}  // namespace
