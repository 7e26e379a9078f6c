// Reminds the player to come back while the game is in the background: at each pause it schedules up to five
// notifications (two a set time after leaving, one in the evening, one in the morning, and one when the next journey
// reward opens) and at each resume it cancels them all. At start it reports which notification opened the game,
// the previous run, and whether the player has switched notifications off.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "metagame/rewards/rewards_manager.h"
#include "store/notifications/notifications_platform.h"
#include "store/notifications/notificatons_events_tracker.h"
#include "store/notifications/permission_request_manager.h"

namespace store {

/// The game's reminders, a manager of the game scene.
class NotificationsSheduler final : public engine::Component {
public:
    static constexpr const char* kShortTimeNoticeId = "short_time_X_after_session_notice";
    static constexpr const char* kLongTimeNoticeId = "long_time_X_after_session_notice";
    static constexpr const char* kEveningNoticeId = "evening_X_notice";
    static constexpr const char* kMorningNoticeId = "morning_X_notice";
    static constexpr const char* kJourneyUnlockNoticeId = "Journey_unlock_notice";
    /// The times of day a remote text that does not read falls back to.
    static constexpr std::chrono::hours kDefaultEveningTime{20};
    static constexpr std::chrono::hours kDefaultMorningTime{6};
    /// The journey's reminder reaches the player only in these waking hours; the sound of the others too.
    static constexpr std::chrono::hours kMinJourneyNoticeTimeOfDay{8};
    static constexpr std::chrono::hours kMaxJourneyNoticeTimeOfDay{22};

    void Describe(engine::Fields& fields) override;

    /// Sets the notifications up once; runs when the component starts.
    void Initialize();
    void SheduleNotifications();
    void CancelNotifications();

    static const char* DefaultTitle();
    static bool IsSoundAllowedAtTime(LocalTime time);
    static std::string GetIconUrl(const std::string& fileName);

    bool IsInitialized() const { return _isInitialized; }
    bool NotificationsSheduled() const { return _notificationsSheduled; }
    /// Reads the journey from this service in place of the rewards manager's (tests of the journey reminder).
    void SetJourneyRewardsService(metagame::JourneyRewardsService* service) {
        _journeyRewardsService = service;
        _journeyFromRewardsManager = false;
    }

protected:
    void OnStart() override;
    void OnPause(bool paused) override;

private:
    void SendOpenedEvent(const std::string& id);
    GameNotification Notification(const std::string& id, const std::string& text, LocalTime fireTime, bool sound,
                                  const std::string& largeIcon, const std::string& largeIconFile) const;
    void SheduleShortTimeNotification(LocalTime now);
    void SheduleLongTimeNotification(LocalTime now);
    void SheduleEveningNotification(LocalTime now);
    void SheduleMorningNotification(LocalTime now);
    void SheduleJourneyNotification(LocalTime now);
    metagame::JourneyRewardsService* JourneyRewards() const;

    std::string _defaultSmallIconId;
    std::string _defaultLargeIconId;
    std::string _defaultLargeIconFileName;
    std::string _eveningLargeIconId;
    std::string _eveningLargeIconFileName;
    engine::Ref<NotificatonsEventsTracker> _eventsTracker;
    engine::Ref<PermissionRequestManager> _permissionRequestManager;
    bool _isInitialized = false;
    std::shared_ptr<INotificationsPlatform> _platform;
    metagame::JourneyRewardsService* _journeyRewardsService = nullptr;
    engine::Ref<metagame::RewardsManager> _rewardsManager;
    /// The journey service belongs to the rewards manager, and lives only as long as it does.
    bool _journeyFromRewardsManager = true;
    std::chrono::seconds _minJourneyNoticeTimeOfDay = kMinJourneyNoticeTimeOfDay;
    std::chrono::seconds _maxJourneyNoticeTimeOfDay = kMaxJourneyNoticeTimeOfDay;
    bool _notificationsSheduled = false;
};

}  // namespace store
