/*
 * Converts a PlayerData record to and from a byte stream in the NRBF format used by .NET, going
 * through a tree of nrbf objects in both directions. A Record specialization per struct hands each
 * member's name and reference to a visitor: TreeWriter adds the member to a class object,
 * TreeReader looks it up by name and fills the field. Nested records, lists and sets recurse
 * through the same visitors, with the C++ type of the field choosing the overload. Writing spells
 * generic class names with their assemblies, while reading compares names with the assemblies
 * stripped. Input of the wrong shape ends in an nrbf::FormatError that names the path of the
 * member, whereas an absent record member leaves the default in place.
 */
#include "foundation/profile/player_data_codec.h"

#include "engine/nrbf/writer.h"

#include <fmt/format.h>

#include <concepts>
#include <limits>
#include <map>
#include <type_traits>

namespace foundation {
namespace {

namespace nrbf = engine::nrbf;
using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// These four are open generic names. GenericArgument or ShortGenericArgument appends the bracketed
// type argument, so none of them is a complete class name as it stands.
constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
constexpr std::string_view kHashSetClass = "System.Collections.Generic.HashSet`1";
constexpr std::string_view kComparerClass = "System.Collections.Generic.GenericEqualityComparer`1";
// Used just for the list of allowed classes when reading; the writer names GenericEqualityComparer
// for every set.
constexpr std::string_view kObjectComparerClass = "System.Collections.Generic.ObjectEqualityComparer`1";

/// The set form's version word counts changes; a set written whole has had one change per entry.
constexpr std::string_view kSetVersion = "Version";
// The comparer and the capacity are written but not looked up when reading. ReadSet takes its
// entries from the elements alone.
constexpr std::string_view kSetComparer = "Comparer";
constexpr std::string_view kSetCapacity = "Capacity";
constexpr std::string_view kSetElements = "Elements";
// Reading a list needs both the items and the size, because the items array may be longer than the
// list.
constexpr std::string_view kListItems = "_items";
constexpr std::string_view kListSize = "_size";
// Written as the entry count, in the same way as the version of a set, and not looked up when
// reading.
constexpr std::string_view kListVersion = "_version";

// Each record lists its members once, in file order; the same list serves writing and reading.
template <class T>
struct Record;

// R is a const record when writing and a mutable one when reading, so one Fields body serves both
// visitors. The quoted names are what the file holds: a C++ field can be renamed freely, but after
// a change to a quoted name the reader no longer finds the member in existing files and leaves the
// field at its default. kValueType is copied to the isValueType flag of the written object.
template <>
struct Record<RateUsData> {
    static constexpr std::string_view kClass = "Data.RateUs.RateUsData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("RateUsDeniedCompletely", r.RateUsDeniedCompletely);
        v("RateUsFirstCancel", r.RateUsFirstCancel);
        v("RateUsSecondCancel", r.RateUsSecondCancel);
        v("RateUsLevels", r.RateUsLevels);
        v("RateUsSessionsPlayed", r.RateUsSessionsPlayed);
        v("LastCancelTime", r.LastCancelTime);
    }
};

template <>
struct Record<FeatureData> {
    static constexpr std::string_view kClass = "Data.Features.FeatureData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Index", r.Index);
        v("Progress", r.Progress);
        v("UnlockingLevelIndex", r.UnlockingLevelIndex);
    }
};

// The string overload takes Id, so a null id and an empty one stay different in the file.
template <>
struct Record<SkinData> {
    static constexpr std::string_view kClass = "Data.Skins.SkinData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Id", r.Id);
        v("Unlocked", r.Unlocked);
        v("AdsWatched", r.AdsWatched);
    }
};

template <>
struct Record<SkinSelectionData> {
    static constexpr std::string_view kClass = "Data.Skins.SkinSelectionData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("EntityId", r.EntityId);
        v("SkinId", r.SkinId);
    }
};

template <>
struct Record<SkinShopData> {
    static constexpr std::string_view kClass = "Data.Skins.SkinShopData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("EntityId", r.EntityId);
        v("RandomUnlockPrice", r.RandomUnlockPrice);
    }
};

template <>
struct Record<PetUpgradesData> {
    static constexpr std::string_view kClass = "Data.Pets.PetUpgradesData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("PetId", r.PetId);
        v("AttackLevel", r.AttackLevel);
        v("HealthLevel", r.HealthLevel);
    }
};

