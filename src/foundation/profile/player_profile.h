// The one saved player record of the process: loaded before the first scene, read and changed through typed
// accessors, written whole only when the application is paused or loses focus.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/profile/local_time.h"
#include "foundation/profile/player_data.h"

namespace foundation {

/// The static store of the player record. No accessor touches the disk; setters with rules clamp, publish on the
/// hub (on every write, also when the value does not change) or switch sound and haptics, all others are plain.
/// Collection getters create an empty collection in a null field and return the stored one for in-place changes.
class PlayerProfile {
public:
    static constexpr std::string_view kFolderName = "Data";
    static constexpr std::string_view kFileName = "PlayerData.dat";

    // Life of the store
    /// The start-up hook (before the first scene): load or create the record, apply the sound and vibration
    /// settings, bring the record to the current version and start listening to pause and focus.
    static void Init();
    /// Writes the record durably, at most once a frame and only after Init; failures are logged, never thrown.
    static void SaveData();
    /// Writes the record durably now, even when it was written earlier in this frame: a paid order is confirmed
    /// only once its grant is on disk. False when the record is not loaded or the write failed (logged).
    static bool SaveDataNow();
    /// The application's focus and pause notifications: losing focus or pausing closes the play session and saves;
    /// gaining focus or resuming opens a new session.
    static void OnApplicationFocus(bool focused);
    static void OnApplicationPause(bool paused);
    /// Forgets the record, the paths and every flag (a fresh game in the same process).
    static void Reset();
    static bool IsLoaded() { return _loadedPreviously; }

    /// The save file's folder and path under the persistent data folder, computed on first use.
    static const std::string& DirPath();
    static const std::string& FullPath();
    /// This start made a fresh record (no file, or one that could not be read).
    static bool IsFirstLaunch() { return _isFirstLaunch; }
    static const LocalDateTime& FirstLaunchLocalTime() { return _firstLaunchLocalTime; }
    /// Whole local calendar days from the first launch's date to today; 0 on that day or when it lies ahead.
    static std::int32_t GetDaysAfterInstall();
    /// The whole record as it stands in memory.
    static const PlayerData& Data() { return _data; }

    // Accessors with rules
    static std::int64_t SoftCurrency() { return _data.SoftCurrency; }
    /// Raises a negative value to 0, publishes TrackSoftCurrencyDelta (new − old), stores, publishes
    /// SoftCurrencyChanged.
    static void SetSoftCurrency(std::int64_t value);
    static std::int64_t Zuvadar() { return _data.Zuvadar; }
    /// Raises a negative value to 0, stores, publishes ZuvadarChanged.
    static void SetZuvadar(std::int64_t value);
    static std::int32_t Keys() { return _data.Keys; }
    /// Stores the value as given, negative too, and publishes KeysChanged.
    static void SetKeys(std::int32_t value);
    static bool VibroDisabled() { return _data.VibroDisabled; }
    /// Stores, switches haptics, publishes VibroDisabled.
    static void SetVibroDisabled(bool value);
    static bool SoundDisabled() { return _data.SoundDisabled; }
    /// Stores, sets the listener volume to 0 or 1, publishes SoundDisabled.
    static void SetSoundDisabled(bool value);
    static bool PetRechargeTutorialPassed() { return _data.PetRechargeTutorialPassed; }
    /// Stores true whatever is passed: the tutorial is never undone.
    static void SetPetRechargeTutorialPassed(bool value);
    static std::int64_t FirstLaunchTime() { return _data.FirstLaunchTime; }
    /// Stores and recomputes FirstLaunchLocalTime.
    static void SetFirstLaunchTime(std::int64_t value);

    // Counters stored as max(value, 0), without announcements
    static std::int32_t VisualLevelIndex() { return _data.VisualLevelIndex; }
    static void SetVisualLevelIndex(std::int32_t value) { _data.VisualLevelIndex = NotNegative(value); }
    static std::int32_t VisualLocationIndex() { return _data.VisualLocationIndex; }
    static void SetVisualLocationIndex(std::int32_t value) { _data.VisualLocationIndex = NotNegative(value); }
    static std::int32_t ActualLocationIndex() { return _data.ActualLocationIndex; }
    static void SetActualLocationIndex(std::int32_t value) { _data.ActualLocationIndex = NotNegative(value); }
    static std::int32_t LocationLevelIndex() { return _data.LocationLevelIndex; }
    static void SetLocationLevelIndex(std::int32_t value) { _data.LocationLevelIndex = NotNegative(value); }
    static std::int32_t PlaceInLeaderboard() { return _data.PlaceInLeaderboard; }
    static void SetPlaceInLeaderboard(std::int32_t value) { _data.PlaceInLeaderboard = NotNegative(value); }
    static std::int32_t Killings() { return _data.Killings; }
    static void SetKillings(std::int32_t value) { _data.Killings = NotNegative(value); }
    static std::int32_t LevelsToOfferSuperpower() { return _data.LevelsToOfferSuperpower; }
    static void SetLevelsToOfferSuperpower(std::int32_t value) { _data.LevelsToOfferSuperpower = NotNegative(value); }

