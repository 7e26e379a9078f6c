/*
 * Checks the mute flag and the device pointer on every call, so either can change between calls
 * and take effect immediately.
 */
#include "foundation/presentation/haptics.h"

namespace foundation {

void Haptics::Play(platform::HapticKind kind) {
    if (!IsDisabled && _device)
        _device->Play(kind);
}

void Haptics::Vibrate() {
    if (!IsDisabled && _device)
        _device->Vibrate();
}

void Haptics::Default() {
    if (!IsDisabled && _device)
        _device->DefaultVibrate();
}

}  // namespace foundation