// Member names are looked up within one object, so LastDailyRewardTime here does not collide with
// the PlayerData member of the same name.
template <>
struct Record<VipSubscriptionData> {
    static constexpr std::string_view kClass = "Data.Purchasing.VipSubscriptionData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("IsVipEnabled", r.IsVipEnabled);
        v("LastDailyRewardTime", r.LastDailyRewardTime);
    }
};

template <>
struct Record<VipOfferData> {
    static constexpr std::string_view kClass = "Data.Purchasing.VipOfferData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("WasShown", r.WasShown);
        v("LastShowLevel", r.LastShowLevel);
    }
};

template <>
struct Record<OffersShopData> {
    static constexpr std::string_view kClass = "Data.Purchasing.OffersShopData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("LastAdOfferTime", r.LastAdOfferTime);
    }
};

template <>
struct Record<VipTrialData> {
    static constexpr std::string_view kClass = "Data.Purchasing.VipTrialData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("IsUsed", r.IsUsed);
        v("IsActivated", r.IsActivated);
        v("ActivationTime", r.ActivationTime);
        v("WasShown", r.WasShown);
        v("LastShowLevel", r.LastShowLevel);
    }
};

// LevelNumber is text, unlike the two attempt counters, and like the other strings here it can be
// null.
template <>
struct Record<EconomyEventData> {
    static constexpr std::string_view kClass = "Analytics.Economy.EconomyEventData";
    static constexpr bool kValueType = true;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("LevelNumber", r.LevelNumber);
        v("Status", r.Status);
        v("NormalAttemptNumber", r.NormalAttemptNumber);
        v("BonusAttemptNumber", r.BonusAttemptNumber);
        v("IsBonusLevel", r.IsBonusLevel);
        v("CoinsAmount", r.CoinsAmount);
        v("CoinsSpend", r.CoinsSpend);
        v("UsedLeftGloveId", r.UsedLeftGloveId);
        v("UsedRightGloveId", r.UsedRightGloveId);
        v("PetsAmount", r.PetsAmount);
        v("UsedPetId", r.UsedPetId);
    }
};

// A reference class rather than a value type, which fits its place in PlayerData as an optional
// that may be null. If one of the two reward sets is absent from the file, it stays an empty set,
// the default of the struct; if it is present as null, it becomes null.
template <>
struct Record<JourneyRewardsProgressData> {
    static constexpr std::string_view kClass = "Rewards.JourneyRewardsProgressData";
    static constexpr bool kValueType = false;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Activated", r.Activated);
        v("HasJourneyPass", r.HasJourneyPass);
        v("CurrentRewardIndex", r.CurrentRewardIndex);
        v("LastRewardTime", r.LastRewardTime);
        v("CollectedFreeRewards", r.CollectedFreeRewards);
        v("CollectedPaidRewards", r.CollectedPaidRewards);
        v("RewardsThisDay", r.RewardsThisDay);
        v("InputsFromLobby", r.InputsFromLobby);
    }
};

