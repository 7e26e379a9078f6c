// Where the player's sound and vibration settings take effect outside the record.
#pragma once

#include <functional>

namespace foundation {

/// The process-wide listener volume and haptics switch that the player's settings drive. The audio and haptics
/// modules install a sink; installing one hands it the current value at once, so a setting applied before the
/// first scene reaches a module that starts later.
class SettingsOutputs {
public:
    static float ListenerVolume() { return _listenerVolume; }
    static void SetListenerVolume(float volume);
    static bool HapticsDisabled() { return _hapticsDisabled; }
    static void SetHapticsDisabled(bool disabled);

    static void InstallListenerVolumeSink(std::function<void(float)> sink);
    static void InstallHapticsSink(std::function<void(bool)> sink);
    /// Back to full volume, haptics on and no sinks.
    static void Reset();

private:
    static inline float _listenerVolume = 1.0f;
    static inline bool _hapticsDisabled = false;
    static inline std::function<void(float)> _volumeSink;
    static inline std::function<void(bool)> _hapticsSink;
};

}  // namespace foundation