    // Plain numbers
    static std::int32_t TotalSessionsPlayed() { return _data.TotalSessionsPlayed; }
    static void SetTotalSessionsPlayed(std::int32_t value) { _data.TotalSessionsPlayed = value; }
    static std::int32_t ChestOffersCount() { return _data.ChestOffersCount; }
    static void SetChestOffersCount(std::int32_t value) { _data.ChestOffersCount = value; }
    static std::int64_t LastDayCheckTime() { return _data.LastDayCheckTime; }
    static void SetLastDayCheckTime(std::int64_t value) { _data.LastDayCheckTime = value; }
    static std::int64_t LastDailyRewardTime() { return _data.LastDailyRewardTime; }
    static void SetLastDailyRewardTime(std::int64_t value) { _data.LastDailyRewardTime = value; }
    static std::int32_t DailyRewardsLoopDay() { return _data.DailyRewardsLoopDay; }
    static void SetDailyRewardsLoopDay(std::int32_t value) { _data.DailyRewardsLoopDay = value; }
    static std::int32_t ProgressRewardsIterationIndex() { return _data.ProgressRewardsIterationIndex; }
    static void SetProgressRewardsIterationIndex(std::int32_t value) { _data.ProgressRewardsIterationIndex = value; }
    static std::int32_t ProgressRewardsDay() { return _data.ProgressRewardsDay; }
    static void SetProgressRewardsDay(std::int32_t value) { _data.ProgressRewardsDay = value; }
    static std::int32_t LastProgressRewardDay() { return _data.LastProgressRewardDay; }
    static void SetLastProgressRewardDay(std::int32_t value) { _data.LastProgressRewardDay = value; }
    static std::int32_t DailyBonusInputsFromLobby() { return _data.DailyBonusInputsFromLobby; }
    static void SetDailyBonusInputsFromLobby(std::int32_t value) { _data.DailyBonusInputsFromLobby = value; }
    static std::int32_t CollectedDailyLadderCount() { return _data.CollectedDailyLadderCount; }
    static void SetCollectedDailyLadderCount(std::int32_t value) { _data.CollectedDailyLadderCount = value; }
    static std::int32_t WatchedRewardedVideos() { return _data.WatchedRewardedVideos; }
    static void SetWatchedRewardedVideos(std::int32_t value) { _data.WatchedRewardedVideos = value; }
    static std::int64_t TotalPlayTimeSeconds() { return _data.TotalPlayTimeSeconds; }
    static void SetTotalPlayTimeSeconds(std::int64_t value) { _data.TotalPlayTimeSeconds = value; }

    // Plain flags
    static bool KnifeTurorialPassed() { return _data.KnifeTutorialPassed; }
    static void SetKnifeTurorialPassed(bool value) { _data.KnifeTutorialPassed = value; }
    static bool LimbsRemovingTutorialPassed() { return _data.LimbsRemovingTutorialPassed; }
    static void SetLimbsRemovingTutorialPassed(bool value) { _data.LimbsRemovingTutorialPassed = value; }
    static bool LabTutorialPassed() { return _data.LabTutorialPassed; }
    static void SetLabTutorialPassed(bool value) { _data.LabTutorialPassed = value; }
    static bool CraftLabTutorialPassed() { return _data.CraftLabTutorialPassed; }
    static void SetCraftLabTutorialPassed(bool value) { _data.CraftLabTutorialPassed = value; }
    static bool FreeCombinationUsed() { return _data.FreeCombinationUsed; }
    static void SetFreeCombinationUsed(bool value) { _data.FreeCombinationUsed = value; }
    static bool NoAdsOffered() { return _data.NoAdsOffered; }
    static void SetNoAdsOffered(bool value) { _data.NoAdsOffered = value; }
    static bool NoPetsSelected() { return _data.NoPetsSelected; }
    static void SetNoPetsSelected(bool value) { _data.NoPetsSelected = value; }
    static bool ShouldSendEconomyEvent() { return _data.ShouldSendEconomyEvent; }
    static void SetShouldSendEconomyEvent(bool value) { _data.ShouldSendEconomyEvent = value; }
    static bool DailyRewardsActivated() { return _data.DailyRewardsActivated; }
    static void SetDailyRewardsActivated(bool value) { _data.DailyRewardsActivated = value; }
    static bool ProgressRewardsActivated() { return _data.ProgressRewardsActivated; }
    static void SetProgressRewardsActivated(bool value) { _data.ProgressRewardsActivated = value; }

