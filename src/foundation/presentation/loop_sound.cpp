/*
 * Handles sounds that outlast a single trigger. The loop player runs a small state machine of two
 * flags, playing and fading, which its update reads to lower the volume and finally pause. The
 * sync component publishes its own object as a shared static transform and copies a target's pose
 * each late update, and the scene-placed sound can attach to that transform before handing its
 * event to the pooled audio objects.
 */
#include "foundation/presentation/loop_sound.h"

#include <algorithm>

#include "engine/core/time.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system.h"

namespace foundation {

void LoopSoundPlayer::Describe(engine::Fields& fields) {
    fields.Optional("pauseFadeoutDuration", _pauseFadeoutDuration);
    fields.Optional("source", _source);
}

void LoopSoundPlayer::OnCreate() {
    if (!_source)
        _source = Owner().GetComponent<engine::AudioSource>();
}

// A paused source resumes where it was and a stopped one starts, while one already playing only
// gets the new volume. Clearing the fade flag cancels a SmoothPause in progress.
void LoopSoundPlayer::Play(float volume) {
    SetVolume(volume);
    if (engine::AudioSource* source = _source.TryGet()) {
        if (source->IsPaused())
            source->UnPause();
        else if (!source->IsPlaying())
            source->Play();
    }
    _isPlaying = true;
    _isFadeout = false;
}

// Stopping first makes Play start the clip again instead of leaving it running.
void LoopSoundPlayer::Restart(float volume) {
    if (engine::AudioSource* source = _source.TryGet())
        source->Stop();
    Play(volume);
}

void LoopSoundPlayer::Pause() {
    if (engine::AudioSource* source = _source.TryGet())
        source->Pause();
    _isPlaying = false;
    _isFadeout = false;
}

// Only records the fade's start; OnUpdate does the fading, and only while playing. The source's
// current volume is the starting point, so there is no jump.
void LoopSoundPlayer::SmoothPause() {
    _isFadeout = true;
    engine::AudioSource* source = _source.TryGet();
    _volumeStartValue = source ? source->volume : 0;
    _fadeoutStartTime = engine::Time::GameTime();
    _fadeoutDuration = _pauseFadeoutDuration;
}

void LoopSoundPlayer::SetVolume(float volume) {
    if (engine::AudioSource* source = _source.TryGet())
        source->volume = volume;
}

void LoopSoundPlayer::OnUpdate() {
    if (!_isPlaying || !_isFadeout)
        return;
    // From volume 0.8 over 0.5 s, the volume is 0.4 after 0.25 s. A duration of 0 or less pauses
    // on the next update.
    float t = _fadeoutDuration > 0
                  ? static_cast<float>((engine::Time::GameTime() - _fadeoutStartTime) / _fadeoutDuration)
                  : 1;
    if (t >= 1) {
        Pause();
        return;
    }
    // Overwrites any volume set from outside during the fade.
    SetVolume(_volumeStartValue * (1 - std::clamp(t, 0.0f, 1.0f)));
}

void AudioSync::Describe(engine::Fields& fields) {
    fields.Optional("syncToTransform", _syncToTransform);
}

void AudioSync::OnEnable() {
    Transform = &Owner();
    if (_syncToTransform)
        UpdateSystem::StartLateUpdate(*this);
}

void AudioSync::OnStart() {
    bool hasListener = false;
    // The callback captures nothing, so the result travels through the `found` pointer. A listener
    // is added only when no visited object has one.
    detail::VisitActiveObjects(
        [](engine::SceneObject& object, void* found) {
            if (object.GetComponent<engine::AudioListener>())
                *static_cast<bool*>(found) = true;
            return *static_cast<bool*>(found);
        },
        &hasListener);
    if (!hasListener)
        Owner().AddComponent<engine::AudioListener>();
}

void AudioSync::OnDisable() {
    UpdateSystem::StopLateUpdate(*this);
}

// Passing null does not unsubscribe here; the next late update finds no target and does so itself.
void AudioSync::SetSyncToTransform(engine::SceneObject* target) {
    _syncToTransform = target;
    if (target)
        UpdateSystem::StartLateUpdate(*this);
}

void AudioSync::OnSystemLateUpdate(float) {
    engine::SceneObject* target = _syncToTransform.TryGet();
    if (!target) {
        UpdateSystem::StopLateUpdate(*this);
        return;
    }
    Owner().SetPositionAndRotation(target->Position(), target->Rotation());
}

// Does nothing when there is no current sync object; among several targets, the last one enabled
// wins.
void AudioSyncTarget::OnEnable() {
    if (engine::Ref<AudioSync> sync = AudioSync::Instance())
        sync->SetSyncToTransform(&Owner());
}

void PlaySound::Describe(engine::Fields& fields) {
    fields.Optional("playOnStart", PlayOnStart);
    fields.Optional("audioEvent", _audioEvent);
    fields.Optional("useAudioSyncTrm", _useAudioSyncTrm);
    fields.Optional("attachSoundTo", _attachSoundTo);
    fields.Method("Play", this, &PlaySound::PlayPlain);
}

// Replaces any described attachment with the shared transform as it is at this moment. If no sync
// object has been enabled yet, the reference is empty and Play falls back to this object's
// position.
void PlaySound::OnCreate() {
    if (_useAudioSyncTrm)
        _attachSoundTo = AudioSync::Transform;
}

void PlaySound::OnStart() {
    if (PlayOnStart)
        Play(false, 1);
}

void PlaySound::Play(bool fit, float fitDuration) {
    AudioEvent* ae = _audioEvent.TryGet();
    if (!ae)
        return;
    if (engine::SceneObject* parent = _attachSoundTo.TryGet())
        AudioEventExt::PoolPlay(ae, *parent, 0, fit, fitDuration);
    else
        AudioEventExt::PoolPlay(ae, Owner().Position(), -1, nullptr, 0, fit, fitDuration, -1);
}

}  // namespace foundation
