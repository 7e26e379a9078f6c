// The phone's local notifications: a channel group and channels registered by the game, notifications scheduled for
// a moment in a channel, cancelling them all, the permission to notify, the phone's notifications switch for the
// app, and the custom data of the notification whose tap started the app.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

/// How loudly a channel's notifications interrupt the player, as the phone grades it.
enum class NotificationImportance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

/// What the lock screen shows of a channel's notifications.
enum class LockScreenVisibility : int32_t { Secret = -1, Private = 0, Public = 1 };

/// How a notification's text is laid out when expanded.
enum class NotificationStyle : int32_t { None = 0, BigText = 2 };

/// A named group the channels are listed under in the phone's settings.
struct NotificationChannelGroup {
    std::string Id;
    std::string Name;
};

/// A channel: what its notifications sound and look like, set once by the app and then owned by the player.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    std::string Group;
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = false;
    bool CanBypassDnd = false;
};

/// One notification to show at a moment; an empty icon name leaves the phone's default.
struct ScheduledNotification {
    std::string Title;
    std::string Text;
    int64_t FireTimeUtc = 0;  ///< whole seconds since 1970-01-01 UTC
    NotificationStyle Style = NotificationStyle::None;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string IntentData;  ///< handed back when a tap on the notification opens the app
    std::string Channel;
};

/// Where a permission request stands: pending until the player answers.
enum class PermissionStatus : int32_t {
    RequestPending,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    BlockedForApp,
    NotRequested,
};

/// One request for the permission to notify; its status changes from pending on a later frame.
class NotificationPermissionRequest {
public:
    PermissionStatus Status() const { return _status; }
    void Answer(PermissionStatus status) { _status = status; }

private:
    PermissionStatus _status = PermissionStatus::RequestPending;
};

/// The phone's switch query failed (the system could not be asked).
class NotificationQueryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The local-notification service. Scheduling and cancelling take effect at once; the permission's answer comes on
/// a later frame.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
    /// Registers or updates a channel of a registered group.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a notification in a registered channel; returns its id.
    virtual int32_t Schedule(const ScheduledNotification& notification) = 0;
    /// Cancels every scheduled notification and removes every shown one of the app.
    virtual void CancelAll() = 0;
    /// The custom data of the notification whose tap opened the app in this run, or nothing.
    virtual std::optional<std::string> LastOpenedIntentData() = 0;
    /// Whether the phone lets the app show notifications; throws NotificationQueryError when it cannot be asked.
    virtual bool AreNotificationsEnabled() = 0;
    /// Asks the player for the permission to notify.
    virtual std::shared_ptr<const NotificationPermissionRequest> RequestPermission() = 0;

    static void Install(NotificationService* service) { _installed = service; }
    static NotificationService* Installed() { return _installed; }

private:
    static inline NotificationService* _installed = nullptr;
};

}  // namespace platform
