/*
 * Plans the reminders when the game is paused, withdraws them when it resumes, and reports at
 * start how the game was opened. Initialize builds the platform that everything else goes through,
 * so pauses are ignored until it has run. Each reminder takes its text and timing from remote
 * configuration, stores its fire time with the events tracker and then goes to the platform. Its
 * id travels with it as custom data, and comes back at a later start to select the event to send.
 */
#include "store/notifications/notifications_sheduler.h"

#include <fmt/chrono.h>

#include "engine/content/content.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/profile/player_profile.h"
#include "platform/notification_service.h"

namespace store {
namespace {

using foundation::CustomRemoteConfigValues;

/// Journey progress below this index has nothing worth a reminder yet: the first rewards open at once.
constexpr int32_t kMinJourneyRewardIndex = 2;

// A remote text such as "8 pm" stops at the missing colon, so the fallback is used and the key is
// logged; a wrong setting never costs the player the reminder.
std::chrono::seconds TimeOfDayOr(const std::string& text, std::chrono::seconds fallback, const char* key) {
    if (const std::optional<std::chrono::seconds> time = ParseTimeOfDay(text))
        return *time;
    engine::Log::Warning("NotificationsSheduler:: {} '{}' is no time of day; {:%H:%M} it is", key, text, fallback);
    return fallback;
}

}  // namespace

void NotificationsSheduler::Describe(engine::Fields& fields) {
    fields.Optional("defaultSmallIconId", _defaultSmallIconId);
    fields.Optional("defaultLargeIconId", _defaultLargeIconId);
    fields.Optional("defaultLargeIconFileName", _defaultLargeIconFileName);
    fields.Optional("eveningLargeIconId", _eveningLargeIconId);
    fields.Optional("eveningLargeIconFileName", _eveningLargeIconFileName);
    // These two references are required because the code uses them without testing for null.
    fields.Required("eventsTracker", _eventsTracker);
    fields.Required("permissionRequestManager", _permissionRequestManager);
}

const char* NotificationsSheduler::DefaultTitle() {
    return engine::Application::kProductName;
}

bool NotificationsSheduler::IsSoundAllowedAtTime(LocalTime time) {
    // The time is cut down to the full hour before comparing, and the upper bound is excluded:
    // 08:00 and 21:59 may sound, 07:59 and 22:00 may not.
    const auto hour = std::chrono::floor<std::chrono::hours>(TimeOfDay(time));
    return hour >= kMinJourneyNoticeTimeOfDay && hour < kMaxJourneyNoticeTimeOfDay;
}

std::string NotificationsSheduler::GetIconUrl(const std::string& fileName) {
    return "file://" + engine::files::Join(engine::Content::Root(), fileName);
}

void NotificationsSheduler::OnStart() {
    Initialize();
}

void NotificationsSheduler::OnPause(bool paused) {
    // The platform is created in Initialize, so a pause that comes earlier would find a null
    // pointer.
    if (!_isInitialized)
        return;
    if (paused)
        SheduleNotifications();
    else
        CancelNotifications();
}

void NotificationsSheduler::Initialize() {
    if (_isInitialized)
        return;
    engine::Ref<NotificationsSheduler> self(this);
    metagame::RewardsManager::InvokeOnInit([self] {
        // The Ref is tested before any member is touched, in case the component is gone when the
        // callback runs. A service given through SetJourneyRewardsService is left in place.
        if (!self || !self->_journeyFromRewardsManager)
            return;
        self->_rewardsManager = metagame::RewardsManager::Instance();
        if (self->_rewardsManager)
            self->_journeyRewardsService = &self->_rewardsManager->JourneyRewardsService();
    });

    if (!_platform)
        _platform = std::make_shared<AndroidNotificationsPlatform>(platform::NotificationService::Installed());
    _platform->Initialize();
    // What the previous run left on the phone goes: the player is back.
    _platform->CancelAllNotifications();

    // The permission manager shares this platform object, so the platform has to exist by now.
    _permissionRequestManager->Initialize(_platform);

    _isInitialized = true;
    _eventsTracker->Initialize();

    std::string openedFrom;
    const bool opened = _platform->GetLastNotificationCustomData(openedFrom);
    if (opened)
        SendOpenedEvent(openedFrom);
    // A first launch has no earlier run to report. This must come before
    // SetLastSessionNotification, which overwrites the two values that the session event reads
    // about the previous run.
    if (!foundation::PlayerProfile::IsFirstLaunch())
        _eventsTracker->SendSessionTime();
    _eventsTracker->SetLastSessionNotification(opened,
                                               opened ? openedFrom : NotificatonsEventsTracker::kNoNotification);

    // The switch counts as the player's choice only once the permission has been asked for. The
    // stored flag keeps the notice from being sent again at later starts, and the phone is asked
    // last, only if both other tests pass.
    if (PermissionRequestManager::IsNotificationPermissionRequested() && _eventsTracker->UnsubscribeNoticeNotSent() &&
        _platform->NotificationsDisabled())
        _eventsTracker->SendUnsubscribeNotice();
}

// The ids are those that Notification put into the custom data. An id that matches none of them
// sends no event.
void NotificationsSheduler::SendOpenedEvent(const std::string& id) {
    if (id == kShortTimeNoticeId)
        _eventsTracker->SendShortTimeNotice();
    else if (id == kLongTimeNoticeId)
        _eventsTracker->SendLongTimeNotice();
    else if (id == kEveningNoticeId)
        _eventsTracker->SendEveningNotice();
    else if (id == kMorningNoticeId)
        _eventsTracker->SendMorningNotice();
    else if (id == kJourneyUnlockNoticeId)
        _eventsTracker->SendJourneyUnlockNotice();
}

metagame::JourneyRewardsService* NotificationsSheduler::JourneyRewards() const {
    // The service pointer is only good while its manager lives, so an empty manager Ref hides it.
    // A service set from outside has no such tie and is returned as it is.
    if (_journeyFromRewardsManager && !_rewardsManager)
        return nullptr;
    return _journeyRewardsService;
}

GameNotification NotificationsSheduler::Notification(const std::string& id, const std::string& text, LocalTime fireTime,
                                                     bool sound, const std::string& largeIcon,
                                                     const std::string& largeIconFile) const {
    GameNotification notification;
    notification.Title = DefaultTitle();
    notification.Text = text;
    notification.FireTime = fireTime;
    notification.Sound = sound;
    notification.AndroidSmallIconId = _defaultSmallIconId;
    notification.AndroidLargeIconId = largeIcon;
    notification.iOSIconUrl = GetIconUrl(largeIconFile);
    // This id is what SendOpenedEvent compares when a tap on the reminder opens the game.
    notification.CustomData = id;
    return notification;
}

void NotificationsSheduler::SheduleNotifications() {
    // A second call with no resume in between would otherwise leave two sets of reminders on the
    // phone.
    if (_notificationsSheduled)
        _platform->CancelAllNotifications();
    _notificationsSheduled = true;
    // One reading of the clock serves all the reminders, so their times are measured from the same
    // moment.
    const LocalTime now = LocalNow();
    SheduleShortTimeNotification(now);
    SheduleLongTimeNotification(now);
    SheduleEveningNotification(now);
    SheduleMorningNotification(now);
    SheduleJourneyNotification(now);
}

void NotificationsSheduler::CancelNotifications() {
    // The fire times kept by the tracker stay, because the delay of an opening is still worked out
    // from them after the reminders are gone.
    _platform->CancelAllNotifications();
    _notificationsSheduled = false;
}

void NotificationsSheduler::SheduleShortTimeNotification(LocalTime now) {
    const LocalTime fireTime =
        now + std::chrono::minutes(CustomRemoteConfigValues::short_time_X_after_session_notice_time());
    _eventsTracker->SetShortTimeNoticeFireTime(fireTime);
    _platform->SendNotification(
        Notification(kShortTimeNoticeId, CustomRemoteConfigValues::short_time_X_after_session_notice_text(), fireTime,
                     IsSoundAllowedAtTime(fireTime), _defaultLargeIconId, _defaultLargeIconFileName));
}

// A night hour changes the channel, not the time: leaving at 21:00 with 120 minutes set gives a
// silent reminder at 23:00.
void NotificationsSheduler::SheduleLongTimeNotification(LocalTime now) {
    const LocalTime fireTime =
        now + std::chrono::minutes(CustomRemoteConfigValues::long_time_X_after_session_notice_time());
    _eventsTracker->SetLongTimeNoticeFireTime(fireTime);
    _platform->SendNotification(
        Notification(kLongTimeNoticeId, CustomRemoteConfigValues::long_time_X_after_session_notice_text(), fireTime,
                     IsSoundAllowedAtTime(fireTime), _defaultLargeIconId, _defaultLargeIconFileName));
}

void NotificationsSheduler::SheduleEveningNotification(LocalTime now) {
    const auto timeOfDay =
        TimeOfDayOr(CustomRemoteConfigValues::evening_X_notice_time(), kDefaultEveningTime, "evening_X_notice_time");
    // With the default of 20:00, leaving at 19:00 plans it for today and leaving at 20:30 for
    // tomorrow.
    const LocalTime fireTime = NextAtTimeOfDay(now, timeOfDay);
    _eventsTracker->SetLEveningTimeNoticeFireTime(fireTime);
    _platform->SendNotification(Notification(kEveningNoticeId, CustomRemoteConfigValues::evening_X_notice_text(),
                                             fireTime, true, _eveningLargeIconId, _eveningLargeIconFileName));
}

void NotificationsSheduler::SheduleMorningNotification(LocalTime now) {
    const auto timeOfDay =
        TimeOfDayOr(CustomRemoteConfigValues::morning_X_notice_time(), kDefaultMorningTime, "morning_X_notice_time");
    const LocalTime fireTime = NextAtTimeOfDay(now, timeOfDay);
    _eventsTracker->SetLMorningTimeNoticeFireTime(fireTime);
    // The false sends it through the silent channel whatever the configured hour, which suits the
    // early default of 6:00.
    _platform->SendNotification(Notification(kMorningNoticeId, CustomRemoteConfigValues::morning_X_notice_text(),
                                             fireTime, false, _defaultLargeIconId, _defaultLargeIconFileName));
}

void NotificationsSheduler::SheduleJourneyNotification(LocalTime now) {
    metagame::JourneyRewardsService* journey = JourneyRewards();
    // The collected test also keeps the reminder from promising a reward when none is left.
    if (!journey || journey->AllRewardsCollected())
        return;
    if (foundation::PlayerProfile::JourneyRewardsProgress().CurrentRewardIndex < kMinJourneyRewardIndex)
        return;
    const foundation::TimeSpan delay = journey->GetTimeToNextReward();
    // With no time left to wait there is no future opening to announce.
    if (delay == foundation::TimeSpan::zero())
        return;
    // Leaving at 21:00 with 90 minutes to go gives 22:30, which moves to 08:00 the next day. With
    // three hours to go it gives 00:00, which moves to 08:00 of that same new day.
    const LocalTime fireTime = IntoWakingHours(now + delay, _minJourneyNoticeTimeOfDay, _maxJourneyNoticeTimeOfDay);
    _eventsTracker->SetJourneyTimeNoticeFireTime(fireTime);
    _platform->SendNotification(Notification(kJourneyUnlockNoticeId,
                                             CustomRemoteConfigValues::Journey_unlock_notice_text(), fireTime, true,
                                             _defaultLargeIconId, _defaultLargeIconFileName));
}

}  // namespace store