// The root record, with 66 members. The order of the calls is the order in which the writer adds
// them to the object; the reader goes by name and does not depend on it. A new member needs a call
// here, otherwise it is neither saved nor loaded, and the total has to stay within the maxMembers
// value of 128 set in MakeReadOptions.
template <>
struct Record<PlayerData> {
    static constexpr std::string_view kClass = kPlayerDataClass;
    static constexpr bool kValueType = false;
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v("Version", r.Version);
        v("VisualLevelIndex", r.VisualLevelIndex);
        v("MaxActualLevelIndex", r.MaxActualLevelIndex);
        v("VisualLocationIndex", r.VisualLocationIndex);
        v("ActualLocationIndex", r.ActualLocationIndex);
        v("LocationLevelIndex", r.LocationLevelIndex);
        v("SoftCurrency", r.SoftCurrency);
        v("PlaceInLeaderboard", r.PlaceInLeaderboard);
        v("Killings", r.Killings);
        v("VibroDisabled", r.VibroDisabled);
        v("SoundDisabled", r.SoundDisabled);
        v("RateUsData", r.RateUsData);
        v("TotalSessionsPlayed", r.TotalSessionsPlayed);
        v("UnlockedHandsIds", r.UnlockedHandsIds);
        v("SelectedRightHandId", r.SelectedRightHandId);
        v("SelectedLeftHandId", r.SelectedLeftHandId);
        v("PreviousRightHandId", r.PreviousRightHandId);
        v("PreviousLeftHandId", r.PreviousLeftHandId);
        v("UnlockingFeatureData", r.UnlockingFeatureData);
        v("UnlockedFeatureDatas", r.UnlockedFeatureDatas);
        v("KnifeTutorialPassed", r.KnifeTutorialPassed);
        v("LimbsRemovingTutorialPassed", r.LimbsRemovingTutorialPassed);
        v("SkinDatas", r.SkinDatas);
        v("SkinSelectionDatas", r.SkinSelectionDatas);
        v("SkinShopDatas", r.SkinShopDatas);
        v("NewHandsIds", r.NewHandsIds);
        v("LabTutorialPassed", r.LabTutorialPassed);
        v("CraftLabTutorialPassed", r.CraftLabTutorialPassed);
        v("FreeCombinationUsed", r.FreeCombinationUsed);
        v("SkippedLevelIndices", r.SkippedLevelIndices);
        v("Entitlements", r.Entitlements);
        v("Keys", r.Keys);
        v("ChestOffersCount", r.ChestOffersCount);
        v("MergedHandsIds", r.MergedHandsIds);
        v("NoAdsOffered", r.NoAdsOffered);
        v("LevelsToOfferSuperpower", r.LevelsToOfferSuperpower);
        v("UnlockedPetsIds", r.UnlockedPetsIds);
        v("SelectedPetId", r.SelectedPetId);
        v("NoPetsSelected", r.NoPetsSelected);
        v("PetUpgradesDatas", r.PetUpgradesDatas);
        v("PetRechargeTutorialPassed", r.PetRechargeTutorialPassed);
        v("Zuvadar", r.Zuvadar);
        v("VipSubscriptionData", r.VipSubscriptionData);
        v("VipOfferData", r.VipOfferData);
        v("OffersShopData", r.OffersShopData);
        v("EconomyEventData", r.EconomyEventData);
        v("ShouldSendEconomyEvent", r.ShouldSendEconomyEvent);
        v("LastDayCheckTime", r.LastDayCheckTime);
        v("DailyRewardsActivated", r.DailyRewardsActivated);
        v("LastDailyRewardTime", r.LastDailyRewardTime);
        v("DailyRewardsLoopDay", r.DailyRewardsLoopDay);
        v("CollectedDailyRewardsLoopDays", r.CollectedDailyRewardsLoopDays);
        v("ProgressRewardsActivated", r.ProgressRewardsActivated);
        v("ProgressRewardsIterationIndex", r.ProgressRewardsIterationIndex);
        v("ProgressRewardsDay", r.ProgressRewardsDay);
        v("LastProgressRewardDay", r.LastProgressRewardDay);
        v("CollectedProgressRewardsDays", r.CollectedProgressRewardsDays);
        v("JourneyRewardsProgress", r.JourneyRewardsProgress);
        v("DailyBonusInputsFromLobby", r.DailyBonusInputsFromLobby);
        v("LastPurchaseId", r.LastPurchaseId);
        v("VipTrialData", r.VipTrialData);
        v("FirstLaunchTime", r.FirstLaunchTime);
        v("CollectedDailyLadderCount", r.CollectedDailyLadderCount);
        v("WatchedRewardedVideos", r.WatchedRewardedVideos);
        v("TotalPlayTimeSeconds", r.TotalPlayTimeSeconds);
        v("PlayTimeTriggeredMilestones", r.PlayTimeTriggeredMilestones);
    }
};

// True for a type that has a Record specialization. The primary template is declared but not
// defined, so for std::int32_t or std::string the expression is invalid and the concept is false.
// It keeps the overloads for records and optional records from competing with those for strings,
// lists and sets, which are optionals too. A specialization has to appear before the concept is
// first tested for its type.
template <class T>
concept IsRecord = requires {
    Record<T>::kClass;
};

// How an element of a list or set is named in a generic argument, typed in an array and held as a value.
template <class T>
struct Element;

template <>
struct Element<std::int32_t> {
    static constexpr std::string_view kName = "System.Int32";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int32;
};

template <>
struct Element<std::int64_t> {
    static constexpr std::string_view kName = "System.Int64";
    static constexpr PrimitiveType kPrimitive = PrimitiveType::Int64;
};

// There is no kPrimitive, since strings are not primitives in the tree. Code that reads kPrimitive
// has to branch on std::string first.
template <>
struct Element<std::string> {
    static constexpr std::string_view kName = "System.String";
};

// The long form, used when writing. For std::int32_t it yields "[[System.Int32, " followed by the
// core library name and "]]"; a record type carries the player data library instead.
template <class T>
std::string GenericArgument() {
    if constexpr (IsRecord<T>) {
        return fmt::format("[[{}, {}]]", Record<T>::kClass, kPlayerDataLibrary);
    } else {
        return fmt::format("[[{}, {}]]", Element<T>::kName, nrbf::kCoreLibrary);
    }
}

