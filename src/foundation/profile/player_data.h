// The saved player record and the small value records kept inside it. Field names, types and order are those of the
// save file; a null string or collection (std::nullopt) is kept apart from an empty one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// A saved string: null or text.
using SavedString = std::optional<std::string>;
/// A saved list: null or its entries in order.
template <class T>
using SavedList = std::optional<std::vector<T>>;
/// A saved hash set: null or its distinct entries.
template <class T>
using SavedSet = std::optional<std::set<T>>;

/// State of the rate-us prompt.
struct RateUsData {
    bool RateUsDeniedCompletely = false;
    bool RateUsFirstCancel = false;
    bool RateUsSecondCancel = false;
    std::int32_t RateUsLevels = 0;
    std::int32_t RateUsSessionsPlayed = 0;
    std::int64_t LastCancelTime = 0;
    bool operator==(const RateUsData&) const = default;
};

/// One feature of the feature track: its place in the track and its unlock progress in percent.
struct FeatureData {
    std::int32_t Index = 0;
    std::int32_t Progress = 0;
    std::int32_t UnlockingLevelIndex = 0;
    bool operator==(const FeatureData&) const = default;
};

/// Unlock state of one skin.
struct SkinData {
    SavedString Id;
    bool Unlocked = false;
    std::int32_t AdsWatched = 0;
    bool operator==(const SkinData&) const = default;
};

/// The skin selected for one hand.
struct SkinSelectionData {
    SavedString EntityId;
    SavedString SkinId;
    bool operator==(const SkinSelectionData&) const = default;
};

/// The random-unlock price of one hand's skins.
struct SkinShopData {
    SavedString EntityId;
    std::int32_t RandomUnlockPrice = 0;
    bool operator==(const SkinShopData&) const = default;
};

/// Upgrade levels of one pet.
struct PetUpgradesData {
    SavedString PetId;
    std::int32_t AttackLevel = 0;
    std::int32_t HealthLevel = 0;
    bool operator==(const PetUpgradesData&) const = default;
};

/// VIP subscription state.
struct VipSubscriptionData {
    bool IsVipEnabled = false;
    std::int64_t LastDailyRewardTime = 0;
    bool operator==(const VipSubscriptionData&) const = default;
};

/// VIP offer prompt state.
struct VipOfferData {
    bool WasShown = false;
    std::int32_t LastShowLevel = 0;
    bool operator==(const VipOfferData&) const = default;
};

/// The shop's rewarded-offer timer.
struct OffersShopData {
    std::int64_t LastAdOfferTime = 0;
    bool operator==(const OffersShopData&) const = default;
};

/// VIP trial state.
struct VipTrialData {
    bool IsUsed = false;
    bool IsActivated = false;
    std::int64_t ActivationTime = 0;
    bool WasShown = false;
    std::int32_t LastShowLevel = 0;
    bool operator==(const VipTrialData&) const = default;
};

/// The pending per-level economy analytics event.
struct EconomyEventData {
    SavedString LevelNumber;
    SavedString Status;
    std::int32_t NormalAttemptNumber = 0;
    std::int32_t BonusAttemptNumber = 0;
    bool IsBonusLevel = false;
    std::int64_t CoinsAmount = 0;
    std::int64_t CoinsSpend = 0;
    SavedString UsedLeftGloveId;
    SavedString UsedRightGloveId;
    std::int32_t PetsAmount = 0;
    SavedString UsedPetId;
    bool operator==(const EconomyEventData&) const = default;
};

/// The journey-track state. A new one has both sets empty, not null.
struct JourneyRewardsProgressData {
    bool Activated = false;
    bool HasJourneyPass = false;
    std::int32_t CurrentRewardIndex = 0;
    std::int64_t LastRewardTime = 0;
    SavedSet<std::int32_t> CollectedFreeRewards = std::set<std::int32_t>{};
    SavedSet<std::int32_t> CollectedPaidRewards = std::set<std::int32_t>{};
    std::int32_t RewardsThisDay = 0;
    std::int32_t InputsFromLobby = 0;
    bool operator==(const JourneyRewardsProgressData&) const = default;
};

