// Number-text cache, hit-object lookup, ranged values and random ids.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "engine/engine_fixture.h"
#include "foundation/util/ranged_values.h"
#include "foundation/util/referencing_utility.h"
#include "foundation/util/string_cache.h"

namespace foundation {
namespace {

// Checks small helpers by exact results: cached number texts, the lookup from a hit object up
// through its parents, rolls within a range and generated identifiers. The cache cases hold
// references to returned strings while more are cached, so those strings must stay where they are.
// Tests that draw random numbers seed the engine's generator first, which makes their results
// repeatable.
TEST(StringCacheTest, FormatsEachValueOnceAndKeepsIt) {
    const std::string& first = StringCache::CachedString(int64_t{-5});
    EXPECT_EQ(first, "-5");
    EXPECT_EQ(&StringCache::CachedString(-5), &first) << "the same string object both times";

    struct Case {
        const std::string& text;
        const char* expected;
    };
    const Case cases[] = {
        {StringCache::CachedString(int64_t{9'000'000'000}), "9000000000"},
        {StringCache::CachedString(uint32_t{4'000'000'000}), "4000000000"},
        {StringCache::CachedDotString(3), "3."},
        {StringCache::CachedDoubleDigits(7), "07"},
        {StringCache::CachedDoubleDigits(0), "00"},
        {StringCache::CachedDoubleDigits(12), "12"},
        {StringCache::CachedThousandsString(1234567), "1,234,567"},
        {StringCache::CachedThousandsString(-1234), "-1,234"},
        {StringCache::CachedThousandsString(999), "999"},
        {StringCache::CachedString(true), "true"},
        {StringCache::CachedStringAnalytics(false), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

/// Something a hit can land on.
class Damageable final : public engine::Component {};

class ReferencingTest : public engine::testing::EngineTest {};

TEST_F(ReferencingTest, GetPhysRefSearchesTheHitObjectThenItsParents) {
    engine::SceneObject& root = TestScene().CreateObject("Enemy");
    auto& rootTarget = root.AddComponent<Damageable>();
    // Two levels below the only target, so the lookup has to climb past Spine, which has none.
    engine::SceneObject& bone = root.CreateChild("Spine").CreateChild("Head");
    EXPECT_EQ(ReferencingUtility::GetPhysRef<Damageable>(bone), &rootTarget) << "from the grandparent";

    auto& own = bone.AddComponent<Damageable>();
    EXPECT_EQ(ReferencingUtility::GetPhysRef<Damageable>(bone), &own) << "the hit object's own comes first";
    // Starting from a component searches from the object that owns it.
    EXPECT_EQ(ReferencingUtility::GetPhysRef<Damageable>(static_cast<engine::Component&>(own)), &own);

    engine::SceneObject& wall = TestScene().CreateObject("Wall");
    EXPECT_EQ(ReferencingUtility::GetPhysRef<Damageable>(wall), nullptr);

    EXPECT_TRUE(IsActive(engine::Ref<Damageable>(&own)));
    // The reference still points at a living component; switching off its object is enough to make
    // it count as inactive, just as an empty reference does.
    bone.SetActive(false);
    EXPECT_FALSE(IsActive(engine::Ref<Damageable>(&own)));
    EXPECT_FALSE(IsActive(engine::Ref<Damageable>()));
}

TEST(RangedValuesTest, RollStaysInTheRangeAndAnEmptyRangeGivesItsValue) {
    engine::Random::Seed(3);
    // Both ends are equal, so the roll must return exactly 0.7, without rounding from
    // interpolation.
    RangedFloat fixed(0.7f, 0.7f, 0, 1);
    EXPECT_EQ(fixed.Roll(), 0.7f);
    RangedFloat pitch(0.9f, 1.1f, 0, 2);
    // Many rolls, because a single one could land inside the range even if the bounds were wrong.
    for (int i = 0; i < 200; ++i) {
        float value = pitch.Roll();
        EXPECT_GE(value, 0.9f);
        EXPECT_LE(value, 1.1f);
    }
}

TEST(RandomIdGeneratorTest, DrawsTheRequestedNumberOfLettersAndDigits) {
    engine::Random::Seed(11);
    EXPECT_EQ(RandomIdGenerator::Generate(0), "");
    std::string id = RandomIdGenerator::Generate(8);
    ASSERT_EQ(id.size(), 8u);
    for (char symbol : id)
        EXPECT_NE(RandomIdGenerator::symbols.find(symbol), std::string_view::npos) << symbol;
    // A second draw without reseeding must continue the random sequence rather than repeat the
    // first identifier.
    EXPECT_NE(RandomIdGenerator::Generate(8), id);
}

}  // namespace
}  // namespace foundation
