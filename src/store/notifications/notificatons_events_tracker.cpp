/*
 * Builds the analytics events about reminders and sessions, and keeps in preferences what a later
 * run needs to fill them in. Fire times are written when reminders are planned and read back when
 * one of them opens the game, so each setter and its matching send method must use the same key.
 * Every event passes through Log to a logger that may hold it until analytics is running. The
 * session event describes the previous run, so it has to be sent before this run stores its own
 * values.
 */
#include "store/notifications/notificatons_events_tracker.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/preferences.h"
#include "engine/engine.h"
#include "foundation/profile/player_profile.h"
#include "metagame/meta_analytics.h"

namespace store {
namespace {

using engine::Preferences;

constexpr float kSecondsPerMinute = 60;

std::string ParametersText(const std::vector<platform::EventParameter>& parameters) {
    std::string text;
    for (const platform::EventParameter& parameter : parameters) {
        // Only text values are spelled out; a parameter of another kind shows as "?". The result
        // reads like " level_number=12 time_to_open=5", with a space before each pair.
        const std::string* value = std::get_if<std::string>(&parameter.value);
        text += fmt::format(" {}={}", parameter.name, value ? *value : "?");
    }
    return text;
}

void StoreFireTime(const char* key, LocalTime time) {
    // The text form must stay one that ParseLocalTime accepts, since MinutesSinceFireTime reads it
    // back, possibly in another run.
    Preferences::SetString(key, FormatLocalTime(time));
}

}  // namespace

void NotificatonsEventsTracker::Initialize() {
    // A new logger joins the update dispatcher and holds its own waiting events, so the first one
    // is kept and repeated calls change nothing.
    if (!_eventsLogger)
        _eventsLogger = std::make_unique<FirebaseEventsLogger>();
}

void NotificatonsEventsTracker::OnPause(bool paused) {
    // The wall clock, not the sum of frames: frames stop in the background, and the run lasts through it.
    if (paused)
        Preferences::SetFloat(kLastSessionTime, static_cast<float>(engine::Engine::RealtimeSinceStartup()));
}

void NotificatonsEventsTracker::Log(const std::string& eventName, std::vector<platform::EventParameter> parameters) {
    // Creating the logger on demand lets an event be logged even before Initialize has been called
    // from outside.
    Initialize();
    // The debug text is built first because the parameters are moved away on the next line.
    const std::string debugLog = fmt::format("NotificatonsEventsTracker:: {}{}", eventName, ParametersText(parameters));
    _eventsLogger->LogAfterFirebaseInit(eventName, debugLog, std::move(parameters));
}

std::optional<int> NotificatonsEventsTracker::MinutesSinceFireTime(const char* key) {
    if (!Preferences::HasKey(key))
        return std::nullopt;
    const std::optional<LocalTime> fireTime = ParseLocalTime(Preferences::GetString(key));
    if (!fireTime)
        return std::nullopt;
    const auto elapsed = LocalNow() - *fireTime;
    // A reminder due at 20:00:00 and opened at 20:01:40 is 100 seconds old, about 1.67 minutes,
    // and is reported as 2. A fire time still ahead of the clock gives a negative number.
    return engine::math::RoundToInt(static_cast<float>(elapsed.count()) / kSecondsPerMinute);
}

void NotificatonsEventsTracker::SendOpenedEvent(const char* eventName, const char* fireTimeKey,
                                                std::vector<platform::EventParameter> extra) {
    std::vector<platform::EventParameter> parameters{{"level_number", metagame::LevelNumberText()}};
    for (platform::EventParameter& parameter : extra)
        parameters.push_back(std::move(parameter));
    // The delay is added only when it is known, so an event without "time_to_open" means an
    // unknown delay, not a delay of zero.
    if (const std::optional<int> minutes = MinutesSinceFireTime(fireTimeKey)) {
        parameters.push_back({"time_to_open", std::to_string(*minutes)});
    } else {
        // A fire time missing or written in another form says nothing about the delay; the opening still counts.
        engine::Log::Warning("NotificatonsEventsTracker:: No readable fire time under '{}': '{}'", fireTimeKey,
                             Preferences::GetString(fireTimeKey));
    }
    Log(eventName, std::move(parameters));
}

void NotificatonsEventsTracker::SendShortTimeNotice() {
    SendOpenedEvent("short_time_after_session_notice", kShortTimeNoticeFireTime);
}

void NotificatonsEventsTracker::SendLongTimeNotice() {
    SendOpenedEvent("long_time_after_session_notice", kLongTimeNoticeFireTime);
}

void NotificatonsEventsTracker::SendEveningNotice() {
    SendOpenedEvent("evening_notice", kEveningNoticeFireTime);
}

void NotificatonsEventsTracker::SendMorningNotice() {
    SendOpenedEvent("morning_notice", kMorningNoticeFireTime);
}

void NotificatonsEventsTracker::SendJourneyUnlockNotice() {
    // The number sent is one above the stored index: index 2 goes out as "reward_3".
    const int32_t reward = foundation::PlayerProfile::JourneyRewardsProgress().CurrentRewardIndex + 1;
    SendOpenedEvent("Journey_unlock_notice", kJourneyUnlockNoticeFireTime,
                    {{"journey_reward", fmt::format("reward_{}", reward)}});
}

void NotificatonsEventsTracker::SendSessionTime() {
    // The stored length is rounded to whole seconds, so 125.4 is sent as "125". It has to be read
    // before this run's first pause replaces it.
    const int seconds = engine::math::RoundToInt(Preferences::GetFloat(kLastSessionTime));
    Log("session_time", {{"time", std::to_string(seconds)},
                         {"push_notification", std::to_string(Preferences::GetInt(kPushNotification))},
                         {"notification_name", Preferences::GetString(kNotificationName, kNoNotification)}});
}

void NotificatonsEventsTracker::SetLastSessionNotification(bool pushNotification, const std::string& notificationName) {
    // Both values are written together at every start, also when no reminder opened the game, so
    // an old name cannot linger into the next session event.
    Preferences::SetInt(kPushNotification, pushNotification ? 1 : 0);
    Preferences::SetString(kNotificationName, notificationName);
}

bool NotificatonsEventsTracker::UnsubscribeNoticeNotSent() const {
    // A key that was never written reads as 0 and so counts as not sent.
    return Preferences::GetInt(kUnsubscribeNoticeSent, 0) == 0;
}

void NotificatonsEventsTracker::SendUnsubscribeNotice() {
    Log("Unsubscribe_notice",
        {{"level_number", metagame::LevelNumberText()}, {"Unsubscribe_time", metagame::HourOfDayText()}});
    // The flag outlives the run and nothing here resets it, so later starts skip the notice.
    Preferences::SetInt(kUnsubscribeNoticeSent, 1);
}

// Planning again replaces the stored time, so the delay is counted from the latest plan.
void NotificatonsEventsTracker::SetShortTimeNoticeFireTime(LocalTime time) {
    StoreFireTime(kShortTimeNoticeFireTime, time);
}

void NotificatonsEventsTracker::SetLongTimeNoticeFireTime(LocalTime time) {
    StoreFireTime(kLongTimeNoticeFireTime, time);
}

void NotificatonsEventsTracker::SetLEveningTimeNoticeFireTime(LocalTime time) {
    StoreFireTime(kEveningNoticeFireTime, time);
}

void NotificatonsEventsTracker::SetLMorningTimeNoticeFireTime(LocalTime time) {
    StoreFireTime(kMorningNoticeFireTime, time);
}

// SendJourneyUnlockNotice reads this key. The time stored is the one already moved into waking
// hours, so the delay counts from when the reminder fires, not from when the reward opened.
void NotificatonsEventsTracker::SetJourneyTimeNoticeFireTime(LocalTime time) {
    StoreFireTime(kJourneyUnlockNoticeFireTime, time);
}

}  // namespace store
