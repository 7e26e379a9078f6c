// The device's vibration: seven kinds of haptic feedback, a plain vibration and the system's default buzz.
#pragma once

#include <cstdint>

namespace platform {

/// The kinds of haptic feedback a device plays.
enum class HapticKind : int32_t { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// A device that vibrates.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticKind kind) = 0;
    /// The device's plain vibration.
    virtual void Vibrate() = 0;
    /// The system's default phone vibration, apart from the haptics component.
    virtual void DefaultVibrate() = 0;
};

}  // namespace platform