// The form without assemblies, used when reading. A list of std::int32_t is then named
// "System.Collections.Generic.List`1[[System.Int32]]", which is what ExpectObject compares with
// the stripped name from the stream. The long form would not match there.
template <class T>
std::string ShortGenericArgument() {
    if constexpr (IsRecord<T>) {
        return fmt::format("[[{}]]", Record<T>::kClass);
    } else {
        return fmt::format("[[{}]]", Element<T>::kName);
    }
}

template <class T>
MemberType RecordType() {
    return MemberType::Class(std::string(Record<T>::kClass), std::string(kPlayerDataLibrary));
}

// The type of one entry, given to the array itself. The string branch has to precede the last one,
// because Element<std::string> has no kPrimitive and the discarded branch is not instantiated.
template <class T>
MemberType ElementType() {
    if constexpr (IsRecord<T>) {
        return RecordType<T>();
    } else if constexpr (std::same_as<T, std::string>) {
        return MemberType::String();
    } else {
        return MemberType::Of(Element<T>::kPrimitive);
    }
}

// The type of the member that holds the array, as opposed to the type of its entries. For SkinData
// this is the class "Data.Skins.SkinData[]" in the player data library.
template <class T>
MemberType ArrayType() {
    if constexpr (IsRecord<T>) {
        return MemberType::Class(std::string(Record<T>::kClass) + "[]", std::string(kPlayerDataLibrary));
    } else if constexpr (std::same_as<T, std::string>) {
        return MemberType::StringArray();
    } else {
        return MemberType::ArrayOf(Element<T>::kPrimitive);
    }
}

// The count has to fit a signed 32-bit integer, as the cast does not check it.
nrbf::Value Int32Value(std::size_t count) {
    return nrbf::Primitive::Int32(static_cast<std::int32_t>(count));
}

/// Fills a class object with the members of a record.
class TreeWriter {
public:
    // Both arguments are kept by reference and must outlive the writer. Build meets this by using
    // the writer as a local within one call.
    explicit TreeWriter(nrbf::Object& object, std::map<std::string, nrbf::ObjectPtr>& comparers)
        : _object(object), _comparers(comparers) {}

    // Creates the class object, then lets Fields call the writer once per member. A nested record
    // comes back here with the same comparer map, so the whole tree shares one set of comparers.
    template <class T>
    static nrbf::ObjectPtr Build(const T& record, std::map<std::string, nrbf::ObjectPtr>& comparers) {
        auto object = std::make_shared<nrbf::Object>();
        object->className = Record<T>::kClass;
        object->library = kPlayerDataLibrary;
        object->isValueType = Record<T>::kValueType;
        TreeWriter writer(*object, comparers);
        Record<T>::Fields(record, writer);
        return object;
    }

    void operator()(std::string_view name, bool value) {
        Add(name, MemberType::Of(PrimitiveType::Boolean), nrbf::Primitive::Boolean(value));
    }
    void operator()(std::string_view name, std::int32_t value) {
        Add(name, MemberType::Of(PrimitiveType::Int32), nrbf::Primitive::Int32(value));
    }
    void operator()(std::string_view name, std::int64_t value) {
        Add(name, MemberType::Of(PrimitiveType::Int64), nrbf::Primitive::Int64(value));
    }
    // A null string becomes a null value under the String type, and an empty one becomes a string
    // value. This keeps the two apart when the file is read back.
    void operator()(std::string_view name, const SavedString& value) {
        Add(name, MemberType::String(), value ? nrbf::Value::String(*value) : nrbf::Value());
    }
    template <IsRecord T>
    void operator()(std::string_view name, const T& value) {
        Add(name, RecordType<T>(), Build(value, _comparers));
    }
    // The declared type is the record class even when the value is null, so the member is present
    // in the object either way.
    template <IsRecord T>
    void operator()(std::string_view name, const std::optional<T>& value) {
        Add(name, RecordType<T>(), value ? nrbf::Value(Build(*value, _comparers)) : nrbf::Value());
    }
    // The declared type and the object itself use the same class name, hence the single className.
    // Lists are declared as a system class, while sets name the collections library explicitly.
    template <class T>
    void operator()(std::string_view name, const SavedList<T>& value) {
        std::string className = std::string(kListClass) + GenericArgument<T>();
        Add(name, MemberType::SystemClass(className), value ? nrbf::Value(List(className, *value)) : nrbf::Value());
    }
    template <class T>
    void operator()(std::string_view name, const SavedSet<T>& value) {
        std::string className = std::string(kHashSetClass) + GenericArgument<T>();
        Add(name, MemberType::Class(className, std::string(nrbf::kCollectionsLibrary)),
            value ? nrbf::Value(Set(className, *value)) : nrbf::Value());
    }

private:
    void Add(std::string_view name, MemberType type, nrbf::Value value) {
        _object.Add(std::string(name), std::move(type), std::move(value));
    }

