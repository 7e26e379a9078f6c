/*
 * Keeps channel groups, channels, a schedule, a tray and the permission answer in memory, and
 * mirrors them to one JSON file after changes. The calls of the service interface first run Load,
 * which reads the file once; those that depend on the time also run ShowDue, which moves overdue
 * notifications out of the schedule. Nothing here runs on a timer, so a moment that passes takes
 * effect at the next such call. Registration has an order: a channel needs its group, and a
 * notification needs its channel, or it is refused with a warning. The permission answer feeds
 * back into ShowDue, because a refusal keeps due notifications out of the tray.
 */
#include "platform/local/local_notification_service.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/date_time_text.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/service_journal.h"
#include "platform/service_replies.h"
#include "platform/service_settings.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Rounds down to whole seconds: at 99.9 the result is 99, so a notification set for 100 is not yet
// due.
int64_t NowSeconds() {
    return static_cast<int64_t>(std::floor(engine::Time::WallNow()));
}

/// The instant as the phone's clock shows it: "2026-03-02T20:00:00".
std::string LocalText(int64_t utcSeconds) {
    // The offset is asked for the notification's own instant, not for the present, so a fire time
    // beyond a daylight saving change gets the offset of that day.
    return engine::DateTimeText(utcSeconds + engine::Time::LocalOffsetSeconds(static_cast<double>(utcSeconds)));
}

// Compares against StatusName, so the two directions share one list of names. RequestPending is
// left out because it is no answer: "pending" gives nullopt, and so does "Allowed", as the match
// is exact.
std::optional<PermissionStatus> ParseStatus(const std::string& name) {
    for (PermissionStatus status :
         {PermissionStatus::Allowed, PermissionStatus::Denied, PermissionStatus::DeniedDontAskAgain,
          PermissionStatus::BlockedForApp, PermissionStatus::NotRequested}) {
        if (LocalNotificationService::StatusName(status) == name)
            return status;
    }
    return std::nullopt;
}

// Serves the journal, the dump and the saved file alike. The file is read back through fireTimeUtc
// only; fireTime is there for people, and editing it in the file changes nothing. The style is
// stored as its number, so renumbering the enumerators would change the meaning of files already
// saved.
Json NotificationJson(int32_t id, const ScheduledNotification& notification) {
    return Json{{"id", id},
                {"channel", notification.Channel},
                {"fireTime", LocalText(notification.FireTimeUtc)},
                {"fireTimeUtc", notification.FireTimeUtc},
                {"title", notification.Title},
                {"text", notification.Text},
                {"style", static_cast<int>(notification.Style)},
                {"smallIcon", notification.SmallIcon},
                {"largeIcon", notification.LargeIcon},
                {"intentData", notification.IntentData}};
}

// The channel and the UTC fire time are required: at() throws when one is missing, and Load then
// drops the whole file. The other fields fall back to defaults when absent. The id is read by the
// caller, since it belongs to Stored.
ScheduledNotification NotificationFrom(const Json& entry) {
    ScheduledNotification notification;
    notification.Channel = entry.at("channel").get<std::string>();
    notification.FireTimeUtc = entry.at("fireTimeUtc").get<int64_t>();
    notification.Title = entry.value("title", "");
    notification.Text = entry.value("text", "");
    notification.Style = static_cast<NotificationStyle>(entry.value("style", 0));
    notification.SmallIcon = entry.value("smallIcon", "");
    notification.LargeIcon = entry.value("largeIcon", "");
    notification.IntentData = entry.value("intentData", "");
    return notification;
}

Json ChannelJson(const NotificationChannel& channel) {
    return Json{{"id", channel.Id},
                {"name", channel.Name},
                {"description", channel.Description},
                {"importance", static_cast<int>(channel.Importance)},
                {"group", channel.Group},
                {"lockScreenVisibility", static_cast<int>(channel.Visibility)},
                {"canShowBadge", channel.CanShowBadge},
                {"enableLights", channel.EnableLights},
                {"enableVibration", channel.EnableVibration},
                {"canBypassDnd", channel.CanBypassDnd}};
}

// Only the id is required; a missing one throws into the catch of Load. The fallbacks let a file
// without the newer or optional keys still load. The group is not checked against the known groups
// here, unlike in RegisterChannel.
NotificationChannel ChannelFrom(const Json& entry) {
    NotificationChannel channel;
    channel.Id = entry.at("id").get<std::string>();
    channel.Name = entry.value("name", "");
    channel.Description = entry.value("description", "");
    channel.Importance = static_cast<NotificationImportance>(entry.value("importance", 3));
    channel.Group = entry.value("group", "");
    channel.Visibility = static_cast<LockScreenVisibility>(entry.value("lockScreenVisibility", 0));
    channel.CanShowBadge = entry.value("canShowBadge", true);
    channel.EnableLights = entry.value("enableLights", false);
    channel.EnableVibration = entry.value("enableVibration", false);
    channel.CanBypassDnd = entry.value("canBypassDnd", false);
    return channel;
}

}  // namespace

