// The owner of the four reward schedules: built by a launch step, advanced at each new local day, and declared
// synchronised once the remote values have come or a bounded wait has passed. The reward views are built only then.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/config/launching_manager.h"
#include "foundation/data/hand_config.h"
#include "foundation/util/singleton.h"
#include "metagame/rewards/daily_ladder_rewards_service.h"
#include "metagame/rewards/daily_rewards_service.h"
#include "metagame/rewards/journey_rewards_service.h"
#include "metagame/rewards/progress_rewards_service.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_utility.h"

namespace foundation {
class PetsManager;
}

namespace metagame {

class RewardsManager final : public foundation::Singleton<RewardsManager> {
public:
    void Describe(engine::Fields& fields) override;

    /// Builds the services and starts the wait for the remote values; called once by the launch step.
    void Initialize();
    /// Runs `action` now once the services exist, else when they do; a throwing action is logged.
    static void InvokeOnInit(std::function<void()> action);
    /// Runs `action` now once the schedules are final, else when they are.
    static void InvokeOnSync(std::function<void()> action);
    static bool IsInitialized() { return _isInitialized; }
    static bool IsSynchronized() { return _isSynchronized; }
    /// Forgets both flags and queues (a fresh game in the same process).
    static void ResetStatics();

    bool DailyBonusActivated() const;
    bool HasAvailableDailyBonus();
    void OnNewDayBegins();

    const engine::Ref<RewardsConfig>& Config() const { return _config; }
    // The services exist once IsInitialized() holds.
    metagame::DailyRewardsService& DailyRewardsService() { return *_dailyRewardsService; }
    metagame::JourneyRewardsService& JourneyRewardsService() { return *_journeyRewardsService; }
    metagame::ProgressRewardsService& ProgressRewardsService() { return *_progressRewardsService; }
    metagame::DailyLadderRewardsService& DailyLadderRewardsService() { return *_dailyLadderRewardsService; }

private:
    engine::Routine SyncronizeAndCheckDailyBonus();

    engine::Ref<RewardsConfig> _config;
    engine::Ref<foundation::HandConfigList> _handList;
    float _remoteConfigTimeout = 3;

    std::unique_ptr<RewardsUtility> _rewardsUtility;
    std::unique_ptr<metagame::ProgressRewardsService> _progressRewardsService;
    std::unique_ptr<metagame::DailyRewardsService> _dailyRewardsService;
    std::unique_ptr<metagame::JourneyRewardsService> _journeyRewardsService;
    std::unique_ptr<metagame::DailyLadderRewardsService> _dailyLadderRewardsService;
    engine::Ref<foundation::PetsManager> _petsManager;

    static inline bool _isInitialized = false;
    static inline bool _isSynchronized = false;
    static inline std::vector<std::function<void()>> _invokeOnInitActions;
    static inline std::vector<std::function<void()>> _invokeOnSyncActions;
};

/// The launch step that builds the reward schedules; it completes at once, without waiting for the synchronisation.
class RewardsLauncher final : public foundation::Launcher {
public:
    void Run(std::function<void(foundation::Launcher&)> completeCallback) override;
};

}  // namespace metagame
