// How long the game has been in the foreground, kept across sessions in the player record, with the play-time
// milestones announced once each.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/component.h"
#include "foundation/records/time_span.h"

namespace foundation {

/// A session runs from focus gained (or resume) to focus lost (or pause); the player record's handlers close and
/// reopen it through the static operations. The component measures the open session once a second of real time and
/// announces TrackPlayTimeSecondsMilestone for each milestone the total has passed and not yet announced.
class PlayTimeTracker final : public engine::Component {
public:
    static constexpr float kUpdateIntervalSeconds = 1.0f;
    static constexpr std::array<std::int64_t, 3> kMilestonesSeconds = {3600, 7200, 10800};

    /// Opens a new session now, measured as 0 seconds.
    static void ResetSession();
    /// Adds the session's last measured length to the saved total, then opens a new session.
    static void SaveTotalPlayTime();
    static std::int64_t SessionPlayTimeSeconds() { return _sessionPlayTimeSeconds; }
    /// Forgets the session (a fresh game in the same process).
    static void Reset();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static void Measure();
    static void MoveSessionStartBack(TimeSpan span);

    float _timer = 0;
    static inline double _sessionStartTime = 0;  // UTC seconds
    static inline std::int64_t _sessionPlayTimeSeconds = 0;
};

}  // namespace foundation
