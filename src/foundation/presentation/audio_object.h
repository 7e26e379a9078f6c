// Pooled audio objects that play one audio event each, and the operations that take one from the pool and play.
#pragma once

#include "engine/audio/audio_components.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pool_element.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// Plays one audio event on its source: waits out the event's delay silently, follows the shared audio time
/// scale, fades out when told and goes back to its pool.
class AudioObject final : public PooledComponent, public IUpdatable {
public:
    /// The shared audio time scale, 1 at start.
    static inline float TimeScale = 1;

    void Describe(engine::Fields& fields) override;

    /// Starts playing `ae` on the prepared source; with `fit`, the pitch is set so the clips fill `fitDuration`.
    void Initialize(AudioEvent& ae, bool fit, float fitDuration);
    void Stop();
    /// Fades out over the event's fade-out duration, then decommissions.
    void DelayedDecommission();
    void Decommission() override;
    void Commission() override;
    bool IsAvailable() const override;
    void Detach();
    void AttachTo(engine::SceneObject& parent, const engine::Vec3& position);
    void AttachTo(engine::SceneObject& parent, const engine::Vec3& position, const engine::Quat& rotation);
    void SetPosition(const engine::Vec3& position);
    void SetPositionRotation(const engine::Vec3& position, const engine::Quat& rotation);
    void AddPitchModifier(float modifier) { _pitch += modifier; }
    float VolumeModifier() const { return _volumeModifier; }
    void SetVolumeModifier(float modifier);
    void OnSystemUpdate(float deltaTime) override;

    engine::AudioSource& MimicSource();
    AudioEvent* Event() const { return _ae.TryGet(); }
    bool UpdateRunning() const { return _updateRunning; }
    bool IsFadingOut() const { return _shouldDecommission; }

    float LoopingDurationTimeLimit = 0;
    bool IgnoreTimeScale = false;

protected:
    void OnCreate() override;

private:
    void StartRunning();
    void StopRunning();
    void ApplyVolume();

    engine::Ref<AudioEvent> _ae;
    engine::Ref<engine::AudioSource> _mimicSource;
    float _volumeModifier = 1;
    float _startTime = 0;
    float _pitch = 1;
    float _decommissionTimeStart = 0;
    float _delayBeforePlaying = 0;
    bool _looping = false;
    float _initialVolume = 1;
    bool _shouldDecommission = false;
    float _lerpStartVolume = 0;
    bool _shouldResetTimer = false;
    bool _updateRunning = false;
    bool _sourceStarted = false;
};

/// Plays audio events through pooled audio objects of the automatic pooler's audio-object template.
class AudioEventExt {
public:
    /// Plays once, unplaced; the object plays until its clip ends.
    static AudioObject* PoolPlay(AudioEvent* ae);
    /// Plays at a position, optionally on a parent, with a looping time-out, fitting and a clip to avoid.
    static AudioObject* PoolPlay(AudioEvent* ae, const engine::Vec3& position, int clipIndex = -1,
                                 engine::SceneObject* parent = nullptr, float loopingTimeout = 0, bool fit = false,
                                 float fitDuration = 1, int prevIndex = -1);
    /// Plays at a position and rotation, optionally on a parent.
    static AudioObject* PoolPlay(AudioEvent* ae, const engine::Vec3& position, const engine::Quat& rotation,
                                 engine::SceneObject* parent = nullptr, float loopingTimeout = 0, bool fit = false,
                                 float fitDuration = 1, int prevIndex = -1);
    /// Plays where a source stands, facing its way.
    static AudioObject* PoolPlay(AudioEvent* ae, const engine::AudioSource& source, float loopingTimeout = 0,
                                 bool fit = false, float fitDuration = 1);
    /// Plays attached to a parent, at its position.
    static AudioObject* PoolPlay(AudioEvent* ae, engine::SceneObject& parent, float loopingTimeout = 0,
                                 bool fit = false, float fitDuration = 1);
    static void SetupAndPlay(AudioObject& ao, AudioEvent& ae);
    /// Takes an audio object from the pool, placed (and parented) as asked.
    static AudioObject* AutoPoolAS(const engine::Vec3& position, engine::SceneObject* parent);
};

}  // namespace foundation