/// All progress of the player, as saved. A fresh record has every number 0, every flag false and every string and
/// collection null. Times are whole seconds since 1970-01-01 UTC.
struct PlayerData {
    std::int32_t Version = 0;
    std::int32_t VisualLevelIndex = 0;
    std::int32_t MaxActualLevelIndex = 0;
    std::int32_t VisualLocationIndex = 0;
    std::int32_t ActualLocationIndex = 0;
    std::int32_t LocationLevelIndex = 0;
    std::int64_t SoftCurrency = 0;
    std::int32_t PlaceInLeaderboard = 0;
    std::int32_t Killings = 0;
    bool VibroDisabled = false;
    bool SoundDisabled = false;
    foundation::RateUsData RateUsData;
    std::int32_t TotalSessionsPlayed = 0;
    SavedSet<std::string> UnlockedHandsIds;
    SavedString SelectedRightHandId;
    SavedString SelectedLeftHandId;
    SavedString PreviousRightHandId;
    SavedString PreviousLeftHandId;
    FeatureData UnlockingFeatureData;
    SavedList<FeatureData> UnlockedFeatureDatas;
    bool KnifeTutorialPassed = false;
    bool LimbsRemovingTutorialPassed = false;
    SavedList<SkinData> SkinDatas;
    SavedList<SkinSelectionData> SkinSelectionDatas;
    SavedList<SkinShopData> SkinShopDatas;
    SavedSet<std::string> NewHandsIds;
    bool LabTutorialPassed = false;
    bool CraftLabTutorialPassed = false;
    bool FreeCombinationUsed = false;
    SavedSet<std::int32_t> SkippedLevelIndices;
    SavedSet<std::string> Entitlements;
    std::int32_t Keys = 0;
    std::int32_t ChestOffersCount = 0;
    SavedSet<std::string> MergedHandsIds;
    bool NoAdsOffered = false;
    std::int32_t LevelsToOfferSuperpower = 0;
    SavedSet<std::string> UnlockedPetsIds;
    SavedString SelectedPetId;
    bool NoPetsSelected = false;
    SavedList<PetUpgradesData> PetUpgradesDatas;
    bool PetRechargeTutorialPassed = false;
    std::int64_t Zuvadar = 0;
    foundation::VipSubscriptionData VipSubscriptionData;
    foundation::VipOfferData VipOfferData;
    foundation::OffersShopData OffersShopData;
    foundation::EconomyEventData EconomyEventData;
    bool ShouldSendEconomyEvent = false;
    std::int64_t LastDayCheckTime = 0;
    bool DailyRewardsActivated = false;
    std::int64_t LastDailyRewardTime = 0;
    std::int32_t DailyRewardsLoopDay = 0;
    SavedList<std::int32_t> CollectedDailyRewardsLoopDays;
    bool ProgressRewardsActivated = false;
    std::int32_t ProgressRewardsIterationIndex = 0;
    std::int32_t ProgressRewardsDay = 0;
    std::int32_t LastProgressRewardDay = 0;
    SavedList<std::int32_t> CollectedProgressRewardsDays;
    std::optional<JourneyRewardsProgressData> JourneyRewardsProgress;
    std::int32_t DailyBonusInputsFromLobby = 0;
    SavedString LastPurchaseId;
    foundation::VipTrialData VipTrialData;
    std::int64_t FirstLaunchTime = 0;
    std::int32_t CollectedDailyLadderCount = 0;
    std::int32_t WatchedRewardedVideos = 0;
    std::int64_t TotalPlayTimeSeconds = 0;
    SavedSet<std::int64_t> PlayTimeTriggeredMilestones;
    bool operator==(const PlayerData&) const = default;
};

/// The record format version that this build writes.
inline constexpr std::int32_t kPlayerDataVersion = 2;

/// The super hands that records of version 1 could hold without having merged them; upgrading locks them again.
inline constexpr std::array<std::string_view, 15> kVersionOneLockedHands = {
    "GlassHand",   "BlackHoleHand", "WhirlpoolHand", "MeteorHand",     "FlamerHand",
    "PumpHand",    "IceHand",       "MeltHand",      "EarthquakeHand", "ThunderCloudsHand",
    "TyphoonHand", "BlueShotHand",  "DarkBlastHand", "RedBlastHand",   "GreenShotHand"};

/// Brings a loaded record to kPlayerDataVersion. A version-1 record loses the hands of kVersionOneLockedHands from its
/// unlocked and new hands (both sets then exist, empty if they were null); selected hands, merged hands and skins stay.
/// Any version other than the current one is then marked current.
void UpgradePlayerData(PlayerData& data);

}  // namespace foundation
