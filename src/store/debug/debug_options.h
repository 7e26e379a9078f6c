// The game's entries in the debug panel: clocks moved back to simulate passing days, currencies added and taken,
// levels won, failed and jumped to, enemies killed, and hands, skins and pets unlocked. Nothing in the game uses it;
// each entry acts through the player record, the managers and the hub exactly as the game's own code does.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/records/time_span.h"
#include "store/debug/debug_entry.h"

namespace store {

/// The one options object of the process that the debug panel and the playtest driver list and use.
class DebugOptions {
public:
    // Category names, in the order the panel shows them.
    static constexpr const char* Time = "Time";
    static constexpr const char* Integrations = "Integrations";
    static constexpr const char* Currency = "Currency";
    static constexpr const char* Keys = "Keys";
    static constexpr const char* Zuvadar = "Zuvadar;";
    static constexpr const char* Levels = "Levels";
    static constexpr const char* GoTo = "Go To";
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* Hands = "Hands";
    static constexpr const char* Skins = "Skins";
    static constexpr const char* Pets = "Pets";
    static constexpr const char* JustBottomSpace = "Just Bottom Space";

    /// Unix seconds of the earliest date-time the saved clocks can hold (0001-01-01) and of the latest.
    static constexpr std::int64_t kEarliestTimeSeconds = -62135596800;
    static constexpr std::int64_t kLatestTimeSeconds = 253402300799;
    static constexpr std::int64_t kSecondsPerDay = 86400;
    static constexpr std::int64_t kSecondsPerHour = 3600;

    static const std::array<const char*, 14> kCommonHands;
    static const std::array<const char*, 26> kSuperHands;
    static const std::array<const char*, 40> kAllHands;
    static constexpr int kPetCount = 10;

    /// The instance, made at the first call; ResetInstance forgets it (a fresh game in the same process).
    static DebugOptions& Instance();
    static void ResetInstance();

    /// Every entry, grouped by category in the order above, values before actions within a category.
    std::vector<DebugEntry> Entries();

    // Editable values: in memory only, never saved.
    std::int32_t ForwardDays = 1;
    std::int32_t ForwardHours = 1;
    std::uint32_t SpecifiedLocation = 1;
    std::uint32_t SpecifiedLevel = 1;
    std::int32_t LevelToGo = 1;
    const std::string FirstSpace = "Space 1";
    const std::string SecondSpace = "Space 2";

    // Actions.
    void MoveTimeForwardDays();
    void MoveTimeForwardHours();
    void ShowMediationDebugger();
    void AddThousandSoftCurrency();
    void AddTenThousandsSoftCurrency();
    void RemoveThousandSoftCurrency();
    void RemoveTenThousandsSoftCurrency();
    void AddOneKey();
    void RemoveOneKey();
    void AddTenVovodo();
    void RemoveTenVovodo();
    void WinLevel();
    void FailLevel();
    void LoadSpecifiedLevel();
    void GoToLevel();
    void KillEnemies();
    void UnlcokAllHands();
    void UnlcokCommonHands();
    void UnlockSuperHands();
    void GetFreeMerge();
    void UnlockAllSkins();
    void UnlockAllPets();

    /// Moves every saved time of the record back by `span`, then publishes Hub::MoveTimeCheatUsed with it.
    static void MoveTimeBack(foundation::TimeSpan span);
    /// One saved time moved back by `span`; a result outside the date-times' range is the earliest one.
    static std::int64_t MovedBack(std::int64_t unixSeconds, foundation::TimeSpan span);

private:
    static void AddSoftCurrency(std::int64_t amount);
    static void AddZuvadar(std::int64_t amount);
};

}  // namespace store
