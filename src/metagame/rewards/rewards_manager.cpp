/*
 * Builds the four reward services in one pass, passes each new day on to them, and releases two
 * queues of waiting callbacks. Initialize runs the first queue itself as soon as the services
 * exist, and starts the routine that runs the second once the remote values are in or the wait is
 * over. The flags and queues are static, so work can be queued before a manager exists.
 */
#include "metagame/rewards/rewards_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/util/queued_actions.h"

namespace metagame {

void RewardsManager::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("handList", _handList);
    fields.Optional("remoteConfigTimeout", _remoteConfigTimeout);
    fields.Check(_remoteConfigTimeout >= 0, "remoteConfigTimeout cannot be negative");
}

void RewardsManager::Initialize() {
    _petsManager = foundation::PetsManager::Instance();
    // Built ahead of the services because three of them are handed this object. It is also
    // declared before them in the class, so it is destroyed after them.
    _rewardsUtility = std::make_unique<RewardsUtility>(foundation::SkinsManager::Instance(), _handList, _petsManager);
    const RewardsConfig& config = *_config;
    _progressRewardsService = std::make_unique<metagame::ProgressRewardsService>(config, *_rewardsUtility);
    _progressRewardsService->Initialize();
    _dailyRewardsService = std::make_unique<metagame::DailyRewardsService>(config, *_rewardsUtility);
    _dailyRewardsService->Initialize();
    _journeyRewardsService =
        std::make_unique<metagame::JourneyRewardsService>(*config.JourneyRewardsConfig(), config, *_rewardsUtility);
    _journeyRewardsService->Initialize();
    _dailyLadderRewardsService = std::make_unique<metagame::DailyLadderRewardsService>(config);
    _dailyLadderRewardsService->Initialize();

    // The day checker saw the start-up's new day before anyone could hear it.
    if (foundation::DaysChecker::WasNextDayOnStartup())
        OnNewDayBegins();
    // Subscribed only now because the handler dereferences all four services.
    foundation::Hub::NewDayBegins.Subscribe(this, [this] { OnNewDayBegins(); });
    StartRoutine(SyncronizeAndCheckDailyBonus());

    // Raised before the queue runs, so an action that itself calls InvokeOnInit runs at once
    // instead of being added to the queue being worked through.
    _isInitialized = true;
    foundation::RunQueuedActions(_invokeOnInitActions, "RewardsManager");
}

void RewardsManager::InvokeOnInit(std::function<void()> action) {
    if (_isInitialized) {
        if (action)
            action();
        return;
    }
    _invokeOnInitActions.push_back(std::move(action));
}

void RewardsManager::InvokeOnSync(std::function<void()> action) {
    if (_isSynchronized) {
        if (action)
            action();
        return;
    }
    _invokeOnSyncActions.push_back(std::move(action));
}

// Actions still waiting are dropped without being run.
void RewardsManager::ResetStatics() {
    _isInitialized = false;
    _isSynchronized = false;
    _invokeOnInitActions.clear();
    _invokeOnSyncActions.clear();
}

bool RewardsManager::DailyBonusActivated() const {
    return foundation::PlayerProfile::DailyRewardsActivated() || foundation::PlayerProfile::ProgressRewardsActivated();
}

bool RewardsManager::HasAvailableDailyBonus() {
    return _dailyRewardsService->HasAvailableRewards() || _progressRewardsService->HasAvailableRewards();
}

void RewardsManager::OnNewDayBegins() {
    _dailyRewardsService->OnNewDayBegins();
    _progressRewardsService->OnNewDayBegins();
    _journeyRewardsService->OnNewDayBegins();
    _dailyLadderRewardsService->OnNewDayBegins();
}

engine::Routine RewardsManager::SyncronizeAndCheckDailyBonus() {
    // Counts down in frame time: the default 3 lasts about 180 frames of 1/60 second. With 0 the
    // loop is skipped and only the single frame above it passes.
    float countdown = _remoteConfigTimeout;
    co_await engine::NextFrame();
    while (!foundation::CustomRemoteConfigValues::IsSynchronized() && countdown > 0) {
        countdown -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // A fetch that comes after the wait does not rebuild the ladder again.
    _dailyLadderRewardsService->OnRemoteConfigSynchronized();
    // Set after the ladder has been rebuilt, so sync actions find its final steps, whether the
    // values arrived or the wait ran out.
    _isSynchronized = true;
    foundation::RunQueuedActions(_invokeOnSyncActions, "RewardsManager");
}

void RewardsLauncher::Run(std::function<void(foundation::Launcher&)> completeCallback) {
    if (engine::Ref<RewardsManager> manager = RewardsManager::Instance())
        manager->Initialize();
    else
        engine::Log::Error("RewardsLauncher:: No RewardsManager in the scene; the reward schedules stay off");
    // Called even when no manager was found, so a missing manager does not hold up the launch.
    if (completeCallback)
        completeCallback(*this);
}

}  // namespace metagame
