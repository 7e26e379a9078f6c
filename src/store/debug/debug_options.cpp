/*
 * Builds the debug panel's entries and carries out their actions. Entries() binds the entries to
 * one options object: number entries read and write its fields, action entries call its methods,
 * and some of those methods take the edited fields as input, as when ForwardDays is set before
 * MoveTimeForwardDays runs. Actions that change a balance or the saved clocks write the player
 * record first and publish on the hub afterwards, so listeners find the new state. The entries
 * refer to the options object and must not outlive it.
 */
#include "store/debug/debug_options.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/levels/world_logic.h"
#include "platform/kit_services.h"
#include "world/enemies/enemy.h"

namespace store {

using foundation::Hub;
using foundation::PlayerProfile;

namespace {

std::unique_ptr<DebugOptions> instance;

constexpr std::int64_t kThousand = 1000;
constexpr std::int64_t kTenThousand = 10000;
constexpr std::int64_t kTenVovodo = 10;

/// A level or location number from 1 as the record's index from 0; 0 gives −1, which the record's setter raises.
std::int32_t IndexOf(std::uint32_t number) {
    // Widened before the subtraction: in 32-bit unsigned arithmetic 0 − 1 would wrap to
    // 4294967295. The largest input, 4294967295, becomes 4294967294 and is then cut to 2147483647
    // so that it fits the signed result.
    const std::int64_t index = static_cast<std::int64_t>(number) - 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(index, std::numeric_limits<std::int32_t>::max()));
}

DebugEntry Action(const char* name, const char* category, const char* displayName, void (DebugOptions::*action)(),
                  DebugOptions& options) {
    DebugEntry entry;
    entry.name = name;
    entry.category = category;
    entry.displayName = displayName;
    entry.kind = DebugEntryKind::Action;
    entry.run = [&options, action] { (options.*action)(); };
    return entry;
}

// Binds an entry to a field by reference, with the kind taken from the field's signedness. The
// setter only casts: it relies on SetFromText having limited the number to 32 bits, so T should be
// a 32-bit integer, as a narrower one would lose high bits.
template <class T>
DebugEntry Number(const char* name, const char* category, const char* displayName, T& value) {
    DebugEntry entry;
    entry.name = name;
    entry.category = category;
    entry.displayName = displayName;
    entry.kind = std::is_signed_v<T> ? DebugEntryKind::Integer : DebugEntryKind::UnsignedInteger;
    entry.getNumber = [&value] { return static_cast<std::int64_t>(value); };
    entry.setNumber = [&value](std::int64_t number) { value = static_cast<T>(number); };
    return entry;
}

// Leaves displayName empty, so Label() gives the code name. The text is captured by reference, so
// it must be a string that lives as long as the entry, not a temporary.
DebugEntry Text(const char* name, const char* category, const std::string& value) {
    DebugEntry entry;
    entry.name = name;
    entry.category = category;
    entry.kind = DebugEntryKind::ReadOnlyText;
    entry.getText = [&value] { return value; };
    return entry;
}

}  // namespace

// The common and super lists share no name and together make up kAllHands: 14 + 26 = 40. A new
// hand belongs in one of them and in kAllHands, with both sizes raised; a size larger than its
// list would leave null pointers at the end.
const std::array<const char*, 14> DebugOptions::kCommonHands = {
    "LightHand", "WaterHand",       "FireHand",          "KnifeHand",       "EarthHand",
    "AirHand",   "LightEnergyHand", "DarkEnergyHand",    "MetalLiquidHand", "GreenBeamHand",
    "RedHand",   "ForceHand",       "LimbsRemovingHand", "ForestHand",
};

const std::array<const char*, 26> DebugOptions::kSuperHands = {
    "GlassHand",        "BlackHoleHand", "WhirlpoolHand",  "MeteorHand",        "FlamerHand",   "PumpHand",
    "IceHand",          "MeltHand",      "EarthquakeHand", "ThunderCloudsHand", "TyphoonHand",  "BlueShotHand",
    "DarkBlastHand",    "RedBlastHand",  "GreenShotHand",  "SonicHand",         "WreckingHand", "AcidHand",
    "AvadaKedavraHand", "PhaserHand",    "IsokineticHand", "ChloroplastHand",   "PolaronHand",  "RadiantHand",
    "PlasmaHand",       "WhipchainHand",
};

