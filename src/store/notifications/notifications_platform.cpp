/*
 * Translates the game's reminders into calls on the phone's notification service. Initialize
 * registers the channels that SendNotification later picks by id, so it has to run before anything
 * is scheduled. The service pointer may be null, and each method then returns at once with a
 * harmless answer, which spares callers a test of their own.
 */
#include "store/notifications/notifications_platform.h"

#include <exception>

#include "engine/core/log.h"

namespace store {
namespace {

platform::NotificationChannel Channel(const char* id, const char* name, const char* description,
                                      platform::NotificationImportance importance) {
    platform::NotificationChannel channel;
    channel.Id = id;
    channel.Name = name;
    channel.Description = description;
    channel.Importance = importance;
    channel.Group = AndroidNotificationsPlatform::_defaultGroupId;
    channel.Visibility = platform::LockScreenVisibility::Public;
    channel.CanShowBadge = false;
    channel.EnableLights = false;
    channel.EnableVibration = false;
    channel.CanBypassDnd = false;
    return channel;
}

}  // namespace

void AndroidNotificationsPlatform::Initialize() {
    if (!_service)
        return;
    // The group is registered ahead of the channels because both of them name it as theirs.
    _service->RegisterChannelGroup({_defaultGroupId, _defaultGroupName});
    _service->RegisterChannel(
        Channel(_defaultChannelId, _defaultChannelName, _defaultChannelDescription, _defaultChannelImportance));
    _service->RegisterChannel(
        Channel(_silenceChannelId, _silenceChannelName, _silenceChannelDescription, _silenceChannelImportance));
}

engine::Routine AndroidNotificationsPlatform::RequestNotificationPermission() {
    if (!_service)
        co_return;
    // The request is polled once a frame, and holding the shared pointer keeps it alive across
    // those waits. Any status other than pending ends the routine, a refusal as well as a grant.
    const std::shared_ptr<const platform::NotificationPermissionRequest> request = _service->RequestPermission();
    while (request->Status() == platform::PermissionStatus::RequestPending)
        co_await engine::NextFrame();
}

void AndroidNotificationsPlatform::SendNotification(const GameNotification& notification) {
    if (!_service)
        return;
    platform::ScheduledNotification scheduled;
    scheduled.Title = notification.Title;
    scheduled.Text = notification.Text;
    // The planned time is a local clock reading while the service takes an instant, so it is
    // converted with the offset in force when the reminder fires.
    scheduled.FireTimeUtc = ToUtcSeconds(notification.FireTime);
    scheduled.Style = _defaultNotificationStyle;
    scheduled.SmallIcon = notification.AndroidSmallIconId;
    scheduled.LargeIcon = notification.AndroidLargeIconId;
    scheduled.IntentData = notification.CustomData;
    // Android ties sound to the channel, not to the single notification, so the choice of sound
    // becomes a choice of channel.
    scheduled.Channel = notification.Sound ? _defaultChannelId : _silenceChannelId;
    _service->Schedule(scheduled);
}

void AndroidNotificationsPlatform::CancelAllNotifications() {
    if (_service)
        _service->CancelAll();
}

bool AndroidNotificationsPlatform::GetLastNotificationCustomData(std::string& data) {
    // Clearing first means that both early returns leave an empty text, never what the caller had
    // in it.
    data.clear();
    if (!_service)
        return false;
    const std::optional<std::string> opened = _service->LastOpenedIntentData();
    if (!opened)
        return false;
    data = *opened;
    return true;
}

bool AndroidNotificationsPlatform::NotificationsDisabled() {
    if (!_service)
        return false;
    try {
        return !_service->AreNotificationsEnabled();
    } catch (const std::exception& error) {
        // Not knowing is no reason to report the player as unsubscribed.
        engine::Log::Warning("AndroidNotificationsPlatform:: The notifications switch cannot be read: {}",
                             error.what());
        return false;
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to log, but gets the same
        // answer.
        engine::Log::Warning("AndroidNotificationsPlatform:: The notifications switch cannot be read");
        return false;
    }
}

}  // namespace store
