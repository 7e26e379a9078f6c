// The analytics of the reminders: which notification opened the game and how many minutes after its planned moment,
// how long the previous run lasted and whether a notification opened it, and, once per installation, that the
// player has switched notifications off. What is needed between runs lies in the engine's preferences.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/kit_services.h"
#include "store/notifications/firebase_events_logger.h"
#include "store/notifications/notification_times.h"

namespace store {

/// Builds the notification events and keeps their facts across runs; set up by the scheduler.
class NotificatonsEventsTracker final : public engine::Component {
public:
    static constexpr const char* kLastSessionTime = "last_session_time";
    static constexpr const char* kPushNotification = "push_notification";
    static constexpr const char* kNotificationName = "notification_name";
    static constexpr const char* kShortTimeNoticeFireTime = "short_time_notice_fire_time";
    static constexpr const char* kLongTimeNoticeFireTime = "long_time_notice_fire_time";
    static constexpr const char* kEveningNoticeFireTime = "evening_notice_fire_time";
    static constexpr const char* kMorningNoticeFireTime = "morning_notice_fire_time";
    static constexpr const char* kJourneyUnlockNoticeFireTime = "journey_unlock_notice_fire_time";
    static constexpr const char* kUnsubscribeNoticeSent = "Unsubscribe_notice_sent";
    static constexpr const char* kNoNotification = "none";

    /// Creates the events logger; called by the scheduler.
    void Initialize();

    void SendShortTimeNotice();
    void SendLongTimeNotice();
    void SendEveningNotice();
    void SendMorningNotice();
    void SendJourneyUnlockNotice();
    /// "session_time": the previous run's length and how it was opened.
    void SendSessionTime();
    void SetLastSessionNotification(bool pushNotification, const std::string& notificationName);
    bool UnsubscribeNoticeNotSent() const;
    void SendUnsubscribeNotice();

    void SetShortTimeNoticeFireTime(LocalTime time);
    void SetLongTimeNoticeFireTime(LocalTime time);
    void SetLEveningTimeNoticeFireTime(LocalTime time);
    void SetLMorningTimeNoticeFireTime(LocalTime time);
    void SetJourneyTimeNoticeFireTime(LocalTime time);

    /// Whole minutes from the fire time kept under `key` to now, rounded half to even; nothing when none is kept
    /// or it cannot be read.
    static std::optional<int> MinutesSinceFireTime(const char* key);

protected:
    void OnPause(bool paused) override;

private:
    /// An opened event: the level, then `extra`, then "time_to_open" when the fire time can be read.
    void SendOpenedEvent(const char* eventName, const char* fireTimeKey,
                         std::vector<platform::EventParameter> extra = {});
    void Log(const std::string& eventName, std::vector<platform::EventParameter> parameters);

    std::unique_ptr<FirebaseEventsLogger> _eventsLogger;
};

}  // namespace store
