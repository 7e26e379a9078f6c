/*
 * Plays audio events through pooled objects and steers each one while it sounds. PoolPlay takes an
 * object from the pool, has the event configure its source, then calls Initialize, which must come
 * second because it reads the pitch the event has just set. From there OnSystemUpdate runs the
 * start delay, volume, pitch and fade-out. A sound that ends by itself leaves the per-frame pass
 * but stays commissioned; Decommission is what hands the object back, either directly or at the
 * end of the fade begun by DelayedDecommission.
 */
#include "foundation/presentation/audio_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"

namespace foundation {

void AudioObject::Describe(engine::Fields& fields) {
    fields.Optional("mimicSource", _mimicSource);
    fields.Optional("ignoreTimeScale", IgnoreTimeScale);
}

void AudioObject::OnCreate() {
    // A source set in content comes first, then one already on the object; a new one is added only
    // when both are absent.
    if (!_mimicSource) {
        engine::AudioSource* source = Owner().GetComponent<engine::AudioSource>();
        _mimicSource = source ? source : &Owner().AddComponent<engine::AudioSource>();
    }
}

engine::AudioSource& AudioObject::MimicSource() {
    // Resolves the source on demand, so callers need not wait for OnCreate to have run.
    if (!_mimicSource)
        OnCreate();
    return *_mimicSource;
}

void AudioObject::StartRunning() {
    // The flag keeps the object from being registered twice, since both Initialize and
    // DelayedDecommission start it.
    if (_updateRunning)
        return;
    _updateRunning = true;
    UpdateSystem::StartUpdate(*this);
}

void AudioObject::StopRunning() {
    _updateRunning = false;
    UpdateSystem::StopUpdate(*this);
}

void AudioObject::Initialize(AudioEvent& ae, bool fit, float fitDuration) {
    _ae = &ae;
    _startTime = UpdateSystem::TimeTotal;
    engine::AudioSource& source = MimicSource();
    // Fitting replaces the drawn pitch: 3 s of clips at pitch 1 with a `fitDuration` of 2 give
    // 1.5. If the duration or the pitch is not above zero, the drawn pitch stays and nothing is
    // divided by zero.
    _pitch =
        fit && fitDuration > 0 && source.pitch > 0 ? ae.TotalLength() / (source.pitch * fitDuration) : source.pitch;
    _looping = ae.IsLooping();
    _initialVolume = ae.SampleVolume();
    // An object already in the per-frame pass takes over the new event, pitch and volume, but the
    // delay and the start below are skipped.
    if (_updateRunning)
        return;
    _delayBeforePlaying = ae.DelayBeforePlaying();
    _sourceStarted = false;
    StartRunning();
    // One update runs before Play so that volume and pitch are right from the first moment.
    // `_sourceStarted` is still false here; otherwise the silent source would count as finished
    // and leave the pass at once.
    OnSystemUpdate(engine::Time::DeltaTime());
    source.Play();
    _sourceStarted = true;
}

void AudioObject::ApplyVolume() {
    float eventModifier = _ae ? _ae->VolumeModifier() : 1;
    // Three factors multiply: the volume drawn for this play (or its faded value), the event's own
    // modifier and the one set by the owner.
    MimicSource().volume = _initialVolume * eventModifier * _volumeModifier;
}

void AudioObject::OnSystemUpdate(float deltaTime) {
    engine::AudioSource& source = MimicSource();
    if (_shouldDecommission) {
        float fade = _ae ? _ae->FadeOutDuration() : 0;
        // An event without a fade time gives 1 and ends on this update.
        float p = fade > 0 ? (UpdateSystem::TimeTotal - _decommissionTimeStart) / fade : 1;
        if (p >= 1) {
            source.volume = 0;
            // Decommission returns early for an object that is not commissioned, so the pass is
            // stopped first. The return matters too: after the hand-over nothing more may touch
            // the source.
            StopRunning();
            Decommission();
            return;
        }
        // The fade scales the volume saved at its start, because `_initialVolume` is overwritten
        // on each update and would otherwise shrink on itself. From 0.8 with a fade of 0.1 s,
        // 0.025 s in gives 0.6.
        _initialVolume = _lerpStartVolume * (1 - std::clamp(p, 0.0f, 1.0f));
    }
    ApplyVolume();
    // During the delay the source is already started but held at pitch 0. A delay of 0.25 with
    // steps of 0.1 goes to 0.15, 0.05 and -0.05, and the fourth update sets the real pitch.
    if (_delayBeforePlaying > 0) {
        source.pitch = 0;
        _delayBeforePlaying -= deltaTime;
        return;
    }
    // A source that has not been started yet is about to play, not finished.
    if (source.IsPlaying() || !_sourceStarted) {
        source.pitch = _pitch * (IgnoreTimeScale ? 1 : TimeScale);
        return;
    }
    // A fading object stays in the pass even when its clip has ended, since only the fade's end
    // hands it back.
    if (!_shouldDecommission)
        StopRunning();
}

bool AudioObject::IsAvailable() const {
    const engine::AudioSource* source = _mimicSource.TryGet();
    bool playing = source && source->IsPlaying();
    // A running loop becomes available only after its time limit, and never with a limit of 0.
    // Other sounds must be both silent and out of the pass, so one that is still fading does not
    // count as free.
    if (_looping && _updateRunning) {
        return LoopingDurationTimeLimit > 0 && UpdateSystem::TimeTotal - _startTime > LoopingDurationTimeLimit;
    }
    return !playing && !_updateRunning;
}

void AudioObject::DelayedDecommission() {
    if (!IsCommissioned())
        return;
    // The fade starts from the volume reached now, so a second call during a fade does not jump
    // back up; it begins a new full fade from the lower value.
    _lerpStartVolume = _initialVolume;
    _decommissionTimeStart = UpdateSystem::TimeTotal;
    _shouldDecommission = true;
    // A finished sound has left the per-frame pass; the fade needs it again to run and hand the object back.
    StartRunning();
}

void AudioObject::Decommission() {
    if (!IsCommissioned())
        return;
    StopRunning();
    if (_mimicSource)
        _mimicSource->Stop();
    // Cleared here, or the next play of this pooled object would begin by fading out.
    _shouldDecommission = false;
    Owner().SetActive(false);
    Owner().SetParent(nullptr);
    PoolingExt::ReturnToPool(*this);
}

void AudioObject::Commission() {
    _shouldResetTimer = false;
    // Drops the modifier left by the previous use of this pooled object.
    _volumeModifier = 1;
    Owner().SetActive(true);
}

void AudioObject::Stop() {
    // Silences the object without returning it to the pool; that still takes a decommission.
    MimicSource().Stop();
    StopRunning();
}

void AudioObject::Detach() {
    if (IsCommissioned())
        Owner().SetParent(nullptr);
}

void AudioObject::AttachTo(engine::SceneObject& parent, const engine::Vec3& position) {
    if (!IsCommissioned())
        return;
    // The parent is set before the position, so changing the parent cannot shift the place asked
    // for.
    Owner().SetParent(&parent);
    Owner().SetPosition(position);
}

void AudioObject::AttachTo(engine::SceneObject& parent, const engine::Vec3& position, const engine::Quat& rotation) {
    if (!IsCommissioned())
        return;
    Owner().SetParent(&parent);
    Owner().SetPositionAndRotation(position, rotation);
}

void AudioObject::SetPosition(const engine::Vec3& position) {
    Owner().SetPosition(position);
}

void AudioObject::SetPositionRotation(const engine::Vec3& position, const engine::Quat& rotation) {
    Owner().SetPositionAndRotation(position, rotation);
}

void AudioObject::SetVolumeModifier(float modifier) {
    _volumeModifier = modifier;
    // Without an event the modifier is only stored, and it takes effect when a volume is next
    // applied.
    if (_ae)
        ApplyVolume();
}

// AudioEventExt -----------------------------------------------------------------------------------------------

AudioObject* AudioEventExt::AutoPoolAS(const engine::Vec3& position, engine::SceneObject* parent) {
    AutoPooler* pooler = PoolingExt::GetAutoPooler();
    engine::Object* prefab = pooler ? pooler->AudioObjectPrefab.TryGet() : nullptr;
    // A missing pooler and a missing template end alike in a warning and null, which every
    // PoolPlay passes on to its caller.
    if (!prefab) {
        engine::Log::Warning("AudioEventExt:: no audio-object template to play a sound with");
        return nullptr;
    }
    AudioObject& object = PoolingExt::AutoPool<AudioObject>(*prefab);
    if (parent)
        object.AttachTo(*parent, position);
    else
        object.SetPosition(position);
    return &object;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae) {
    if (!ae)
        return nullptr;
    AudioObject* object = AutoPoolAS(engine::Vec3(0), nullptr);
    if (!object)
        return nullptr;
    // A pooled object may still carry the limit of an earlier play.
    object->LoopingDurationTimeLimit = 0;
    SetupAndPlay(*object, *ae);
    return object;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const engine::Vec3& position, int clipIndex,
                                     engine::SceneObject* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int prevIndex) {
    if (!ae)
        return nullptr;
    AudioObject* object = AutoPoolAS(position, parent);
    if (!object)
        return nullptr;
    object->LoopingDurationTimeLimit = loopingTimeout;
    // An index of 0 or more plays that very clip; a negative one draws a clip other than
    // `prevIndex`.
    if (clipIndex >= 0)
        ae->PlayExact(object->MimicSource(), clipIndex);
    else
        ae->Setup(*object, prevIndex);
    object->Initialize(*ae, fit, fitDuration);
    return object;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, engine::SceneObject& parent, float loopingTimeout, bool fit,
                                     float fitDuration) {
    return PoolPlay(ae, parent.Position(), -1, &parent, loopingTimeout, fit, fitDuration, -1);
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const engine::Vec3& position, const engine::Quat& rotation,
                                     engine::SceneObject* parent, float loopingTimeout, bool fit, float fitDuration,
                                     int prevIndex) {
    AudioObject* object = PoolPlay(ae, position, -1, parent, loopingTimeout, fit, fitDuration, prevIndex);
    if (object)
        object->Owner().SetRotation(rotation);
    return object;
}

AudioObject* AudioEventExt::PoolPlay(AudioEvent* ae, const engine::AudioSource& source, float loopingTimeout, bool fit,
                                     float fitDuration) {
    // The given source supplies only the place and rotation; its clip and settings are not used,
    // and the sound does not follow it.
    const engine::SceneObject& place = source.Owner();
    return PoolPlay(ae, place.Position(), place.Rotation(), nullptr, loopingTimeout, fit, fitDuration, -1);
}

void AudioEventExt::SetupAndPlay(AudioObject& ao, AudioEvent& ae) {
    ae.Setup(ao, -1);
    // With `fit` false the duration of 1 has no effect.
    ao.Initialize(ae, false, 1);
}

}  // namespace foundation
