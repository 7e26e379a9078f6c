// Asks for the permission to notify once the player has met the daily bonus: at every start from then on, and the
// first time a little after the daily bonus tutorial ends.
#pragma once

#include <memory>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "store/notifications/notifications_platform.h"

namespace store {

/// The permission request of the notifications; set up by the scheduler.
class PermissionRequestManager final : public engine::Component {
public:
    /// Engine preference, int: 1 once the permission has been asked for.
    static constexpr const char* K_PermissionRequsted = "NotificationPermissionRequested";

    void Describe(engine::Fields& fields) override;

    void Initialize(std::shared_ptr<INotificationsPlatform> platform);
    static bool IsNotificationPermissionRequested();

protected:
    void OnDestroy() override;

private:
    void RequestPermissionAfter(float delay);
    static engine::Routine RequestPermission(std::shared_ptr<INotificationsPlatform> platform, float delay);

    float _delayAfterDailyBonusTutorial = 1.5f;
    std::shared_ptr<INotificationsPlatform> _platform;
    engine::Subscription _rewardEventSub;
};

}  // namespace store
