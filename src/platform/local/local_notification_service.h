// The local notification service: a phone's notification tray kept in the data folder. It holds the registered
// channels, the pending schedule and what the phone has shown; a notification whose moment has passed, also while
// the game was closed, counts as shown (when the phone's switch lets the app notify). The service settings give the
// player's answer to the permission request, the phone's notifications switch, and the notification whose tap
// started the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_service.h"

namespace platform {

/// The notification service stand-in (journal kind `notifications`).
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* kJournalKind = "notifications";
    static constexpr const char* kFile = "notifications.json";

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::optional<std::string> LastOpenedIntentData() override;
    bool AreNotificationsEnabled() override;
    std::shared_ptr<const NotificationPermissionRequest> RequestPermission() override;

    /// What the service holds now, as JSON text: channel groups, channels, the schedule in firing order, what has
    /// been shown and the last permission answer. Fire times are local ISO 8601 date-times.
    std::string Dump();
    /// Forgets what is in memory; the next call reads the data folder again (a fresh game in the same process).
    void Clear();

    /// The settings' name of a permission answer ("allowed", "denied", "deniedForGood", "blocked", "notRequested").
    static std::string StatusName(PermissionStatus status);

private:
    struct Stored {
        int32_t id = 0;
        ScheduledNotification notification;
    };

    void Load();
    void Save();
    std::string Snapshot() const;
    /// Moves every notification whose moment has passed from the schedule to the tray (or drops it while the phone
    /// lets the app show nothing).
    void ShowDue();
    bool SwitchAllowsNotifications() const;

    bool _loaded = false;
    std::vector<NotificationChannelGroup> _groups;
    std::vector<NotificationChannel> _channels;
    std::vector<Stored> _scheduled;
    std::vector<Stored> _shown;
    int32_t _nextId = 1;
    std::string _permission = "notRequested";
    std::optional<std::optional<std::string>> _openedIntent;
};

}  // namespace platform
