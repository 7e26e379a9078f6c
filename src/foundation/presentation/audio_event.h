// Audio events: which clips a sound plays, with what volume, pitch, delay, looping and fade-out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_components.h"
#include "engine/content/fields.h"
#include "foundation/util/ranged_values.h"

namespace foundation {

class AudioObject;

/// What kind of sound an event is; informative only.
enum class AudioEventType : int32_t { Sound = 0, Music = 1, Ambient = 2, Speech = 3 };

/// A sound as the game asks for it; played through a pooled AudioObject or straight on a source.
class AudioEvent : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    float DelayBeforePlaying() const { return _delayBeforePlaying; }
    float FadeOutDuration() const { return _fadeOutDuration; }
    bool IsLooping() const { return _isLooping; }
    float SpatialBlend() const { return _spatialBlend; }
    engine::AudioGroup AudioMixerGroup() const { return _audioMixerGroup; }

    virtual float VolumeModifier() const { return 1; }
    /// Seconds of all clips together.
    virtual float TotalLength() const = 0;
    /// Prepares the source for a play avoiding clip `nonRepeatIndex`; returns the clip index chosen (-1: none or
    /// the only one).
    virtual int Setup(AudioObject& audioObject, int nonRepeatIndex) = 0;
    virtual int Setup(engine::AudioSource& source, int nonRepeatIndex) = 0;
    /// Plays clip `index` from its start (clip 0 when the index is out of range).
    virtual void PlayExact(engine::AudioSource& source, int index) = 0;
    virtual void Stop(engine::AudioSource& source) = 0;
    virtual float SampleVolume() = 0;

protected:
    float _delayBeforePlaying = 0;
    float _fadeOutDuration = 0.1f;
    bool _randomSampleTime = false;
    bool _isLooping = false;
    int32_t _priority = 128;
    float _spatialBlend = 0;
    engine::AudioGroup _audioMixerGroup = engine::AudioGroup::Effects;
    AudioEventType _type = AudioEventType::Sound;
};

/// An event over a list of clips, with ranges of volume and pitch drawn for each play.
class SimpleAudioEvent final : public AudioEvent {
public:
    void Describe(engine::Fields& fields) override;

    float TotalLength() const override;
    int Setup(AudioObject& audioObject, int nonRepeatIndex) override;
    int Setup(engine::AudioSource& source, int nonRepeatIndex) override;
    void PlayExact(engine::AudioSource& source, int index) override;
    void Stop(engine::AudioSource& source) override;
    float SampleVolume() override { return Volume.Roll(); }

    std::vector<engine::Ref<engine::AudioClipAsset>> Clips;
    RangedFloat Volume{0.95f, 1, 0, 1};
    RangedFloat Pitch{1, 1, 0, 1};

private:
    void Configure(engine::AudioSource& source) const;
    std::vector<int> _indices;
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::AudioEventType, {0, "Sound"}, {1, "Music"}, {2, "Ambient"}, {3, "Speech"});