// Every hand, the common and the super ones mixed, in the order they are unlocked.
const std::array<const char*, 40> DebugOptions::kAllHands = {
    "LightHand",       "WaterHand",      "FireHand",          "KnifeHand",     "EarthHand",      "AirHand",
    "LightEnergyHand", "DarkEnergyHand", "MetalLiquidHand",   "GreenBeamHand", "GlassHand",      "BlackHoleHand",
    "WhirlpoolHand",   "MeteorHand",     "FlamerHand",        "PumpHand",      "IceHand",        "MeltHand",
    "RedHand",         "ForceHand",      "LimbsRemovingHand", "ForestHand",    "EarthquakeHand", "ThunderCloudsHand",
    "TyphoonHand",     "BlueShotHand",   "DarkBlastHand",     "RedBlastHand",  "GreenShotHand",  "SonicHand",
    "WreckingHand",    "AcidHand",       "AvadaKedavraHand",  "PhaserHand",    "IsokineticHand", "ChloroplastHand",
    "PolaronHand",     "RadiantHand",    "PlasmaHand",        "WhipchainHand",
};

DebugOptions& DebugOptions::Instance() {
    if (!instance)
        instance = std::make_unique<DebugOptions>();
    return *instance;
}

// Edited values are back at their defaults at the next Instance() call. References and entries
// taken earlier point at the destroyed object and must be fetched again.
void DebugOptions::ResetInstance() {
    instance.reset();
}

// Makes a new list at each call, but the lists act on the same fields. The order matters: the
// panel starts a new title whenever the category changes, so entries of one category must stay
// together. Names must stay unique, because FindDebugEntry returns the first match. An empty
// display name, as in the Time entries, shows the code name.
std::vector<DebugEntry> DebugOptions::Entries() {
    using O = DebugOptions;
    O& o = *this;
    return {
        Number("ForwardDays", Time, "", ForwardDays),
        Number("ForwardHours", Time, "", ForwardHours),
        Action("MoveTimeForwardDays", Time, "", &O::MoveTimeForwardDays, o),
        Action("MoveTimeForwardHours", Time, "", &O::MoveTimeForwardHours, o),
        Action("ShowMediationDebugger", Integrations, "Show Mediation Debugger", &O::ShowMediationDebugger, o),
        Action("AddThousandSoftCurrency", Currency, "+1000", &O::AddThousandSoftCurrency, o),
        Action("AddTenThousandsSoftCurrency", Currency, "+10000", &O::AddTenThousandsSoftCurrency, o),
        Action("RemoveThousandSoftCurrency", Currency, "-1000", &O::RemoveThousandSoftCurrency, o),
        Action("RemoveTenThousandsSoftCurrency", Currency, "-10000", &O::RemoveTenThousandsSoftCurrency, o),
        Action("AddOneKey", Keys, "+1", &O::AddOneKey, o),
        Action("RemoveOneKey", Keys, "-1", &O::RemoveOneKey, o),
        Action("AddTenVovodo", Zuvadar, "+10", &O::AddTenVovodo, o),
        Action("RemoveTenVovodo", Zuvadar, "-10", &O::RemoveTenVovodo, o),
        Number("SpecifiedLocation", Levels, "Specified Location", SpecifiedLocation),
        Number("SpecifiedLevel", Levels, "Specified Level", SpecifiedLevel),
        Action("WinLevel", Levels, "Win Level", &O::WinLevel, o),
        Action("FailLevel", Levels, "Fail Level", &O::FailLevel, o),
        Action("LoadSpecifiedLevel", Levels, "Load Specified Level", &O::LoadSpecifiedLevel, o),
        Number("LevelToGo", GoTo, "Level To Go", LevelToGo),
        Action("GoToLevel", GoTo, "Go To Level", &O::GoToLevel, o),
        Action("KillEnemies", Gameplay, "Kill Enemies", &O::KillEnemies, o),
        Action("UnlcokAllHands", Hands, "Unlock All Hands", &O::UnlcokAllHands, o),
        Action("UnlcokCommonHands", Hands, "Unlock Common Hands", &O::UnlcokCommonHands, o),
        Action("UnlockSuperHands", Hands, "Unlock Super Hands", &O::UnlockSuperHands, o),
        Action("GetFreeMerge", Hands, "Get Free Merge", &O::GetFreeMerge, o),
        Action("UnlockAllSkins", Skins, "Unlock all skins", &O::UnlockAllSkins, o),
        Action("UnlockAllPets", Pets, "Unlock All Pets", &O::UnlockAllPets, o),
        Text("FirstSpace", JustBottomSpace, FirstSpace),
        Text("SecondSpace", JustBottomSpace, SecondSpace),
    };
}