// These names are used in the settings, in the saved file and in the comparisons of
// SwitchAllowsNotifications, so a renamed one has to change there as well, and files saved earlier
// would still hold the old name.
std::string LocalNotificationService::StatusName(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::RequestPending:
            return "pending";
        case PermissionStatus::Allowed:
            return "allowed";
        case PermissionStatus::Denied:
            return "denied";
        case PermissionStatus::DeniedDontAskAgain:
            return "deniedForGood";
        case PermissionStatus::BlockedForApp:
            return "blocked";
        case PermissionStatus::NotRequested:
            return "notRequested";
    }
    return "notRequested";
}

// Does its work once until Clear is called. It appends to the lists and does not sort, so the
// schedule relies on having been saved in firing order.
void LocalNotificationService::Load() {
    if (_loaded)
        return;
    // Set before reading, so a missing or broken file is not tried again at each call.
    _loaded = true;
    const std::string path = engine::files::Join(engine::files::DataFolder(), kFile);
    const std::optional<std::string> text = engine::files::Read(path);
    if (text) {
        try {
            const Json stored = Json::parse(*text);
            for (const Json& entry : stored.value("channelGroups", Json::array()))
                _groups.push_back({entry.at("id").get<std::string>(), entry.value("name", "")});
            for (const Json& entry : stored.value("channels", Json::array()))
                _channels.push_back(ChannelFrom(entry));
            for (const Json& entry : stored.value("scheduled", Json::array()))
                _scheduled.push_back({entry.at("id").get<int32_t>(), NotificationFrom(entry)});
            for (const Json& entry : stored.value("shown", Json::array()))
                _shown.push_back({entry.at("id").get<int32_t>(), NotificationFrom(entry)});
            _nextId = stored.value("nextId", 1);
            _permission = stored.value("permission", "notRequested");
        } catch (const std::exception& error) {
            engine::Log::Warning("LocalNotificationService:: The file {} is broken and is ignored: {}", path,
                                 error.what());
            // Entries before the broken one are already in the lists, so everything is cleared
            // rather than kept in part: a third channel without an id also discards the first two.
            // The next Save replaces the broken file.
            _groups.clear();
            _channels.clear();
            _scheduled.clear();
            _shown.clear();
        }
    }
    // Runs last because ShowDue needs the loaded permission and may call Save, which writes the
    // whole state; any earlier, it would overwrite the file with a partial one.
    ShowDue();
}

void LocalNotificationService::Save() {
    // Parsed again only to write the text indented; Snapshot gives it on one line.
    const Json stored = Json::parse(Snapshot());
    const std::string path = engine::files::Join(engine::files::DataFolder(), kFile);
    try {
        engine::files::WriteDurably(path, stored.dump(1));
    } catch (const engine::FileError& error) {
        // A failed write is only logged: the run goes on with the state in memory, and the next
        // Save writes all of it again.
        engine::Log::Warning("LocalNotificationService:: Failed to save: {}", error.what());
    }
}

std::string LocalNotificationService::Dump() {
    Load();
    ShowDue();
    return Snapshot();
}

// Writes the state as it stands, without Load or ShowDue. Save needs this form, since ShowDue
// itself calls Save and going through Dump would enter it again. The opened intent is left out
// because it belongs to one run.
std::string LocalNotificationService::Snapshot() const {
    Json groups = Json::array();
    for (const NotificationChannelGroup& group : _groups)
        groups.push_back({{"id", group.Id}, {"name", group.Name}});
    Json channels = Json::array();
    for (const NotificationChannel& channel : _channels)
        channels.push_back(ChannelJson(channel));
    Json scheduled = Json::array();
    for (const Stored& stored : _scheduled)
        scheduled.push_back(NotificationJson(stored.id, stored.notification));
    Json shown = Json::array();
    for (const Stored& stored : _shown)
        shown.push_back(NotificationJson(stored.id, stored.notification));
    return Json{{"channelGroups", groups}, {"channels", channels}, {"scheduled", scheduled},
                {"shown", shown},          {"nextId", _nextId},    {"permission", _permission}}
        .dump();
}

// Leaves the file alone, so the next call restores what was last saved. Resetting the opened
// intent makes the setting be read again, as at a new start.
void LocalNotificationService::Clear() {
    _loaded = false;
    _groups.clear();
    _channels.clear();
    _scheduled.clear();
    _shown.clear();
    _nextId = 1;
    _permission = "notRequested";
    _openedIntent.reset();
}

