// The sound layer: voices whose playback follows the game's clock, mirrored onto OpenAL when a device exists.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

#include <memory>
#include <span>

namespace engine {

/// Output group of a voice; each group has its own volume.
enum class AudioGroup { Effects, Music };

/// Where an audio system's sound goes.
enum class AudioOutput {
    Device,    ///< the default sound card; silent when there is none or the environment asks for silence
    Silent,    ///< nowhere: the same logic, no sound
    Loopback,  ///< an OpenAL device that renders only when asked (RenderLoopback), for offline checks
};

/// How an audio system is set up.
struct AudioSettings {
    AudioOutput output = AudioOutput::Device;
    int channelCount = 32;  ///< OpenAL sources in the pool; more voices than this play unheard
};

/// Where the ears are and which way they face.
struct ListenerPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

namespace audio_detail {
struct Mixer;
struct VoiceState;
}  // namespace audio_detail

class AudioSystem;

/// One voice of an audio system: a clip with its playback state, position and mix settings.
/// A default-made or moved-from source, or one that outlives its system, ignores calls and reports silence.
class SoundSource {
public:
    SoundSource() = default;
    explicit SoundSource(AudioSystem& system);
    ~SoundSource();
    SoundSource(SoundSource&& other) noexcept;
    SoundSource& operator=(SoundSource&& other) noexcept;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    /// Sets the clip and stops the voice at the start.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip() const;

    /// Starts from the time set since the last stop (0 by default); a playing or paused voice restarts at 0.
    void Play();
    /// Stops and rewinds to 0.
    void Stop();
    /// Holds the voice where it is; it no longer counts as playing until UnPause.
    void Pause();
    void UnPause();
    /// Playing, also at pitch 0 or while the whole application is paused.
    bool IsPlaying() const;
    bool IsPaused() const;

    void SetLooping(bool looping);
    bool IsLooping() const;
    /// Playback speed; 0 holds the voice in place while it still counts as playing. Negative values count as 0.
    void SetPitch(float pitch);
    float Pitch() const;
    void SetVolume(float volume);
    float Volume() const;
    /// Playback position in seconds; beyond the clip it is clamped (or wrapped when looping).
    void SetTime(float seconds);
    float Time() const;
    void SetTimeSamples(int sample);
    int TimeSamples() const;

    void SetPosition(const Vec3& position);
    Vec3 Position() const;
    /// 0 = flat (same everywhere), 1 = fully positional.
    void SetSpatialBlend(float blend);
    float SpatialBlend() const;
    /// Full volume up to `minDistance` metres, falling off inversely to silence at `maxDistance`.
    void SetDistanceRange(float minDistance, float maxDistance);
    void SetGroup(AudioGroup group);
    AudioGroup Group() const;
    /// Lower numbers are heard first when there are more voices than channels (0 to 256, default 128).
    void SetPriority(int priority);
    int Priority() const;
    /// Whether the voice advances by unscaled time (interface sounds during a slow-motion or a paused game).
    void SetUsesUnscaledTime(bool unscaled);
    bool UsesUnscaledTime() const;

    /// The gain the listener hears after groups, master volume, distance and blend; 0 when not sounding.
    float Gain() const;
    /// Whether the voice holds an output channel (so it would be heard on a device).
    bool HasChannel() const;

private:
    friend class AudioSystem;
    audio_detail::VoiceState* Voice() const;

    std::weak_ptr<audio_detail::Mixer> _mixer;
    int _slot = -1;
};

/// Owns the voices, the listener, group volumes and the OpenAL device; advanced by the engine once a frame.
class AudioSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Advances every playing voice by its delta (scaled or unscaled) times its pitch, then mirrors the device.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Whether sound reaches an OpenAL device (false in silent mode).
    bool HasDevice() const;
    int ChannelCount() const;

    void SetListener(const ListenerPose& pose);
    const ListenerPose& Listener() const;
    /// The listener's volume over everything.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;
    /// Holds every voice while the application is paused; voices keep counting as playing.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const;

    /// Renders interleaved stereo float frames from a loopback device; leaves `frames` silent without one.
    void RenderLoopback(std::span<float> frames);

private:
    friend class SoundSource;
    std::shared_ptr<audio_detail::Mixer> _mixer;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::AudioGroup, {0, "Effects"}, {1, "Music"});
