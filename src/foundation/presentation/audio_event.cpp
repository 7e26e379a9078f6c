/*
 * Prepares an audio source from an event's settings and picks which clip it plays. Setup draws a
 * clip and leaves starting it to the caller, while PlayExact takes a given clip and starts it at
 * once. Both go through Configure, which draws a new pitch; the volume is not set here but drawn
 * by AudioObject through SampleVolume.
 */
#include "foundation/presentation/audio_event.h"

#include "engine/core/random.h"
#include "foundation/presentation/audio_object.h"

namespace foundation {

namespace {
float ClipLength(const engine::AudioClipAsset& asset) {
    // Only the first take counts; a clip without takes has length 0.
    return asset.Takes().empty() ? 0 : asset.Takes().front()->Length();
}
}  // namespace

void AudioEvent::Describe(engine::Fields& fields) {
    fields.Optional("delayBeforePlaying", _delayBeforePlaying);
    fields.Optional("fadeOutDuration", _fadeOutDuration);
    fields.Optional("randomSampleTime", _randomSampleTime);
    fields.Optional("isLooping", _isLooping);
    fields.Optional("priority", _priority);
    fields.Optional("spatialBlend", _spatialBlend);
    fields.Optional("audioMixerGroup", _audioMixerGroup);
    fields.Optional("eventType", _type);
}

void SimpleAudioEvent::Describe(engine::Fields& fields) {
    AudioEvent::Describe(fields);
    fields.Optional("clips", Clips);
    fields.Optional("volume", Volume);
    fields.Optional("pitch", Pitch);
    fields.Check(Volume.MinValue <= Volume.MaxValue && Pitch.MinValue <= Pitch.MaxValue,
                 "volume and pitch ranges run from min to max");
}

float SimpleAudioEvent::TotalLength() const {
    // Adds up the whole list although a play uses one clip; references that do not resolve add
    // nothing.
    float total = 0;
    for (const auto& clip : Clips) {
        if (const engine::AudioClipAsset* asset = clip.TryGet())
            total += ClipLength(*asset);
    }
    return total;
}

void SimpleAudioEvent::Configure(engine::AudioSource& source) const {
    source.loop = _isLooping;
    source.priority = _priority;
    source.group = _audioMixerGroup;
    source.spatialBlend = _spatialBlend;
    source.pitch = Pitch.Roll();
}

int SimpleAudioEvent::Setup(AudioObject& audioObject, int nonRepeatIndex) {
    return Setup(audioObject.MimicSource(), nonRepeatIndex);
}

int SimpleAudioEvent::Setup(engine::AudioSource& source, int nonRepeatIndex) {
    // Without clips the source loses its clip and keeps its other settings.
    if (Clips.empty()) {
        source.SetClip(nullptr);
        return -1;
    }
    Configure(source);
    int chosen = -1;
    size_t clipIndex = 0;
    // A single clip skips the draw and returns -1, so it may repeat. With more, the barred index
    // is left out first: three clips and `nonRepeatIndex` 1 give the list {0, 2}. At most one of
    // two or more is removed, so the list cannot be empty, and -1 bars nothing.
    if (Clips.size() > 1) {
        _indices.clear();
        for (int i = 0; i < static_cast<int>(Clips.size()); ++i) {
            if (i != nonRepeatIndex)
                _indices.push_back(i);
        }
        chosen = _indices[engine::Random::Range(0, static_cast<int>(_indices.size()))];
        clipIndex = static_cast<size_t>(chosen);
    }
    source.SetClip(Clips[clipIndex]);
    float start = 0;
    if (_randomSampleTime) {
        if (const engine::AudioClipAsset* asset = Clips[clipIndex].TryGet()) {
            int samples = asset->Takes().empty() ? 0 : asset->Takes().front()->SampleCount();
            int frequency = asset->Takes().empty() ? 1 : asset->Takes().front()->Frequency();
            // Turns a sample index into seconds: sample 22050 at 44100 per second starts at 0.5.
            // The stand-by frequency of 1 avoids a division by zero for a clip without takes.
            start = static_cast<float>(engine::Random::Range(0, samples)) / static_cast<float>(frequency);
        }
    }
    source.SetTime(start);
    return chosen;
}

void SimpleAudioEvent::PlayExact(engine::AudioSource& source, int index) {
    if (Clips.empty())
        return;
    Configure(source);
    // Any index outside the list, -1 and below included, plays the first clip.
    size_t clipIndex = index >= 0 && index < static_cast<int>(Clips.size()) ? static_cast<size_t>(index) : 0;
    source.SetClip(Clips[clipIndex]);
    // The random start time is not applied here; an exact play begins at zero.
    source.SetTime(0);
    source.Play();
}

void SimpleAudioEvent::Stop(engine::AudioSource& source) {
    source.Stop();
}

}  // namespace foundation
