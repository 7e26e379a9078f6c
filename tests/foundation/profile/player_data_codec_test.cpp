/*
 * Checks that a PlayerData record survives the trip to an NRBF stream and back, and that the
 * stream has the same shape as a fixture from an independent writer. Values are compared by
 * turning the decoded record into JSON and sorting its sets, and shapes by reducing each stream to
 * a set of layout descriptions. Older and malformed records are made by editing the tree between
 * PlayerDataToTree() and the decoder. The migration test works on plain records and needs no
 * stream.
 */
#include "foundation/profile/player_data_codec.h"
#include "foundation/profile/test_file.h"

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace foundation {
namespace {

namespace nrbf = engine::nrbf;
using Json = nlohmann::json;

// The record as JSON, keyed by the C++ field names: the same names as the file's members and the fixture's keys.
template <class T>
Json ToJson(const T& value);
// The container overloads must be declared before any definition. A nested call such as
// ToJson(std::optional<int>) finds only what is declared above it, because argument-dependent
// lookup searches std and not this namespace; without these lines it would pick the general
// template and fail its static_assert.
template <class T>
Json ToJson(const std::optional<T>& value);
template <class T>
Json ToJson(const std::vector<T>& values);
template <class T>
Json ToJson(const std::set<T>& values);

// An absent value becomes JSON null under its own key, so a null member still counts towards the
// size of the object.
template <class T>
Json ToJson(const std::optional<T>& value) {
    return value ? ToJson(*value) : Json();
}
template <class T>
Json ToJson(const std::vector<T>& values) {
    // Starting from an explicit array makes an empty vector come out as [], while a default Json
    // would be null and look like an absent collection.
    Json array = Json::array();
    for (const auto& value : values)
        array.push_back(ToJson(value));
    return array;
}
template <class T>
Json ToJson(const std::set<T>& values) {
    // Goes through a vector, so the elements come out in the ascending order of std::set, which is
    // also the order SortSets() gives the expected side.
    return ToJson(std::vector<T>(values.begin(), values.end()));
}

// Takes the key and the member from one token, so the two cannot drift apart. It relies on locals
// named json and value, and it is an expression, which lets several stand on one line separated by
// commas.
#define FIELD(name) json[#name] = ToJson(value.name)

// Each record type has its own branch. The branches not taken are discarded at compile time, so
// each may name members that the other types lack. A field added to a record must be added here
// too, or it stays out of the JSON comparison.
template <class T>
Json ToJson(const T& value) {
    // Starts as null and turns into an object at the first FIELD, or into a plain scalar in the
    // first branch.
    Json json;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        json = value;
    } else if constexpr (std::is_same_v<T, RateUsData>) {
        FIELD(RateUsDeniedCompletely), FIELD(RateUsFirstCancel), FIELD(RateUsSecondCancel), FIELD(RateUsLevels);
        FIELD(RateUsSessionsPlayed), FIELD(LastCancelTime);
    } else if constexpr (std::is_same_v<T, FeatureData>) {
        FIELD(Index), FIELD(Progress), FIELD(UnlockingLevelIndex);
    } else if constexpr (std::is_same_v<T, SkinData>) {
        FIELD(Id), FIELD(Unlocked), FIELD(AdsWatched);
    } else if constexpr (std::is_same_v<T, SkinSelectionData>) {
        FIELD(EntityId), FIELD(SkinId);
    } else if constexpr (std::is_same_v<T, SkinShopData>) {
        FIELD(EntityId), FIELD(RandomUnlockPrice);
    } else if constexpr (std::is_same_v<T, PetUpgradesData>) {
        FIELD(PetId), FIELD(AttackLevel), FIELD(HealthLevel);
    } else if constexpr (std::is_same_v<T, VipSubscriptionData>) {
        FIELD(IsVipEnabled), FIELD(LastDailyRewardTime);
    } else if constexpr (std::is_same_v<T, VipOfferData>) {
        FIELD(WasShown), FIELD(LastShowLevel);
    } else if constexpr (std::is_same_v<T, OffersShopData>) {
        FIELD(LastAdOfferTime);
    } else if constexpr (std::is_same_v<T, VipTrialData>) {
        FIELD(IsUsed), FIELD(IsActivated), FIELD(ActivationTime), FIELD(WasShown), FIELD(LastShowLevel);
    } else if constexpr (std::is_same_v<T, EconomyEventData>) {
        FIELD(LevelNumber), FIELD(Status), FIELD(NormalAttemptNumber), FIELD(BonusAttemptNumber), FIELD(IsBonusLevel);
        FIELD(CoinsAmount), FIELD(CoinsSpend), FIELD(UsedLeftGloveId), FIELD(UsedRightGloveId), FIELD(PetsAmount);
        FIELD(UsedPetId);
    } else if constexpr (std::is_same_v<T, JourneyRewardsProgressData>) {
        FIELD(Activated), FIELD(HasJourneyPass), FIELD(CurrentRewardIndex), FIELD(LastRewardTime);
        FIELD(CollectedFreeRewards), FIELD(CollectedPaidRewards), FIELD(RewardsThisDay), FIELD(InputsFromLobby);
    } else {
        // A type without a branch of its own stops the build here instead of being written as a
        // PlayerData.
        static_assert(std::is_same_v<T, PlayerData>);
        FIELD(Version), FIELD(VisualLevelIndex), FIELD(MaxActualLevelIndex), FIELD(VisualLocationIndex);
        FIELD(ActualLocationIndex), FIELD(LocationLevelIndex), FIELD(SoftCurrency), FIELD(PlaceInLeaderboard);
        FIELD(Killings), FIELD(VibroDisabled), FIELD(SoundDisabled), FIELD(RateUsData), FIELD(TotalSessionsPlayed);
        FIELD(UnlockedHandsIds), FIELD(SelectedRightHandId), FIELD(SelectedLeftHandId), FIELD(PreviousRightHandId);
        FIELD(PreviousLeftHandId), FIELD(UnlockingFeatureData), FIELD(UnlockedFeatureDatas), FIELD(KnifeTutorialPassed);
        FIELD(LimbsRemovingTutorialPassed), FIELD(SkinDatas), FIELD(SkinSelectionDatas), FIELD(SkinShopDatas);
        FIELD(NewHandsIds), FIELD(LabTutorialPassed), FIELD(CraftLabTutorialPassed), FIELD(FreeCombinationUsed);
        FIELD(SkippedLevelIndices), FIELD(Entitlements), FIELD(Keys), FIELD(ChestOffersCount), FIELD(MergedHandsIds);
        FIELD(NoAdsOffered), FIELD(LevelsToOfferSuperpower), FIELD(UnlockedPetsIds), FIELD(SelectedPetId);
        FIELD(NoPetsSelected), FIELD(PetUpgradesDatas), FIELD(PetRechargeTutorialPassed), FIELD(Zuvadar);
        FIELD(VipSubscriptionData), FIELD(VipOfferData), FIELD(OffersShopData), FIELD(EconomyEventData);
        FIELD(ShouldSendEconomyEvent), FIELD(LastDayCheckTime), FIELD(DailyRewardsActivated);
        FIELD(LastDailyRewardTime), FIELD(DailyRewardsLoopDay), FIELD(CollectedDailyRewardsLoopDays);
        FIELD(ProgressRewardsActivated), FIELD(ProgressRewardsIterationIndex), FIELD(ProgressRewardsDay);
        FIELD(LastProgressRewardDay), FIELD(CollectedProgressRewardsDays), FIELD(JourneyRewardsProgress);
        FIELD(DailyBonusInputsFromLobby), FIELD(LastPurchaseId), FIELD(VipTrialData), FIELD(FirstLaunchTime);
        FIELD(CollectedDailyLadderCount), FIELD(WatchedRewardedVideos), FIELD(TotalPlayTimeSeconds);
        FIELD(PlayTimeTriggeredMilestones);
    }
    return json;
}

#undef FIELD

/// Hash sets have no order: compare them sorted.
void SortSets(Json& json) {
    // Sorting is limited to these keys, so a changed order in a list such as SkinDatas still shows
    // up as a difference.
    static const std::set<std::string> kSets = {
        "UnlockedHandsIds",     "NewHandsIds",          "SkippedLevelIndices",
        "Entitlements",         "MergedHandsIds",       "UnlockedPetsIds",
        "CollectedFreeRewards", "CollectedPaidRewards", "PlayTimeTriggeredMilestones"};
    // Scalars and arrays end the descent. The two reward sets are reached because
    // JourneyRewardsProgress is an object inside the record.
    if (!json.is_object())
        return;
    for (auto& [key, value] : json.items()) {
        // A null set is left as it is, which keeps null and empty different in the comparison.
        if (kSets.contains(key) && value.is_array())
            std::sort(value.begin(), value.end());
        SortSets(value);
    }
}

/// Every class, library and member layout in a tree, with the element type of every array.
void CollectLayouts(const nrbf::Value& value, std::set<std::string>& layouts, std::set<const void*>& seen) {
    if (value.IsObject()) {
        const auto& object = *value.AsObject();
        // Nodes are known by address, so an object referenced from several places is described
        // once and a cycle of references ends.
        if (!seen.insert(&object).second)
            return;
        // The text joins the class, the library and then each member in stream order with its
        // type. A renamed, retyped or reordered member therefore gives a different string.
        std::string layout = object.className + " @ " + object.library + (object.isValueType ? " inline" : "");
        for (const auto& member : object.members) {
            layout += fmt::format(" | {} {} {} {} {}", member.name, static_cast<int>(member.type.kind),
                                  static_cast<int>(member.type.primitive), member.type.className, member.type.library);
            CollectLayouts(member.value, layouts, seen);
        }
        // Identical layouts fall together in the set: ten skins of one class leave one entry, so
        // the number of elements does not matter.
        layouts.insert(layout);
    } else if (value.IsArray()) {
        const auto& array = *value.AsArray();
        if (!seen.insert(&array).second)
            return;
        // Only the element type is noted, not the length, so arrays of different sizes but the
        // same type count as equal.
        layouts.insert(fmt::format("array {} {} {} {}", static_cast<int>(array.elementType.kind),
                                   static_cast<int>(array.elementType.primitive), array.elementType.className,
                                   array.elementType.library));
        for (const auto& element : array.elements)
            CollectLayouts(element, layouts, seen);
    }
}

std::set<std::string> Layouts(std::span<const std::byte> stream) {
    std::set<std::string> layouts;
    std::set<const void*> seen;
    // The tree returned by Read() lives until the end of this statement, so the addresses
    // collected in seen stay valid and distinct for the whole walk.
    CollectLayouts(nrbf::Read(stream, PlayerDataReadOptions()), layouts, seen);
    return layouts;
}

TEST(PlayerDataCodec, ReadsEveryMemberOfTheFixture) {
    PlayerData data = DecodePlayerData(ReadTestFile("every-member.dat"));
    auto text = ReadTestFile("every-member.json");
    Json expected = Json::parse(reinterpret_cast<const char*>(text.data()),
                                reinterpret_cast<const char*>(text.data() + text.size()));
    Json actual = ToJson(data);
    SortSets(expected);
    SortSets(actual);
    // Comparing key by key makes a failure name the member instead of printing two whole records.
    for (auto& [key, value] : expected.items())
        EXPECT_EQ(actual[key], value) << key;
    // The loop visits only the keys of the fixture, so the sizes reveal a field that the record
    // has and the fixture lacks.
    EXPECT_EQ(actual.size(), expected.size());
}

TEST(PlayerDataCodec, WritesTheFixtureLayoutsAndRoundTrips) {
    auto fixture = ReadTestFile("every-member.dat");
    PlayerData data = DecodePlayerData(fixture);
    auto written = EncodePlayerData(data);
    // Compares values only. A codec that wrote and read the same wrong member name would pass
    // this, and it is the layout check below that would catch it.
    EXPECT_EQ(DecodePlayerData(written), data);
    // Same classes, libraries, member names and member types as the independent writer; ids and padding may differ.
    EXPECT_EQ(Layouts(written), Layouts(fixture));
}

TEST(PlayerDataCodec, KeepsNullAndEmptyApart) {
    PlayerData data;
    data.UnlockedHandsIds.emplace();
    data.SkinDatas.emplace();
    data.CollectedDailyRewardsLoopDays.emplace();
    data.SelectedPetId = "";
    data.JourneyRewardsProgress.emplace();
    // A new progress object comes with its reward sets present, as the check on
    // CollectedFreeRewards below shows, so null has to be asked for.
    data.JourneyRewardsProgress->CollectedPaidRewards.reset();
    // One element carries both forms at once, a null first member and an empty text in the second.
    data.SkinSelectionDatas = std::vector<SkinSelectionData>{{std::nullopt, ""}};

    PlayerData read = DecodePlayerData(EncodePlayerData(data));
    EXPECT_EQ(read, data);
    EXPECT_TRUE(read.UnlockedHandsIds && read.UnlockedHandsIds->empty());
    EXPECT_FALSE(read.NewHandsIds);
    EXPECT_TRUE(read.SkinDatas && read.SkinDatas->empty());
    EXPECT_FALSE(read.PetUpgradesDatas);
    EXPECT_EQ(read.SelectedPetId, std::optional<std::string>(""));
    EXPECT_FALSE(read.SelectedLeftHandId);
    EXPECT_TRUE(read.JourneyRewardsProgress->CollectedFreeRewards);
    EXPECT_FALSE(read.JourneyRewardsProgress->CollectedPaidRewards);
    // The same question one level up: a progress object that was not made stays null and is not
    // read back as an empty one.
    EXPECT_FALSE(DecodePlayerData(EncodePlayerData(PlayerData{})).JourneyRewardsProgress);
}

TEST(PlayerDataCodec, ToleratesOlderFilesAndRefusesWrongForms) {
    PlayerData data = DecodePlayerData(ReadTestFile("every-member.dat"));
    auto tree = PlayerDataToTree(data);
    // An older file: two members missing, one narrower integer, one member this build does not know.
    std::erase_if(tree->members, [](const nrbf::Member& m) {
        return m.name == "PlayTimeTriggeredMilestones" || m.name == "VipTrialData";
    });
    for (auto& member : tree->members) {
        // The declared type and the value are replaced together, so the member is a well-formed
        // Int32 and only its width differs from the record's.
        if (member.name == "SoftCurrency")
            member = {"SoftCurrency", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive::Int32(123)};
    }
    tree->Add("RetiredCounter", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive::Int32(5));
    PlayerData old = PlayerDataFromTree(tree);
    PlayerData expected = data;
    // The expected defaults differ by kind: a missing set reads as null, while a missing nested
    // record reads as a default-made one.
    expected.PlayTimeTriggeredMilestones.reset();
    expected.VipTrialData = {};
    expected.SoftCurrency = 123;
    EXPECT_EQ(old, expected);

    struct Case {
        const char* member;
        nrbf::MemberType type;
        nrbf::Value value;
        const char* message;
    };
    // Each case spoils one member. The value for Killings is 1 << 40, or 1,099,511,627,776, far
    // above the 32-bit limit of 2,147,483,647, so it is refused and not cut down. The RateUsData
    // case shows that null is no substitute for a nested record.
    const Case cases[] = {
        {"Keys", nrbf::MemberType::String(), nrbf::Value::String("7"), "PlayerData.Keys: expected an integer"},
        {"Killings", nrbf::MemberType::Of(nrbf::PrimitiveType::Int64), nrbf::Primitive::Int64(int64_t{1} << 40),
         "PlayerData.Killings: expected a smaller integer"},
        {"SoundDisabled", nrbf::MemberType::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive::Int32(1),
         "expected a boolean"},
        {"RateUsData", nrbf::MemberType::Object(), nrbf::Value(), "expected an object of class Data.RateUs.RateUsData"},
        {"SkinDatas", nrbf::MemberType::Object(), nrbf::Value::String("x"), "PlayerData.SkinDatas: expected an object"},
    };
    for (const auto& c : cases) {
        // Every case starts from a new tree, so the error can come only from the member under
        // test.
        auto broken = PlayerDataToTree(data);
        for (auto& member : broken->members) {
            if (member.name == c.member)
                member = {c.member, c.type, c.value};
        }
        try {
            // Writing the tree and decoding the stream takes the fault through the reader as well,
            // the way a real file would arrive.
            DecodePlayerData(nrbf::Write(broken));
            ADD_FAILURE() << c.member << " was accepted";
        } catch (const nrbf::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The root object is copied and given the name of a class the record does use, so the refusal
    // comes from the class being in the wrong place.
    auto other = std::make_shared<nrbf::Object>(*PlayerDataToTree(data));
    other->className = "Data.RateUs.RateUsData";
    EXPECT_THROW(PlayerDataFromTree(other), nrbf::FormatError);

    // A member the record ignores still may not bring an object of a class outside the record's own.
    auto foreign = PlayerDataToTree(data);
    auto gadget = std::make_shared<nrbf::Object>();
    gadget->className = "Scripting.CommandRunner";
    foreign->Add("RetiredHelper", nrbf::MemberType::SystemClass(gadget->className), gadget);
    EXPECT_THROW(DecodePlayerData(nrbf::Write(foreign)), nrbf::FormatError);
}

// Version 1 loses GlassHand, GreenShotHand and TyphoonHand from the unlocked set and MeltHand from
// the new one. GlassHand goes although it is listed as merged, and it stays both merged and
// selected.
TEST(PlayerDataMigration, LocksUnmergedSuperHandsOfVersionOne) {
    PlayerData one;
    one.Version = 1;
    one.UnlockedHandsIds = std::set<std::string>{"GlassHand", "FireHand", "GreenShotHand", "TyphoonHand"};
    one.NewHandsIds = std::set<std::string>{"MeltHand", "IceBeamHand"};
    one.MergedHandsIds = std::set<std::string>{"GlassHand"};
    one.SelectedLeftHandId = "GlassHand";
    UpgradePlayerData(one);
    EXPECT_EQ(one.Version, kPlayerDataVersion);
    EXPECT_EQ(one.UnlockedHandsIds, (std::set<std::string>{"FireHand"}));
    EXPECT_EQ(one.NewHandsIds, (std::set<std::string>{"IceBeamHand"}));
    EXPECT_EQ(one.MergedHandsIds, (std::set<std::string>{"GlassHand"}));
    EXPECT_EQ(one.SelectedLeftHandId, "GlassHand");

    // With both sets null, the version 1 step still leaves them present and empty.
    PlayerData bare;
    bare.Version = 1;
    UpgradePlayerData(bare);
    EXPECT_TRUE(bare.UnlockedHandsIds && bare.UnlockedHandsIds->empty());
    EXPECT_TRUE(bare.NewHandsIds && bare.NewHandsIds->empty());

    // These versions get the current number and nothing else: GlassHand stays unlocked, and the
    // null NewHandsIds is not turned into an empty set as it is for version 1.
    for (std::int32_t version : {0, 2, 3}) {
        PlayerData other;
        other.Version = version;
        other.UnlockedHandsIds = std::set<std::string>{"GlassHand"};
        UpgradePlayerData(other);
        EXPECT_EQ(other.Version, kPlayerDataVersion);
        EXPECT_EQ(other.UnlockedHandsIds, (std::set<std::string>{"GlassHand"})) << version;
        EXPECT_FALSE(other.NewHandsIds) << version;
    }
}

}  // namespace
}  // namespace foundation
