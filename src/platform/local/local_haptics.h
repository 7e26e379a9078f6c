// A vibration stand-in for machines without a vibration motor: it logs and keeps a journal of what was asked.
#pragma once

#include <string>
#include <vector>

#include "platform/haptics.h"

namespace platform {

/// Logs each request and appends it to `Journal` ("haptic MediumImpact", "vibrate", "default vibrate").
class LocalHaptics final : public HapticsDevice {
public:
    void Play(HapticKind kind) override;
    void Vibrate() override;
    void DefaultVibrate() override;

    std::vector<std::string> Journal;
};

}  // namespace platform
