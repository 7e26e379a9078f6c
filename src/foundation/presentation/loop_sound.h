// Looping sounds of continuous effects, the listener that follows a target, and sounds played from a scene.
#pragma once

#include "engine/audio/audio_components.h"
#include "engine/scene/scene_object.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// Plays a looping source and pauses it with a short fade (beams, clouds, flamethrowers).
class LoopSoundPlayer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Play(float volume);
    void Restart(float volume);
    void Pause();
    /// Fades to silence over `_pauseFadeoutDuration`, then pauses.
    void SmoothPause();
    void SetVolume(float volume);
    bool IsPlaying() const { return _isPlaying; }
    bool IsFadeout() const { return _isFadeout; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { Pause(); }

private:
    float _pauseFadeoutDuration = 0.5f;
    engine::Ref<engine::AudioSource> _source;
    bool _isPlaying = false;
    bool _isFadeout = false;
    double _fadeoutStartTime = 0;
    float _volumeStartValue = 0;
    float _fadeoutDuration = 0;
};

/// Keeps its own object (and the listener on it) at a target's pose in the late phase.
class AudioSync final : public Singleton<AudioSync>, public ILateUpdatable {
public:
    /// The transform of the active sync object, for sounds to attach to.
    static inline engine::Ref<engine::SceneObject> Transform;

    void Describe(engine::Fields& fields) override;
    engine::SceneObject* SyncToTransform() const { return _syncToTransform.TryGet(); }
    void SetSyncToTransform(engine::SceneObject* target);
    void OnSystemLateUpdate(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Ref<engine::SceneObject> _syncToTransform;
};

/// Marks the object the listener follows: it becomes the target of the current AudioSync when enabled.
class AudioSyncTarget final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}

protected:
    void OnEnable() override;
};

/// Plays an audio event attached to a transform, on start or when asked.
class PlaySound final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Play(bool fit, float fitDuration);
    void PlayPlain() { Play(false, 1); }

    bool PlayOnStart = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Ref<AudioEvent> _audioEvent;
    bool _useAudioSyncTrm = false;
    engine::Ref<engine::SceneObject> _attachSoundTo;
};

}  // namespace foundation