    // Turns one entry into a tree value: a record becomes an object of its own, built with the
    // shared comparers, and an integer takes the width given by Element.
    template <class T>
    nrbf::Value ElementValue(const T& element) {
        if constexpr (IsRecord<T>) {
            return Build(element, _comparers);
        } else if constexpr (std::same_as<T, std::string>) {
            return nrbf::Value::String(element);
        } else {
            return nrbf::Primitive::Integer(Element<T>::kPrimitive, element);
        }
    }

    // Builds the list object with an items array of exactly the entry count, leaving no spare
    // slots. Three entries give an array of length 3, a size of 3 and a version of 3; an empty
    // list gives an array of length 0 and two zeros.
    template <class T>
    nrbf::ObjectPtr List(const std::string& className, const std::vector<T>& entries) {
        std::vector<nrbf::Value> items;
        items.reserve(entries.size());
        for (const auto& entry : entries)
            items.push_back(ElementValue(entry));
        auto list = std::make_shared<nrbf::Object>();
        list->className = className;
        list->Add(std::string(kListItems), ArrayType<T>(), nrbf::Array::Single(ElementType<T>(), std::move(items)));
        list->Add(std::string(kListSize), MemberType::Of(PrimitiveType::Int32), Int32Value(entries.size()));
        list->Add(std::string(kListVersion), MemberType::Of(PrimitiveType::Int32), Int32Value(entries.size()));
        return list;
    }

    // The entries come out of std::set in ascending order, so equal sets produce the same element
    // sequence whatever the order of insertion. An empty set still gets its elements array, with
    // length 0.
    template <class T>
    nrbf::ObjectPtr Set(const std::string& className, const std::set<T>& entries) {
        std::vector<nrbf::Value> elements;
        elements.reserve(entries.size());
        for (const auto& entry : entries)
            elements.push_back(ElementValue(entry));
        std::string comparerClass = std::string(kComparerClass) + GenericArgument<T>();
        // The map creates a null pointer on the first request for a class name, and the reference
        // lets the new comparer be stored in place. Later sets with the same element type then
        // point to the same object: UnlockedHandsIds and MergedHandsIds share one comparer, while
        // SkippedLevelIndices uses another.
        auto& comparer = _comparers[comparerClass];
        if (!comparer) {
            // The comparer gets a class name and no members.
            comparer = std::make_shared<nrbf::Object>();
            comparer->className = comparerClass;
        }
        auto set = std::make_shared<nrbf::Object>();
        set->className = className;
        set->library = nrbf::kCollectionsLibrary;
        set->Add(std::string(kSetVersion), MemberType::Of(PrimitiveType::Int32), Int32Value(entries.size()));
        set->Add(std::string(kSetComparer), MemberType::SystemClass(comparerClass), comparer);
        set->Add(std::string(kSetCapacity), MemberType::Of(PrimitiveType::Int32), Int32Value(entries.size()));
        set->Add(std::string(kSetElements), ArrayType<T>(), nrbf::Array::Single(ElementType<T>(), std::move(elements)));
        return set;
    }

    nrbf::Object& _object;
    // Owned by PlayerDataToTree and shared by all nested writers of one tree.
    std::map<std::string, nrbf::ObjectPtr>& _comparers;
};

// Ends the read by throwing, with a message such as "PlayerData.Keys: expected an integer". Being
// noreturn, it lets callers carry on after a failed check without an else branch.
[[noreturn]] void Refuse(std::string_view where, std::string_view expected) {
    throw nrbf::FormatError(fmt::format("{}: expected {}", where, expected));
}

