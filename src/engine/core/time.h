// The game's clocks: scaled game time, unscaled time, frame counts and the injectable wall clock.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Supplies wall-clock time and the local zone; the playtest driver substitutes a virtual one.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Seconds since 1970-01-01 UTC, with fractions.
    virtual double NowUtcSeconds() const = 0;
    /// Offset of local time from UTC at the given instant, in seconds (east positive).
    virtual int LocalOffsetSeconds(double utcSeconds) const = 0;
};

/// The system's clock and zone (from TZ).
class SystemWallClock final : public WallClock {
public:
    double NowUtcSeconds() const override;
    int LocalOffsetSeconds(double utcSeconds) const override;
};

/// Process-wide time, advanced once a frame by the engine loop.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    /// Scaled frame time; inside a physics step callback, the scaled fixed step.
    static float DeltaTime() { return _inPhysicsStep ? kFixedDeltaTime * _timeScale : _deltaTime; }
    static float UnscaledDeltaTime() { return _inPhysicsStep ? kFixedDeltaTime : _unscaledDeltaTime; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    /// Scaled seconds since the start (during physics steps, the time of the step).
    static double GameTime() { return _inPhysicsStep ? _fixedTime : _gameTime; }
    static double UnscaledTime() { return _unscaledTime; }
    static double FixedTime() { return _fixedTime; }
    static uint64_t FrameCount() { return _frameCount; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static bool InPhysicsStep() { return _inPhysicsStep; }

    /// Wall clock in seconds since the epoch (UTC), and the local offset, from the installed WallClock.
    static double WallNow();
    static int LocalOffsetSeconds(double utcSeconds);
    static void SetWallClock(const WallClock* clock);

    /// Engine loop only: starts a frame of `unscaledDelta` seconds.
    static void BeginFrame(float unscaledDelta);
    /// Engine loop only: brackets a physics step.
    static void BeginPhysicsStep();
    static void EndPhysicsStep();
    /// Back to time zero with scale 1 (a fresh game in the same process).
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _gameTime = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline uint64_t _frameCount = 0;
    static inline float _timeScale = 1;
    static inline bool _inPhysicsStep = false;
};

}  // namespace engine
