// Scene music: the settings asset that gives each scene its track, and the persistent player that cross-fades.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/core/routine.h"
#include "engine/scene/scene.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// One scene's track.
struct MusicScene {
    std::string SceneId;
    engine::Ref<AudioEvent> MusicTrack;
    void Describe(engine::Fields& fields);
};

/// Which track plays in which scene, and how long a change of track fades.
class MusicSettings final : public engine::Asset {
public:
    /// The path the music player loads its settings from.
    static constexpr const char* kPath = "MusicPlayer/MusicPlayerSettings";

    void Describe(engine::Fields& fields) override;
    void OnLoaded() override { Build(); }
    /// Maps each scene id to its track; the first entry for an id wins.
    void Build();
    /// The scene's track, or nullptr.
    AudioEvent* GetAudioForCurrentScene(const std::string& sceneId) const;

    float TrackFadeoutTime = 1;
    std::vector<MusicScene> MusicSceneList;

private:
    std::unordered_map<std::string, engine::Ref<AudioEvent>> _map;
};

/// Plays each scene's track for the whole process: fades the old one out and the new one in when the scene's
/// track differs, keeps playing when it is the same, and falls silent in a scene without one.
class MusicPlayer final : public Singleton<MusicPlayer> {
public:
    void Describe(engine::Fields&) override {}

    AudioEvent* CurrentlyPlaying() const { return _currentlyPlaying.TryGet(); }
    AudioEvent* NextTrack() const { return _nextTrack.TryGet(); }
    MusicSettings* Settings() const { return _musicSettings.TryGet(); }
    engine::AudioSource* Source() const { return _source.TryGet(); }
    /// What a scene load does: look the scene's track up and start the change.
    void OnSceneLoaded(const std::string& sceneName);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static constexpr double kWaitStep = 0.1;
    static engine::Routine WaitAndSwitch(MusicPlayer* player, engine::Ref<AudioEvent> track);
    void BeginSwitch(AudioEvent& track);

    engine::Ref<AudioEvent> _currentlyPlaying;
    engine::Ref<AudioEvent> _nextTrack;
    engine::Ref<MusicSettings> _musicSettings;
    engine::Ref<engine::AudioSource> _source;
    bool _switchingToNextTrack = false;
    bool _lerpToZero = false;
    double _lerpSince = 0;
    float _initialTrackVolume = 0;
    float _previousTrackVolume = 0;
    float _nextTrackVolume = 0;
    float _fadeOutTime = 1;
    engine::RoutineId _waiting;
};

}  // namespace foundation