// Time -----------------------------------------------------------------------------------------------------------

std::int64_t DebugOptions::MovedBack(std::int64_t unixSeconds, foundation::TimeSpan span) {
    // A value outside the date-times cannot be read as one; neither can a result past either end.
    if (unixSeconds < kEarliestTimeSeconds || unixSeconds > kLatestTimeSeconds)
        return kEarliestTimeSeconds;
    const std::int64_t seconds = span.count();
    // Compares the room left with the span instead of subtracting first, as the difference itself
    // could overflow. A time 86400 seconds after the earliest, moved back by 172800, lacks the
    // room and becomes the earliest; moved back by 3600, it lands 82800 seconds after it. A
    // negative span moves the time later and is measured against the latest end.
    if (seconds > 0 ? unixSeconds - kEarliestTimeSeconds < seconds : kLatestTimeSeconds - unixSeconds < -seconds)
        return kEarliestTimeSeconds;
    return unixSeconds - seconds;
}

// The saved times go back while the current time is left alone, so the time elapsed since each of
// them grows by the span.
void DebugOptions::MoveTimeBack(foundation::TimeSpan span) {
    PlayerProfile::SetFirstLaunchTime(MovedBack(PlayerProfile::FirstLaunchTime(), span));
    PlayerProfile::SetLastDailyRewardTime(MovedBack(PlayerProfile::LastDailyRewardTime(), span));
    PlayerProfile::SetLastDayCheckTime(MovedBack(PlayerProfile::LastDayCheckTime(), span));
    // Held by reference, so the assignment changes the record in place and no setter follows.
    foundation::JourneyRewardsProgressData& journey = PlayerProfile::JourneyRewardsProgress();
    journey.LastRewardTime = MovedBack(journey.LastRewardTime, span);
    // This and the two records after it are local copies, so each must be handed back through its
    // setter or the change is lost.
    foundation::VipSubscriptionData vip = PlayerProfile::VipSubscriptionData();
    vip.LastDailyRewardTime = MovedBack(vip.LastDailyRewardTime, span);
    PlayerProfile::SetVipSubscriptionData(vip);
    foundation::OffersShopData shop = PlayerProfile::OffersShopData();
    shop.LastAdOfferTime = MovedBack(shop.LastAdOfferTime, span);
    PlayerProfile::SetOffersShopData(shop);
    foundation::VipTrialData trial = PlayerProfile::VipTrialData();
    trial.ActivationTime = MovedBack(trial.ActivationTime, span);
    PlayerProfile::SetVipTrialData(trial);
    // Published last, so a listener that reads the record finds the times already moved.
    Hub::MoveTimeCheatUsed.Publish(span);
}

void DebugOptions::MoveTimeForwardDays() {
    // Widened before multiplying: 30000 days are 2592000000 seconds, more than a signed 32-bit
    // number can hold. A negative ForwardDays moves the saved times later instead.
    MoveTimeBack(foundation::TimeSpan(static_cast<std::int64_t>(ForwardDays) * kSecondsPerDay));
}

void DebugOptions::MoveTimeForwardHours() {
    MoveTimeBack(foundation::TimeSpan(static_cast<std::int64_t>(ForwardHours) * kSecondsPerHour));
}

void DebugOptions::ShowMediationDebugger() {
    if (platform::AdMediation* mediation = platform::KitServices::Installed().mediation)
        mediation->ShowMediationDebugger();
}

// Currencies -----------------------------------------------------------------------------------------------------

void DebugOptions::AddSoftCurrency(std::int64_t amount) {
    // Removing is adding a negative amount. The refresh follows the write so that a listener reads
    // the new balance.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + amount);
    Hub::ForceRefreshSoftCurrency.Publish();
}

void DebugOptions::AddZuvadar(std::int64_t amount) {
    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + amount);
    Hub::ForceRefreshZuvadar.Publish();
}

