/*
 * Compares the local date of the last stored check with today's and publishes the hub's day events
 * when it has moved on. Creation, updates, focus, resume and the time cheat all lead to
 * CheckNewDay, with PlayerProfile holding the shared time.
 */
#include "foundation/profile/days_checker.h"

#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

bool DaysChecker::CheckNewDay() {
    const LocalDateTime previous = LocalDateTime::FromUtc(PlayerProfile::LastDayCheckTime());
    const LocalDateTime current = LocalDateTime::Now();
    const bool isNew = CompareDays(current, previous);
    if (isNew) {
        Hub::NewDayBegins.Publish();
        Hub::AfterNewDayBegins.Publish();
    }
    // Stored after publishing, so handlers still read the previous check time from the profile.
    PlayerProfile::SetLastDayCheckTime(current.UtcSeconds);
    return isNew;
}

bool DaysChecker::CompareDays(const LocalDateTime& current, const LocalDateTime& previous) {
    return previous.LocalDate() < current.LocalDate();
}

TimeSpan DaysChecker::GetTimeToNextDay() {
    const LocalDateTime now = LocalDateTime::Now();
    const auto nextMidnight =
        std::chrono::duration_cast<std::chrono::seconds>((now.LocalDate() + std::chrono::days(1)).time_since_epoch());
    // Adding the offset puts now on the same local scale as the midnight. At 22:00 UTC with an
    // offset of 3600, it is 23:00 locally and 3600 seconds remain.
    return TimeSpan(nextMidnight.count() - (now.UtcSeconds + now.OffsetSeconds));
}

void DaysChecker::OnCreate() {
    _wasNextDayOnStartup = CheckNewDay();
    Hub::MoveTimeCheatUsed.Subscribe(this, [](const TimeSpan&) { CheckNewDay(); });
}

void DaysChecker::OnUpdate() {
    if (_checkDayTimer > 0) {
        _checkDayTimer -= engine::Time::DeltaTime();
        return;
    }
    _checkDayTimer = kCheckIntervalSeconds;
    CheckNewDay();
}

void DaysChecker::OnFocus(bool focused) {
    if (focused)
        CheckNewDay();
}

void DaysChecker::OnPause(bool paused) {
    if (!paused)
        CheckNewDay();
}

}  // namespace foundation
