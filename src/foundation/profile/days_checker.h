// Decides when a new local calendar day has begun and tells the daily systems through the hub.
#pragma once

#include "engine/scene/component.h"
#include "foundation/profile/local_time.h"
#include "foundation/records/time_span.h"

namespace foundation {

/// Checks for a new local day when created, about once a second of game time, on resume, on focus and after a
/// time cheat. A new day publishes NewDayBegins, then AfterNewDayBegins; every check stores its time in the record,
/// so a new day is also seen across restarts.
class DaysChecker final : public engine::Component {
public:
    static constexpr float kCheckIntervalSeconds = 1.0f;

    /// The result of the check made when the checker was created, for services that subscribe later.
    static bool WasNextDayOnStartup() { return _wasNextDayOnStartup; }
    /// Compares the local date now with that of the last check, announces a new day and stores the time.
    static bool CheckNewDay();
    /// Whether `current` falls on a later local date than `previous`; an earlier date (a clock set back) is not a
    /// new day.
    static bool CompareDays(const LocalDateTime& current, const LocalDateTime& previous);
    /// From now to the next local midnight.
    static TimeSpan GetTimeToNextDay();
    /// Forgets the start-up result (a fresh game in the same process).
    static void Reset() { _wasNextDayOnStartup = false; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

private:
    float _checkDayTimer = 0;
    static inline bool _wasNextDayOnStartup = false;
};

}  // namespace foundation
