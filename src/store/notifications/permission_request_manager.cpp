/*
 * Waits until daily rewards are active or the daily bonus tutorial has ended, then runs a routine
 * that records the request and hands it to the platform.
 */
#include "store/notifications/permission_request_manager.h"

#include <utility>

#include "engine/core/preferences.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace store {

void PermissionRequestManager::Describe(engine::Fields& fields) {
    fields.Optional("delayAfterDailyBonusTutorial", _delayAfterDailyBonusTutorial);
    fields.Check(_delayAfterDailyBonusTutorial >= 0, "delayAfterDailyBonusTutorial is not negative");
}

void PermissionRequestManager::Initialize(std::shared_ptr<INotificationsPlatform> platform) {
    _platform = std::move(platform);
    if (foundation::PlayerProfile::DailyRewardsActivated()) {
        RequestPermissionAfter(0);
        return;
    }
    _rewardEventSub = foundation::Hub::DailyBonusTutorialCompleted.Subscribe(this, [this] {
        // Disposing first makes the handler one-shot: a second completion event starts no second
        // routine.
        _rewardEventSub.Dispose();
        RequestPermissionAfter(_delayAfterDailyBonusTutorial);
    });
}

bool PermissionRequestManager::IsNotificationPermissionRequested() {
    return engine::Preferences::GetInt(K_PermissionRequsted, 0) != 0;
}

void PermissionRequestManager::OnDestroy() {
    _rewardEventSub.Dispose();
}

void PermissionRequestManager::RequestPermissionAfter(float delay) {
    StartRoutine(RequestPermission(_platform, delay));
}

// The platform arrives by value, so the suspended routine holds its own share of it and needs no
// member of the component.
engine::Routine PermissionRequestManager::RequestPermission(std::shared_ptr<INotificationsPlatform> platform,
                                                            float delay) {
    if (delay > 0)
        co_await engine::Seconds(delay);
    // Written before the platform answers, so 1 means the question was reached, not that the
    // player agreed.
    engine::Preferences::SetInt(K_PermissionRequsted, 1);
    if (platform)
        co_await platform->RequestNotificationPermission();
}

}  // namespace store
