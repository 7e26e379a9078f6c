#include "foundation/profile/play_time_tracker.h"

#include <cmath>

#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {
// The earliest instant a session may be moved back to (0001-01-01 UTC); a cheat reaching past it is ignored.
constexpr double kEarliestSessionStart = -62135596800.0;
}  // namespace

void PlayTimeTracker::ResetSession() {
    _sessionPlayTimeSeconds = 0;
    _sessionStartTime = engine::Time::WallNow();
}

void PlayTimeTracker::SaveTotalPlayTime() {
    PlayerProfile::SetTotalPlayTimeSeconds(PlayerProfile::TotalPlayTimeSeconds() + _sessionPlayTimeSeconds);
    ResetSession();
}

void PlayTimeTracker::Reset() {
    _sessionStartTime = 0;
    _sessionPlayTimeSeconds = 0;
}

void PlayTimeTracker::OnCreate() {
    ResetSession();
    Hub::MoveTimeCheatUsed.Subscribe(this, [](const TimeSpan& span) { MoveSessionStartBack(span); });
}

void PlayTimeTracker::OnUpdate() {
    if (_timer > 0) {
        _timer -= engine::Time::UnscaledDeltaTime();
        return;
    }
    _timer = kUpdateIntervalSeconds;
    Measure();
}

void PlayTimeTracker::Measure() {
    const double now = engine::Time::WallNow();
    // A clock set back would make the session negative and lower the saved total: the session keeps what it had
    // counted and goes on from the new time instead.
    if (now < _sessionStartTime)
        _sessionStartTime = now - static_cast<double>(_sessionPlayTimeSeconds);
    _sessionPlayTimeSeconds = static_cast<std::int64_t>(std::floor(now - _sessionStartTime));
    const std::int64_t total = PlayerProfile::TotalPlayTimeSeconds() + _sessionPlayTimeSeconds;
    for (std::int64_t milestone : kMilestonesSeconds) {
        if (total >= milestone && !PlayerProfile::PlayTimeTriggeredMilestones().contains(milestone)) {
            Hub::TrackPlayTimeSecondsMilestone.Publish(milestone);
            PlayerProfile::PlayTimeTriggeredMilestones().insert(milestone);
        }
    }
}

void PlayTimeTracker::MoveSessionStartBack(TimeSpan span) {
    const double moved = _sessionStartTime - static_cast<double>(span.count());
    if (std::isfinite(moved) && moved >= kEarliestSessionStart)
        _sessionStartTime = moved;
}

}  // namespace foundation
