// The playtest's wall clock: it starts where the script says and moves only with the game's frames and `clock`.
#pragma once

#include <string>

#include "engine/core/time.h"

namespace playtest {

/// A wall clock that advances with simulated frames and can be moved either way.
class VirtualClock final : public engine::WallClock {
public:
    explicit VirtualClock(double startUtcSeconds) : _now(startUtcSeconds) {}
    double NowUtcSeconds() const override { return _now; }
    int LocalOffsetSeconds(double utcSeconds) const override;
    void Advance(double seconds) { _now += seconds; }

    /// Parses "2026-03-02T12:00:00Z" (UTC, seconds optional); throws std::invalid_argument.
    static double ParseUtc(const std::string& text);

private:
    double _now;
};

}  // namespace playtest
