/*
 * Drives mixer voices from the public fields of a scene component: one voice for the main clip and
 * up to eight for one-shots. EnsureVoice makes the main voice on first use and ties it to the
 * install id of the current audio system; the methods here compare that id before they touch a
 * voice. Play, PlayOneShot and Sync push the fields into voices through Apply, so a changed field
 * is not heard until the next such call. Enabling and disabling report the source or listener to
 * Audio.
 */
#include "engine/audio/audio_components.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace engine {

// AudioSource ----------------------------------------------------------------------------------------------------

void AudioSource::Describe(Fields& fields) {
    fields.Optional("clip", clip);
    fields.Optional("volume", volume);
    fields.Optional("pitch", pitch);
    fields.Optional("loop", loop);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("spatialBlend", spatialBlend);
    fields.Optional("minDistance", minDistance);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("group", group);
    fields.Optional("priority", priority);
    fields.Optional("ignoreTimeScale", ignoreTimeScale);
    fields.Method("Play", this, &AudioSource::Play);
    fields.Method("Stop", this, &AudioSource::Stop);
    fields.Method("Pause", this, &AudioSource::Pause);
    fields.Method("UnPause", this, &AudioSource::UnPause);
    // PlayOneShot has three overloads, so the cast picks the one that takes an asset reference.
    fields.Method("PlayOneShot", this,
                  static_cast<void (AudioSource::*)(Ref<AudioClipAsset>)>(&AudioSource::PlayOneShot));
    fields.Check(volume >= 0, "volume must not be negative");
    fields.Check(pitch >= 0, "pitch must not be negative");
    fields.Check(spatialBlend >= 0 && spatialBlend <= 1, "spatialBlend must be within 0 and 1");
    // Stricter than the voice, which would quietly turn a range of 5 to 2 into 5 to 5.
    fields.Check(minDistance > 0 && maxDistance > minDistance, "minDistance must be positive and below maxDistance");
    fields.Check(priority >= 0 && priority <= 256, "priority must be within 0 and 256");
}

// Returns false when no system is installed. A changed id means the held voices belong to another
// system, so the main one is replaced and the one-shots are dropped. The new voice has default
// settings, which is why callers that play apply the fields afterwards.
bool AudioSource::EnsureVoice() {
    const uint64_t install = Audio::InstallId();
    if (install == 0)
        return false;
    if (_voiceSystem != install) {
        _voice = SoundSource(Audio::System());
        _oneShots.clear();
        _nextOneShot = 0;
        _voiceSystem = install;
    }
    return true;
}

// The voice clamps the product to 1, so volume 0.8 with a scale of 2 plays at 1. Looping is left
// out because one-shots share this method and must not loop.
void AudioSource::Apply(SoundSource& voice, float volumeScale) const {
    voice.SetVolume(volume * volumeScale);
    voice.SetPitch(pitch);
    voice.SetSpatialBlend(spatialBlend);
    voice.SetDistanceRange(minDistance, maxDistance);
    voice.SetGroup(group);
    voice.SetPriority(priority);
    voice.SetUsesUnscaledTime(ignoreTimeScale);
    if (const SceneObject* owner = OwnerPointer())
        voice.SetPosition(owner->Position());
}

void AudioSource::Sync() {
    if (_voiceSystem != Audio::InstallId())
        return;
    Apply(_voice, 1);
    _voice.SetLooping(loop);
    for (OneShot& shot : _oneShots) {
        // Idle one-shots are skipped, since PlayOneShot applies the fields again on reuse.
        if (shot.voice.IsPlaying() || shot.voice.IsPaused())
            Apply(shot.voice, shot.volumeScale);
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !EnsureVoice())
        return;
    AudioClipAsset* asset = clip.TryGet();
    if (!asset)
        return;
    // The order matters: SetClip rewinds to 0, Sync sets looping, and SetTime needs both the
    // clip's length and that flag. A start of 5 s in a 2 s clip becomes 1 s when looping, 2 s when
    // not.
    _voice.SetClip(asset->Pick());
    Sync();
    _voice.SetTime(_startTime);
    _startTime = 0;
    _voice.Play();
}

// Ends the main clip but lets one-shots ring on; OnDisable stops both.
void AudioSource::Stop() {
    _startTime = 0;
    if (EnsureVoice())
        _voice.Stop();
}

void AudioSource::Pause() {
    if (EnsureVoice())
        _voice.Pause();
}

void AudioSource::UnPause() {
    if (EnsureVoice())
        _voice.UnPause();
}

void AudioSource::PlayOneShot(Ref<AudioClipAsset> oneShot) {
    if (AudioClipAsset* asset = oneShot.TryGet())
        PlayOneShot(*asset, 1);
}

void AudioSource::PlayOneShot(const AudioClipAsset& oneShot, float volumeScale) {
    PlayOneShot(oneShot.Pick(), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled() || !EnsureVoice())
        return;
    OneShot* slot = nullptr;
    for (OneShot& shot : _oneShots) {
        if (!shot.voice.IsPlaying() && !shot.voice.IsPaused()) {
            slot = &shot;
            break;
        }
    }
    if (!slot && static_cast<int>(_oneShots.size()) < kMaxOneShots)
        slot = &_oneShots.emplace_back(OneShot{SoundSource(Audio::System()), 1});
    // With eight busy voices the counter takes slots in turn: the first overflow cuts off slot 0,
    // the next slot 1.
    if (!slot)
        slot = &_oneShots[_nextOneShot++ % _oneShots.size()];
    // Kept so that Sync can scale later changes of `volume` by the same factor.
    slot->volumeScale = volumeScale;
    slot->voice.SetClip(std::move(oneShot));
    slot->voice.SetLooping(false);
    Apply(slot->voice, volumeScale);
    slot->voice.Play();
}

void AudioSource::SetClip(Ref<AudioClipAsset> asset) {
    Stop();
    clip = asset;
}

bool AudioSource::IsPlaying() const {
    return _voiceSystem == Audio::InstallId() && _voice.IsPlaying();
}

bool AudioSource::IsPaused() const {
    return _voiceSystem == Audio::InstallId() && _voice.IsPaused();
}

float AudioSource::Time() const {
    return IsPlaying() || IsPaused() ? _voice.Time() : _startTime;
}

void AudioSource::SetTime(float seconds) {
    if (IsPlaying() || IsPaused()) {
        _voice.SetTime(seconds);
    } else {
        _startTime = std::max(seconds, 0.0f);
    }
}

bool AudioSource::IsPlayingOneShot() const {
    if (_voiceSystem != Audio::InstallId())
        return false;
    for (const OneShot& shot : _oneShots) {
        if (shot.voice.IsPlaying())
            return true;
    }
    return false;
}

void AudioSource::OnEnable() {
    Audio::SourceEnabled(*this);
    if (playOnEnable)
        Play();
}

void AudioSource::OnDisable() {
    Audio::SourceDisabled(*this);
    _startTime = 0;
    // Does not go through EnsureVoice, so disabling creates no voice in a newly installed system.
    if (_voiceSystem != Audio::InstallId())
        return;
    _voice.Stop();
    for (OneShot& shot : _oneShots)
        shot.voice.Stop();
}

void AudioSource::OnDestroy() {
    Audio::SourceDisabled(*this);
}

// AudioListener --------------------------------------------------------------------------------------------------

void AudioListener::OnEnable() {
    Audio::ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    Audio::ListenerDisabled(*this);
}

void AudioListener::OnDestroy() {
    Audio::ListenerDisabled(*this);
}

}  // namespace engine