void DebugOptions::AddThousandSoftCurrency() {
    AddSoftCurrency(kThousand);
}

void DebugOptions::AddTenThousandsSoftCurrency() {
    AddSoftCurrency(kTenThousand);
}

void DebugOptions::RemoveThousandSoftCurrency() {
    AddSoftCurrency(-kThousand);
}

void DebugOptions::RemoveTenThousandsSoftCurrency() {
    AddSoftCurrency(-kTenThousand);
}

void DebugOptions::AddOneKey() {
    PlayerProfile::SetKeys(PlayerProfile::Keys() + 1);
    Hub::ForceRefreshKeys.Publish();
}

void DebugOptions::RemoveOneKey() {
    PlayerProfile::SetKeys(PlayerProfile::Keys() - 1);
    Hub::ForceRefreshKeys.Publish();
}

void DebugOptions::AddTenVovodo() {
    AddZuvadar(kTenVovodo);
}

void DebugOptions::RemoveTenVovodo() {
    AddZuvadar(-kTenVovodo);
}

// Levels ---------------------------------------------------------------------------------------------------------

void DebugOptions::WinLevel() {
    // The empty reference names no particular enemy, so listeners must accept a null one. The
    // finish is published after the boss and progress signals.
    Hub::BossDefeated.Publish(engine::Ref<world::Enemy>{});
    Hub::AddLevelProgress.Publish(1.0f);
    Hub::PlayerFinished.Publish();
}

void DebugOptions::FailLevel() {
    // Sets no level state itself; the failure comes from how the game answers an enemy attack.
    Hub::EnemyAttack.Publish();
}

void DebugOptions::LoadSpecifiedLevel() {
    // Both indices must be stored before the reload is published. Location 2 and level 3 are
    // stored as 1 and 2.
    PlayerProfile::SetActualLocationIndex(IndexOf(SpecifiedLocation));
    PlayerProfile::SetLocationLevelIndex(IndexOf(SpecifiedLevel));
    Hub::ReloadLevel.Publish();
}

void DebugOptions::GoToLevel() {
    // The number is passed on as typed, without the shift to an index that LoadSpecifiedLevel
    // makes, and ahead of the reload.
    Hub::ForceGoToLevel.Publish(LevelToGo);
    Hub::ReloadLevel.Publish();
}

void DebugOptions::KillEnemies() {
    // Outside a level (the first scene, a world still loading) there is nothing to kill.
    engine::Ref<gameplay::WorldLogic> world = gameplay::WorldLogic::Instance();
    if (!world)
        return;
    engine::Ref<gameplay::LevelLogic> level = world->CurrentLevel();
    if (!level)
        return;
    // A copy: a death may change the level's own lists.
    std::vector<engine::Ref<world::Enemy>> enemies;
    level->GetActiveEnemies(enemies);
    for (engine::Ref<world::Enemy>& enemy : enemies) {
        // Checked at each turn, so a reference that an earlier death has emptied is skipped.
        if (enemy)
            enemy->Kill();
    }
}

// Collections ----------------------------------------------------------------------------------------------------

void DebugOptions::UnlcokAllHands() {
    for (const char* id : kAllHands)
        foundation::HandsManager::UnlockHand(id);
}

void DebugOptions::UnlcokCommonHands() {
    for (const char* id : kCommonHands)
        foundation::HandsManager::UnlockHand(id);
}

void DebugOptions::UnlockSuperHands() {
    for (const char* id : kSuperHands)
        foundation::HandsManager::UnlockHand(id);
}

void DebugOptions::GetFreeMerge() {
    // Clears the used mark, so the free combination counts as unused again; no refresh is
    // published here.
    PlayerProfile::SetFreeCombinationUsed(false);
}

void DebugOptions::UnlockAllSkins() {
    // Does nothing when there is no skins manager; hands and pets are unlocked through static
    // calls and need no instance here.
    if (engine::Ref<foundation::SkinsManager> skins = foundation::SkinsManager::Instance())
        skins->UnlockAllSkins();
}

void DebugOptions::UnlockAllPets() {
    // Ids count from 1, so the loop includes kPetCount: Pet_1 to Pet_10.
    for (int pet = 1; pet <= kPetCount; ++pet)
        foundation::PetsManager::UnlockPet("Pet_" + std::to_string(pet));
}

}  // namespace store
