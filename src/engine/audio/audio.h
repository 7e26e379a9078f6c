// The process's sound: one audio system advanced at the audio phase of every frame, the sound setting, and the
// content types of the sound layer.
#pragma once

#include "engine/audio/audio_system.h"

#include <cstdint>

namespace engine {

class AudioSource;
class AudioListener;

/// The process-wide audio system and the frame step that drives sources and the listener.
class Audio {
public:
    /// Creates the process's audio system (Device for a windowed run, Silent for headless runs and tests), steps it
    /// at FramePhase::Audio by the game clock, registers the sound components and assets with content, and resets
    /// with the process. Installing again replaces the system; sources pick up the new one.
    static AudioSystem& Install(AudioOutput output);
    /// Registers AudioSource, AudioListener, SoundClip and MusicClip with content.
    static void RegisterContent();
    static bool IsInstalled();
    /// The installed system; throws std::logic_error when there is none.
    static AudioSystem& System();
    /// A number that changes with every install, so a source can tell its voice belongs to a gone system.
    static uint64_t InstallId();

    /// The game's sound setting: volume over everything, kept across installs until the process resets.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetGroupVolume(AudioGroup group, float volume);
    static float GroupVolume(AudioGroup group);

    /// The application's pause, at once: frames stop while the game is paused, so the voices are held now rather
    /// than at the next audio phase. The audio phase also follows Frame::IsPaused.
    static void SetPaused(bool paused);
    static bool IsPaused();

    /// Runs the audio phase of a frame: follows the application pause, the listener and every source, then
    /// advances the voices by Time::DeltaTime (or UnscaledDeltaTime).
    static void Step();
    /// Drops the system, the frame step and the volumes (a fresh game in the same process).
    static void Reset();

    // Bookkeeping of the components.
    static void SourceEnabled(AudioSource& source);
    static void SourceDisabled(AudioSource& source);
    static void ListenerEnabled(AudioListener& listener);
    static void ListenerDisabled(AudioListener& listener);
};

}  // namespace engine
