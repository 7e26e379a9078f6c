/*
 * Remembers the current volume and haptics setting and forwards each change to a sink if one is
 * installed.
 */
#include "foundation/profile/settings_outputs.h"

namespace foundation {

void SettingsOutputs::SetListenerVolume(float volume) {
    // Stored even without a sink, so that a later installation can pass it on.
    _listenerVolume = volume;
    if (_volumeSink)
        _volumeSink(volume);
}

void SettingsOutputs::SetHapticsDisabled(bool disabled) {
    _hapticsDisabled = disabled;
    if (_hapticsSink)
        _hapticsSink(disabled);
}

void SettingsOutputs::InstallListenerVolumeSink(std::function<void(float)> sink) {
    // Replaces any earlier sink; an empty function just removes it.
    _volumeSink = std::move(sink);
    if (_volumeSink)
        _volumeSink(_listenerVolume);
}

void SettingsOutputs::InstallHapticsSink(std::function<void(bool)> sink) {
    _hapticsSink = std::move(sink);
    if (_hapticsSink)
        _hapticsSink(_hapticsDisabled);
}

void SettingsOutputs::Reset() {
    _listenerVolume = 1.0f;
    _hapticsDisabled = false;
    _volumeSink = nullptr;
    _hapticsSink = nullptr;
}

}  // namespace foundation
