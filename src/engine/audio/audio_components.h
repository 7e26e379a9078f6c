// The components that put sound into scenes: sources that play clip assets where their object is, and the listener.
#pragma once

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Plays a clip asset at its object's world position; stops when disabled. One-shots play over the main clip.
class AudioSource final : public Component {
public:
    Ref<AudioClipAsset> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;
    float spatialBlend = 0;  ///< 0 = flat, 1 = fully positional
    float minDistance = 1;   ///< metres of full volume
    float maxDistance = 30;  ///< metres at which it falls silent
    AudioGroup group = AudioGroup::Effects;
    int32_t priority = 128;  ///< lower is heard first when channels run out (0 to 256)
    bool ignoreTimeScale = false;

    /// One-shots one source keeps sounding at once; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;

    void Describe(Fields& fields) override;

    /// Starts the clip (a fresh take of it) from the time set while stopped, or from 0.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever the source plays, with its settings, scaled by `volumeScale`.
    void PlayOneShot(Ref<AudioClipAsset> oneShot);
    void PlayOneShot(const AudioClipAsset& oneShot, float volumeScale);
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    void SetClip(Ref<AudioClipAsset> asset);

    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip; while stopped, the time the next Play starts from.
    float Time() const;
    void SetTime(float seconds);
    /// Whether any one-shot of this source still sounds.
    bool IsPlayingOneShot() const;
    /// The voice of the main clip, for checks of what the listener hears.
    const SoundSource& Voice() const { return _voice; }

    /// Engine step: carries the fields and the object's world position to the voices.
    void Sync();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool EnsureVoice();
    void Apply(SoundSource& voice, float volumeScale) const;

    SoundSource _voice;
    uint64_t _voiceSystem = 0;  // the install the voice belongs to; 0 = none yet
    float _startTime = 0;
    struct OneShot {
        SoundSource voice;
        float volumeScale = 1;
    };
    std::vector<OneShot> _oneShots;
    size_t _nextOneShot = 0;
};

/// The ears of the game: each frame it puts the listener at its object. The one enabled last is the one heard.
class AudioListener final : public Component {
public:
    void Describe(Fields&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