// Types outside the listed integers, Boolean among them, fall to the default and are refused as
// numbers.
bool IsIntegerType(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::SByte:
        case PrimitiveType::Byte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

/// An integer of any stream width that fits the field: files of older versions may hold a narrower type.
template <class Int>
Int ReadInteger(const nrbf::Value& value, std::string_view where) {
    // The type test comes second because AsPrimitive is meant for a value already known to be
    // primitive.
    if (!value.IsPrimitive() || !IsIntegerType(value.AsPrimitive().type))
        Refuse(where, "an integer");
    const auto& primitive = value.AsPrimitive();
    if (std::holds_alternative<std::uint64_t>(primitive.data)) {
        std::uint64_t raw = primitive.AsUnsigned();
        // The comparison is made in unsigned form, before the cast, so that a large value cannot
        // turn negative and slip through. For example, 3000000000 is above the std::int32_t
        // maximum of 2147483647 and is refused, but it fits a std::int64_t field.
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            Refuse(where, "a smaller integer");
        return static_cast<Int>(raw);
    }
    std::int64_t raw = primitive.AsSigned();
    // Values are refused rather than clamped. For a std::int64_t field neither comparison can be
    // true, so each signed value passes.
    if (raw < std::numeric_limits<Int>::min() || raw > std::numeric_limits<Int>::max()) {
        Refuse(where, "a smaller integer");
    }
    return static_cast<Int>(raw);
}

// The class name from the stream loses its assembly qualifiers before the comparison, so className
// has to be given in the short form. The returned reference points into the tree and lasts as long
// as the tree does.
const nrbf::Object& ExpectObject(const nrbf::Value& value, std::string_view className, std::string_view where) {
    if (!value.IsObject() || nrbf::StripAssemblyQualifiers(value.AsObject()->className) != className) {
        Refuse(where, fmt::format("an object of class {}", className));
    }
    return *value.AsObject();
}

// Separates two cases: null gives a null pointer, which the caller treats as no entries, while
// anything other than a one-dimensional array throws. The pointer is borrowed from the tree.
const nrbf::Array* ExpectArray(const nrbf::Value& value, std::string_view where) {
    if (value.IsNull())
        return nullptr;
    if (!value.IsArray() || value.AsArray()->lengths.size() != 1)
        Refuse(where, "a one-dimensional array");
    return value.AsArray().get();
}

/// Reads the members of a record from a class object; a member the object lacks keeps the record's default.
class TreeReader {
public:
    // The object is kept by reference and must outlive the reader; the path is an owned string
    // that serves error messages.
    TreeReader(const nrbf::Object& object, std::string path) : _object(object), _path(std::move(path)) {}

    // Checks the class first, then starts from a default record and lets Fields overwrite the
    // members that are found. Nested records extend the path, so a bad field inside RateUsData is
    // reported as "PlayerData.RateUsData.RateUsLevels".
    template <class T>
    static T Build(const nrbf::Value& value, std::string_view where) {
        const nrbf::Object& object = ExpectObject(value, Record<T>::kClass, where);
        T record;
        TreeReader reader(object, std::string(where));
        Record<T>::Fields(record, reader);
        return record;
    }

    void operator()(std::string_view name, bool& field) {
        if (const auto* member = Find(name)) {
            // No conversion takes place: an integer 0 or 1 stored for a flag is refused, although
            // integers of other widths are accepted for number fields.
            if (!member->value.IsPrimitive() || member->value.AsPrimitive().type != PrimitiveType::Boolean) {
                Refuse(Where(name), "a boolean");
            }
            field = member->value.AsPrimitive().AsBool();
        }
    }
    void operator()(std::string_view name, std::int32_t& field) {
        if (const auto* member = Find(name))
            field = ReadInteger<std::int32_t>(member->value, Where(name));
    }
    void operator()(std::string_view name, std::int64_t& field) {
        if (const auto* member = Find(name))
            field = ReadInteger<std::int64_t>(member->value, Where(name));
    }
    // A member that is present with a null value sets the field to null, while an absent member
    // leaves the field as it was.
    void operator()(std::string_view name, SavedString& field) {
        if (const auto* member = Find(name))
            field = ReadString(member->value, Where(name));
    }
    // Has no null case of its own, unlike the optional form below; the value goes straight to the
    // class check in ExpectObject.
    template <IsRecord T>
    void operator()(std::string_view name, T& field) {
        if (const auto* member = Find(name))
            field = Build<T>(member->value, Where(name));
    }
    template <IsRecord T>
    void operator()(std::string_view name, std::optional<T>& field) {
        if (const auto* member = Find(name)) {
            // A present member replaces the default in full, so the field is cleared before the
            // null test and stays null if the value is null.
            field.reset();
            if (!member->value.IsNull())
                field = Build<T>(member->value, Where(name));
        }
    }
    template <class T>
    void operator()(std::string_view name, SavedList<T>& field) {
        if (const auto* member = Find(name)) {
            field.reset();
            if (!member->value.IsNull())
                field = ReadList<T>(member->value, Where(name));
        }
    }
    template <class T>
    void operator()(std::string_view name, SavedSet<T>& field) {
        if (const auto* member = Find(name)) {
            // The reset matters for the reward sets of JourneyRewardsProgressData, which start as
            // empty sets. Without it, a set saved as null would be read back as empty.
            field.reset();
            if (!member->value.IsNull())
                field = ReadSet<T>(member->value, Where(name));
        }
    }

private:
    const nrbf::Member* Find(std::string_view name) const { return _object.Find(name); }
    // Called with the member name to extend the path, as in "PlayerData" and "Keys" giving
    // "PlayerData.Keys".
    std::string Where(std::string_view name) const { return _path + "." + std::string(name); }

    static SavedString ReadString(const nrbf::Value& value, std::string_view where) {
        if (value.IsNull())
            return std::nullopt;
        if (!value.IsString())
            Refuse(where, "a string");
        return value.AsString();
    }

    // The path already carries the index of the entry. A record entry passes it on to Build, so an
    // error inside the third skin reads "PlayerData.SkinDatas[2].Id".
    template <class T>
    static T ReadElement(const nrbf::Value& value, const std::string& where) {
        if constexpr (IsRecord<T>) {
            return Build<T>(value, where);
        } else if constexpr (std::same_as<T, std::string>) {
            if (!value.IsString())
                Refuse(where, "a string");
            return value.AsString();
        } else {
            return ReadInteger<T>(value, where);
        }
    }

    // Reads the first size entries of the items array and ignores the rest, since a .NET list
    // usually keeps spare capacity. With a size of 3 and an array of 4, entries 0 to 2 are read
    // and slot 3 is not examined, whatever it holds.
    template <class T>
    static std::vector<T> ReadList(const nrbf::Value& value, const std::string& where) {
        const auto& list = ExpectObject(value, std::string(kListClass) + ShortGenericArgument<T>(), where);
        const auto* sizeMember = list.Find(kListSize);
        const auto* itemsMember = list.Find(kListItems);
        // Both members are required, even for an empty list. Sets are treated more leniently, as
        // their elements may be absent.
        if (sizeMember == nullptr || itemsMember == nullptr)
            Refuse(where, "a list with items and a size");
        auto size = ReadInteger<std::int32_t>(sizeMember->value, where + "._size");
        const nrbf::Array* items = ExpectArray(itemsMember->value, where + "._items");
        // A null items array counts as length 0, so it passes the next check only with a size of
        // 0. The loop below therefore does not run when items is null.
        std::size_t available = items != nullptr ? items->elements.size() : 0;
        // This check has to precede reserve and the loop, which both rely on a size that is not
        // negative and lies within the array.
        if (size < 0 || static_cast<std::size_t>(size) > available)
            Refuse(where, "a size within the list's items");
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(size));
        for (std::int32_t i = 0; i < size; ++i) {
            result.push_back(
                ReadElement<T>(items->elements[static_cast<std::size_t>(i)], fmt::format("{}[{}]", where, i)));
        }
        return result;
    }

    // Uses the elements array alone; the stored version, comparer and capacity have no effect on
    // the result. Repeated entries collapse into one, so the set may end up smaller than the
    // array.
    template <class T>
    static std::set<T> ReadSet(const nrbf::Value& value, const std::string& where) {
        const auto& set = ExpectObject(value, std::string(kHashSetClass) + ShortGenericArgument<T>(), where);
        std::set<T> result;
        // An empty set may be written without its elements.
        const auto* elementsMember = set.Find(kSetElements);
        if (elementsMember == nullptr)
            return result;
        // A null elements array is read as an empty set, the same as an absent one. A null set is
        // handled earlier, by the caller, and stays null.
        const nrbf::Array* elements = ExpectArray(elementsMember->value, where + ".Elements");
        if (elements == nullptr)
            return result;
        // The index counts array positions, including skipped nulls, so an error path points to
        // the actual slot in the file.
        for (std::size_t i = 0; i < elements->elements.size(); ++i) {
            const nrbf::Value& element = elements->elements[i];
            if (element.IsNull())
                continue;  // a null id names nothing
            result.insert(ReadElement<T>(element, fmt::format("{}[{}]", where, i)));
        }
        return result;
    }

    const nrbf::Object& _object;
    std::string _path;
};

