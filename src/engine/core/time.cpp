/*
 * Keeps the process-wide clocks. BeginFrame moves game time on by the scaled delta and unscaled
 * time by the raw one, while the physics step pair advances a separate fixed time and raises the
 * flag that makes the header's getters answer for the step. Wall time comes through a replaceable
 * clock object.
 */
#include "engine/core/time.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
const SystemWallClock kSystemClock;
const WallClock* gWallClock = &kSystemClock;
}  // namespace

double SystemWallClock::NowUtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::LocalOffsetSeconds(double utcSeconds) const {
    std::time_t seconds = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int>(local.tm_gmtoff);
}

double Time::WallNow() {
    return gWallClock->NowUtcSeconds();
}

int Time::LocalOffsetSeconds(double utcSeconds) {
    return gWallClock->LocalOffsetSeconds(utcSeconds);
}

void Time::SetWallClock(const WallClock* clock) {
    // The clock is not owned here and must live as long as it stays installed; null brings the
    // system clock back.
    gWallClock = clock ? clock : &kSystemClock;
}

void Time::BeginFrame(float unscaledDelta) {
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _gameTime += _deltaTime;
    ++_frameCount;
}

void Time::BeginPhysicsStep() {
    _inPhysicsStep = true;
    _fixedTime += kFixedDeltaTime * _timeScale;
}

void Time::EndPhysicsStep() {
    _inPhysicsStep = false;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _gameTime = _unscaledTime = _fixedTime = 0;
    _frameCount = 0;
    _timeScale = 1;
    _inPhysicsStep = false;
}

}  // namespace engine