    // Plain texts: null (never set) is kept apart from empty
    static const SavedString& SelectedRightHandId() { return _data.SelectedRightHandId; }
    static void SetSelectedRightHandId(SavedString value) { _data.SelectedRightHandId = std::move(value); }
    static const SavedString& SelectedLeftHandId() { return _data.SelectedLeftHandId; }
    static void SetSelectedLeftHandId(SavedString value) { _data.SelectedLeftHandId = std::move(value); }
    static const SavedString& PreviousRightHandId() { return _data.PreviousRightHandId; }
    static void SetPreviousRightHandId(SavedString value) { _data.PreviousRightHandId = std::move(value); }
    static const SavedString& PreviousLeftHandId() { return _data.PreviousLeftHandId; }
    static void SetPreviousLeftHandId(SavedString value) { _data.PreviousLeftHandId = std::move(value); }
    static const SavedString& SelectedPetId() { return _data.SelectedPetId; }
    static void SetSelectedPetId(SavedString value) { _data.SelectedPetId = std::move(value); }
    static const SavedString& LastPurchaseId() { return _data.LastPurchaseId; }
    static void SetLastPurchaseId(SavedString value) { _data.LastPurchaseId = std::move(value); }

    // Collections, created empty when null; callers change them in place
    static std::set<std::string>& UnlockedHandIds() { return Created(_data.UnlockedHandsIds); }
    static std::set<std::string>& MergedHandsIds() { return Created(_data.MergedHandsIds); }
    static std::set<std::string>& NewHandsIds() { return Created(_data.NewHandsIds); }
    static std::set<std::string>& UnlockedPetsIds() { return Created(_data.UnlockedPetsIds); }
    static std::set<std::string>& Entitlements() { return Created(_data.Entitlements); }
    static std::set<std::int32_t>& SkippedLevelIndices() { return Created(_data.SkippedLevelIndices); }
    static std::set<std::int64_t>& PlayTimeTriggeredMilestones() { return Created(_data.PlayTimeTriggeredMilestones); }
    static std::vector<FeatureData>& UnlockedFeatureDatas() { return Created(_data.UnlockedFeatureDatas); }
    static std::vector<SkinData>& SkinDatas() { return Created(_data.SkinDatas); }
    static std::vector<SkinSelectionData>& SkinSelectionDatas() { return Created(_data.SkinSelectionDatas); }
    static std::vector<SkinShopData>& SkinShopDatas() { return Created(_data.SkinShopDatas); }
    static std::vector<PetUpgradesData>& PetUpgradesDatas() { return Created(_data.PetUpgradesDatas); }
    static std::vector<std::int32_t>& CollectedDailyRewardsLoopDays() {
        return Created(_data.CollectedDailyRewardsLoopDays);
    }
    static std::vector<std::int32_t>& CollectedProgressRewardsDays() {
        return Created(_data.CollectedProgressRewardsDays);
    }
    /// The journey-track state, created with both sets empty when null.
    static JourneyRewardsProgressData& JourneyRewardsProgress() { return Created(_data.JourneyRewardsProgress); }

    // Value records, read as copies and written back whole
    static foundation::RateUsData RateUsData() { return _data.RateUsData; }
    static void SetRateUsData(const foundation::RateUsData& value) { _data.RateUsData = value; }
    static FeatureData UnlockingFeatureData() { return _data.UnlockingFeatureData; }
    static void SetUnlockingFeatureData(const FeatureData& value) { _data.UnlockingFeatureData = value; }
    static foundation::VipSubscriptionData VipSubscriptionData() { return _data.VipSubscriptionData; }
    static void SetVipSubscriptionData(const foundation::VipSubscriptionData& value) {
        _data.VipSubscriptionData = value;
    }
    static foundation::VipOfferData VipOfferData() { return _data.VipOfferData; }
    static void SetVipOfferData(const foundation::VipOfferData& value) { _data.VipOfferData = value; }
    static foundation::OffersShopData OffersShopData() { return _data.OffersShopData; }
    static void SetOffersShopData(const foundation::OffersShopData& value) { _data.OffersShopData = value; }
    static foundation::EconomyEventData EconomyEventData() { return _data.EconomyEventData; }
    static void SetEconomyEventData(const foundation::EconomyEventData& value) { _data.EconomyEventData = value; }
    static foundation::VipTrialData VipTrialData() { return _data.VipTrialData; }
    static void SetVipTrialData(const foundation::VipTrialData& value) { _data.VipTrialData = value; }

private:
    static bool WriteRecord();
    static std::int32_t NotNegative(std::int32_t value) { return value < 0 ? 0 : value; }
    template <class T>
    static T& Created(std::optional<T>& field) {
        if (!field)
            field.emplace();
        return *field;
    }

    static void LoadData();
    static void CreateNewPlayerDataInstance();
    static void SetAsideBrokenFile();

    static inline PlayerData _data;
    static inline std::optional<std::string> _dirPath;
    static inline std::optional<std::string> _fullPath;
    static inline bool _loadedPreviously = false;
    static inline std::optional<std::uint64_t> _savedInFrame;
    static inline bool _isFirstLaunch = false;
    static inline LocalDateTime _firstLaunchLocalTime;
};

/// Registers PlayerProfile.Init as a start-up hook before the first scene and its reset with the process.
void RegisterPlayerProfileStartupHooks();
/// Lets content place the play-time tracker and the day checker in a scene.
void RegisterPlayerProfileComponents();

}  // namespace foundation
