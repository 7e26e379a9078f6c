// The game's notifications and the phone service that shows them: two channels in one group, a normal one with sound
// and a silent one, notifications scheduled in big-text style, the permission request and the phone's switch.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "platform/notification_service.h"
#include "store/notifications/notification_times.h"

namespace store {

/// One reminder as the game plans it.
struct GameNotification {
    std::string Title;
    std::string Text;
    LocalTime FireTime;
    /// True: the normal channel, with sound; false: the silent one.
    bool Sound = false;
    std::string AndroidSmallIconId;  ///< left unset when empty
    std::string AndroidLargeIconId;  ///< none when empty
    std::string iOSIconUrl;          ///< the icon file's address, for phones that take a picture file
    std::string CustomData;          ///< the notification's id, handed back when it opens the app
};

/// What the scheduler needs of the phone's notifications.
class INotificationsPlatform {
public:
    virtual ~INotificationsPlatform() = default;
    /// Registers the channel group and both channels.
    virtual void Initialize() = 0;
    /// Asks for the permission to notify and ends once the player has answered.
    virtual engine::Routine RequestNotificationPermission() = 0;
    virtual void SendNotification(const GameNotification& notification) = 0;
    /// Cancels every scheduled and shown notification of the game.
    virtual void CancelAllNotifications() = 0;
    /// True, with its data, when a tap on a notification opened the game; else false and an empty text.
    virtual bool GetLastNotificationCustomData(std::string& data) = 0;
    /// Whether the phone's switch keeps the game from notifying; false when the phone cannot be asked.
    virtual bool NotificationsDisabled() = 0;
};

/// The notifications over the phone's local-notification service (none installed: nothing is shown).
class AndroidNotificationsPlatform final : public INotificationsPlatform {
public:
    static constexpr const char* _defaultGroupId = "MainGroup";
    static constexpr const char* _defaultGroupName = "Main notifications";
    static constexpr const char* _defaultChannelId = "DefaultChannel";
    static constexpr const char* _defaultChannelName = "Default Channel";
    static constexpr const char* _defaultChannelDescription = "Generic notifications";
    static constexpr platform::NotificationImportance _defaultChannelImportance =
        platform::NotificationImportance::High;
    static constexpr const char* _silenceChannelId = "MorningChannel";
    static constexpr const char* _silenceChannelName = "Morning Channel";
    static constexpr const char* _silenceChannelDescription = "Morning notifications";
    static constexpr platform::NotificationImportance _silenceChannelImportance = platform::NotificationImportance::Low;
    static constexpr platform::NotificationStyle _defaultNotificationStyle = platform::NotificationStyle::BigText;

    explicit AndroidNotificationsPlatform(platform::NotificationService* service) : _service(service) {}

    void Initialize() override;
    engine::Routine RequestNotificationPermission() override;
    void SendNotification(const GameNotification& notification) override;
    void CancelAllNotifications() override;
    bool GetLastNotificationCustomData(std::string& data) override;
    bool NotificationsDisabled() override;

private:
    platform::NotificationService* _service;
};

}  // namespace store