// Both the permission and the setting must agree. "notRequested" is not a refusal: with the
// setting absent the result is true, while "denied" gives false even when the setting is true.
bool LocalNotificationService::SwitchAllowsNotifications() const {
    // Refusing the permission turns the app's notifications off, as the phone's settings then show.
    const bool refused = _permission == "denied" || _permission == "deniedForGood" || _permission == "blocked";
    return !refused && ServiceSettings::Get<bool>("notifications.enabled", true);
}

void LocalNotificationService::ShowDue() {
    const int64_t now = NowSeconds();
    bool changed = false;
    // The schedule is kept in firing order, so the due ones lead.
    while (!_scheduled.empty() && _scheduled.front().notification.FireTimeUtc <= now) {
        // Copied before the erase, which destroys the front element. With now at 1000 and fire
        // times 900, 1000 and 1100, the first two are taken and the loop stops at the third.
        Stored due = _scheduled.front();
        _scheduled.erase(_scheduled.begin());
        changed = true;
        // Decided for the moment of this call, not the fire time. A suppressed notification has
        // already left the schedule, so switching notifications on later does not bring it back.
        const bool shown = SwitchAllowsNotifications();
        const Json data = NotificationJson(due.id, due.notification);
        ServiceJournal::Asked(kJournalKind, shown ? "Shown" : "Suppressed", data.dump());
        engine::Log::Debug("LocalNotificationService:: {} at {} on {}: {}",
                           shown ? "shown" : "not shown (switched off)", LocalText(due.notification.FireTimeUtc),
                           due.notification.Channel, due.notification.Text);
        if (shown)
            _shown.push_back(std::move(due));
    }
    // ShowDue runs on many calls, so the file is written only when something moved.
    if (changed)
        Save();
}

void LocalNotificationService::RegisterChannelGroup(const NotificationChannelGroup& group) {
    Load();
    ServiceJournal::Asked(kJournalKind, "RegisterChannelGroup", Json{{"id", group.Id}, {"name", group.Name}}.dump());
    // A known id is replaced in place, which keeps its position and adds no duplicate. Channels
    // refer to the group by id, so they need no update.
    auto found = std::find_if(_groups.begin(), _groups.end(), [&](const auto& g) { return g.Id == group.Id; });
    if (found != _groups.end())
        *found = group;
    else
        _groups.push_back(group);
    Save();
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    Load();
    ServiceJournal::Asked(kJournalKind, "RegisterChannel", ChannelJson(channel).dump());
    // The group is checked on a repeated registration too. The journal has the call by now, so
    // refused channels appear there, but nothing is stored or saved.
    if (std::none_of(_groups.begin(), _groups.end(), [&](const auto& g) { return g.Id == channel.Group; })) {
        engine::Log::Warning("LocalNotificationService:: The channel {} names the unknown group '{}'", channel.Id,
                             channel.Group);
        return;
    }
    auto found = std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    // A phone keeps what the player changed of a channel; the app may only rename and describe it again.
    if (found != _channels.end()) {
        // The other fields of a repeated registration are ignored: a channel stored with
        // importance 3 and registered again with 4 stays at 3.
        found->Name = channel.Name;
        found->Description = channel.Description;
    } else {
        _channels.push_back(channel);
    }
    Save();
}

int32_t LocalNotificationService::Schedule(const ScheduledNotification& notification) {
    Load();
    ShowDue();
    // Taken before the channel check, so a refused notification uses up a number as well and its
    // caller still gets an id. An id alone does not prove that something was scheduled.
    const int32_t id = _nextId++;
    const Json data = NotificationJson(id, notification);
    ServiceJournal::Asked(kJournalKind, "Schedule", data.dump());
    if (std::none_of(_channels.begin(), _channels.end(), [&](const auto& c) { return c.Id == notification.Channel; })) {
        engine::Log::Warning("LocalNotificationService:: '{}' names the unknown channel '{}' and is not scheduled",
                             notification.IntentData, notification.Channel);
        return id;
    }
    engine::Log::Debug("LocalNotificationService:: scheduled '{}' for {} on {}", notification.IntentData,
                       LocalText(notification.FireTimeUtc), notification.Channel);
    // Finds the first entry that fires later, which keeps the firing order ShowDue relies on. A
    // new 200 among 100, 200, 200 and 300 goes in just before 300, so equal times stay in the
    // order they were scheduled.
    auto at =
        std::upper_bound(_scheduled.begin(), _scheduled.end(), notification.FireTimeUtc,
                         [](int64_t time, const Stored& stored) { return time < stored.notification.FireTimeUtc; });
    _scheduled.insert(at, {id, notification});
    Save();
    // A moment already passed shows at once.
    ShowDue();
    return id;
}