// Collects the size limits and the class names that a player data stream may use. The names are in
// the short form without assemblies, the same form that ExpectObject compares with.
nrbf::ReadOptions MakeReadOptions() {
    nrbf::ReadOptions options;
    // The shifts give 1048576 bytes for the stream, 16384 bytes for one string and 65536 entries
    // for one array.
    options.limits.maxStreamBytes = std::size_t{1} << 20;
    options.limits.maxStringBytes = std::size_t{16} << 10;
    options.limits.maxArrayLength = std::size_t{1} << 16;
    options.limits.maxMembers = 128;
    // Matches ExpectArray, which accepts one-dimensional arrays only.
    options.limits.maxRank = 1;
    // The trees built by PlayerDataToTree nest objects and arrays at most four deep, for example
    // the player record, a list, its items array and a SkinData. A deeper record structure has to
    // be weighed against this limit.
    options.limits.maxDepth = 8;
    options.limits.maxObjects = std::size_t{1} << 16;
    options.limits.maxReferences = std::size_t{1} << 16;
    options.limits.maxTotalSlots = std::size_t{1} << 18;
    // The type_identity argument carries just a type, so no record has to be constructed. The
    // calls below cover the 13 Record specializations; a new one needs its own line here.
    auto allow = [&options]<class T>(std::type_identity<T>) { options.allowedClasses.emplace(Record<T>::kClass); };
    allow(std::type_identity<PlayerData>{});
    allow(std::type_identity<RateUsData>{});
    allow(std::type_identity<FeatureData>{});
    allow(std::type_identity<SkinData>{});
    allow(std::type_identity<SkinSelectionData>{});
    allow(std::type_identity<SkinShopData>{});
    allow(std::type_identity<PetUpgradesData>{});
    allow(std::type_identity<VipSubscriptionData>{});
    allow(std::type_identity<VipOfferData>{});
    allow(std::type_identity<OffersShopData>{});
    allow(std::type_identity<VipTrialData>{});
    allow(std::type_identity<EconomyEventData>{});
    allow(std::type_identity<JourneyRewardsProgressData>{});
    // The calls below match the element types of the SavedList fields. A list field with a new
    // element type needs another call, or its class name is not among the allowed ones.
    auto list = [&options]<class T>(std::type_identity<T>) {
        options.allowedClasses.emplace(std::string(kListClass) + ShortGenericArgument<T>());
    };
    list(std::type_identity<FeatureData>{});
    list(std::type_identity<SkinData>{});
    list(std::type_identity<SkinSelectionData>{});
    list(std::type_identity<SkinShopData>{});
    list(std::type_identity<PetUpgradesData>{});
    list(std::type_identity<std::int32_t>{});
    // Each set type brings three names: the set itself and the two comparer classes that may
    // accompany it. The calls below cover strings and both integer widths, the element types of
    // the SavedSet fields.
    auto set = [&options]<class T>(std::type_identity<T>) {
        options.allowedClasses.emplace(std::string(kHashSetClass) + ShortGenericArgument<T>());
        options.allowedClasses.emplace(std::string(kComparerClass) + ShortGenericArgument<T>());
        options.allowedClasses.emplace(std::string(kObjectComparerClass) + ShortGenericArgument<T>());
    };
    set(std::type_identity<std::string>{});
    set(std::type_identity<std::int32_t>{});
    set(std::type_identity<std::int64_t>{});
    return options;
}

}  // namespace

