// The game's one entry point for vibration feedback, silenced by the player's vibration setting.
#pragma once

#include "platform/haptics.h"

namespace foundation {

/// Forwards each kind of feedback to the installed device; does nothing while `IsDisabled` or without a device.
class Haptics {
public:
    /// Copied from the player's vibration setting at load and whenever it changes.
    static inline bool IsDisabled = false;

    static void SetDevice(platform::HapticsDevice* device) { _device = device; }
    static platform::HapticsDevice* Device() { return _device; }

    static void Selection() { Play(platform::HapticKind::Selection); }
    static void Success() { Play(platform::HapticKind::Success); }
    static void Warning() { Play(platform::HapticKind::Warning); }
    static void Failure() { Play(platform::HapticKind::Failure); }
    static void Light() { Play(platform::HapticKind::LightImpact); }
    static void Medium() { Play(platform::HapticKind::MediumImpact); }
    static void Heavy() { Play(platform::HapticKind::HeavyImpact); }
    static void Vibrate();
    /// The system's default phone vibration, bypassing the haptics component.
    static void Default();

private:
    static void Play(platform::HapticKind kind);
    static inline platform::HapticsDevice* _device = nullptr;
};

}  // namespace foundation