void LocalNotificationService::CancelAll() {
    Load();
    // Due notifications are moved first, so the journal reports them as shown or suppressed before
    // the cancellation, and the counts below put them on the right side.
    ShowDue();
    ServiceJournal::Asked(kJournalKind, "CancelAll",
                          Json{{"scheduled", _scheduled.size()}, {"shown", _shown.size()}}.dump());
    engine::Log::Debug("LocalNotificationService:: cancelled {} scheduled and {} shown notifications",
                       _scheduled.size(), _shown.size());
    // Only notifications go: groups, channels and the permission stay, and the id counter runs on,
    // so ids of cancelled notifications are not given out again.
    _scheduled.clear();
    _shown.clear();
    Save();
}

std::optional<std::string> LocalNotificationService::LastOpenedIntentData() {
    Load();
    ShowDue();
    // The outer optional tells whether the setting was read in this run, the inner one whether a
    // tap started it. The setting is thus read once, and a later change to it is not seen until
    // Clear.
    if (!_openedIntent) {
        // The tap that started this run: the phone hands its data back for the whole run, and the tapped
        // notification leaves the tray.
        const std::string tapped = ServiceSettings::Get("notifications.openedFrom", "");
        // Both branches have the type optional<string>, so an empty setting fills the outer
        // optional with an empty inner one. Assigning a bare nullopt would leave the outer one
        // empty, and the dereferences below would be invalid.
        _openedIntent = tapped.empty() ? std::nullopt : std::optional<std::string>(tapped);
        if (!tapped.empty()) {
            // Matches by intent data, not by id, so all shown notifications with the same data
            // leave together. The ShowDue above matters here: a notification that fell due while
            // the game was closed must be in the tray to be removed.
            std::erase_if(_shown, [&](const Stored& stored) { return stored.notification.IntentData == tapped; });
            Save();
        }
    }
    ServiceJournal::Answered(
        kJournalKind, "LastOpenedIntentData",
        Json{{"intentData", _openedIntent->value_or("")}, {"opened", _openedIntent->has_value()}}.dump());
    return *_openedIntent;
}

bool LocalNotificationService::AreNotificationsEnabled() {
    Load();
    ShowDue();
    // Lets the settings play a phone whose switch cannot be read. The failure is journalled before
    // the throw, and callers have to handle NotificationQueryError apart from a plain false.
    if (ServiceSettings::Get<bool>("notifications.switchFails", false)) {
        ServiceJournal::Answered(kJournalKind, "AreNotificationsEnabled", Json{{"error", "unavailable"}}.dump());
        throw NotificationQueryError("the notification settings cannot be read");
    }
    const bool enabled = SwitchAllowsNotifications();
    ServiceJournal::Answered(kJournalKind, "AreNotificationsEnabled", Json{{"enabled", enabled}}.dump());
    return enabled;
}

// Returns an unanswered request at once; the posted reply fills it in later. The answer and the
// delay are read now, so settings changed while the reply waits do not affect it.
std::shared_ptr<const NotificationPermissionRequest> LocalNotificationService::RequestPermission() {
    Load();
    ServiceJournal::Asked(kJournalKind, "RequestPermission");
    auto request = std::make_shared<NotificationPermissionRequest>();
    const std::string answer = ServiceSettings::Get("notifications.permission", "allowed");
    const double delay = ServiceSettings::Get<double>("notifications.delaySeconds", 0);
    // The reply holds its own share of the request, so the request lives until it is answered even
    // if the caller lets go. The service is held only by pointer and has to be alive when the
    // reply runs.
    ServiceReplies::Post(nullptr, delay, [this, request, answer] {
        std::optional<PermissionStatus> status = ParseStatus(answer);
        if (!status) {
            engine::Log::Warning("LocalNotificationService:: notifications.permission '{}' is no answer; allowed",
                                 answer);
            // An unknown name counts as consent: "pending", for example, is not accepted by
            // ParseStatus and ends as "allowed" after the warning.
            status = PermissionStatus::Allowed;
        }
        // Stored and saved before the request is answered, so code that reacts to the answer and
        // calls AreNotificationsEnabled already gets a result based on the new permission.
        _permission = StatusName(*status);
        Save();
        ServiceJournal::Answered(kJournalKind, "RequestPermission", Json{{"status", _permission}}.dump());
        engine::Log::Debug("LocalNotificationService:: the permission to notify is {}", _permission);
        request->Answer(*status);
    });
    return request;
}

}  // namespace platform