// The comparer map lives for one call, so comparers are shared within a tree but not between
// trees. The objects that use them keep them alive after the map is gone.
nrbf::ObjectPtr PlayerDataToTree(const PlayerData& data) {
    std::map<std::string, nrbf::ObjectPtr> comparers;
    return TreeWriter::Build(data, comparers);
}

// "PlayerData" is the start of each error path. The Version member is returned as stored; bringing
// an older record up to date is the separate step of UpgradePlayerData.
PlayerData PlayerDataFromTree(const nrbf::Value& root) {
    return TreeReader::Build<PlayerData>(root, "PlayerData");
}

// The options are built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Initialization of a local static is thread-safe in C++.
const nrbf::ReadOptions& PlayerDataReadOptions() {
    static const nrbf::ReadOptions options = MakeReadOptions();
    return options;
}

// Writes the Version that the record holds and does not set it to kPlayerDataVersion.
std::vector<std::byte> EncodePlayerData(const PlayerData& data) {
    return nrbf::Write(PlayerDataToTree(data));
}

// The tree is a temporary that lives until the record has been built. The record owns its strings
// and collections, so nothing in it refers to the tree or to the stream afterwards.
PlayerData DecodePlayerData(std::span<const std::byte> stream) {
    return PlayerDataFromTree(nrbf::Read(stream, PlayerDataReadOptions()));
}

}  // namespace foundation
