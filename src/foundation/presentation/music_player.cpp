/*
 * Changes the music when a scene loads, using one source for both the outgoing and incoming track,
 * so the fades run one after the other. A scene load looks up the track and starts a routine that
 * waits for running fades to end; the switch then sets `_lerpToZero` and `_switchingToNextTrack`,
 * and the per-frame update fades out, swaps the clip and fades in. Both phases measure progress
 * from `_lerpSince`, which is reset when each begins.
 */
#include "foundation/presentation/music_player.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace foundation {

namespace {
constexpr float kSilentVolume = 1e-5f;
}  // namespace

void MusicScene::Describe(engine::Fields& fields) {
    fields.Required("sceneId", SceneId);
    fields.Required("musicTrack", MusicTrack);
}

void MusicSettings::Describe(engine::Fields& fields) {
    fields.Optional("trackFadeoutTime", TrackFadeoutTime);
    fields.Optional("musicSceneList", MusicSceneList);
    fields.Check(TrackFadeoutTime >= 0, "trackFadeoutTime is seconds, 0 or more");
}

void MusicSettings::Build() {
    _map.clear();
    // `emplace` leaves an existing key untouched, which is what makes the first entry for a scene
    // win.
    for (const MusicScene& scene : MusicSceneList)
        _map.emplace(scene.SceneId, scene.MusicTrack);
}

AudioEvent* MusicSettings::GetAudioForCurrentScene(const std::string& sceneId) const {
    auto found = _map.find(sceneId);
    return found == _map.end() ? nullptr : found->second.TryGet();
}

void MusicPlayer::OnCreate() {
    if (!Owner().Parent())
        engine::Scenes::DontDestroyOnLoad(Owner());
    // If loading fails, the player keeps running with the default fade time and treats every scene
    // as having no track.
    try {
        _musicSettings = engine::Content::Load<MusicSettings>(MusicSettings::kPath);
        _fadeOutTime = _musicSettings->TrackFadeoutTime;
    } catch (const std::exception& error) {
        engine::Log::Error("{}no music settings: {}", LogPrefix(), error.what());
    }
    engine::Scenes::SceneLoaded().Subscribe(this, [this](engine::Scene* scene) {
        if (scene)
            OnSceneLoaded(scene->Name());
    });
    engine::AudioSource& source = Owner().AddComponent<engine::AudioSource>();
    source.playOnEnable = false;
    source.group = engine::AudioGroup::Music;
    source.volume = _previousTrackVolume;
    _source = &source;
}

void MusicPlayer::OnSceneLoaded(const std::string& sceneName) {
    _initialTrackVolume = _previousTrackVolume;
    AudioEvent* track = _musicSettings ? _musicSettings->GetAudioForCurrentScene(sceneName) : nullptr;
    // Cancels the wait left by an earlier scene load, so only the latest scene's track can be
    // switched to.
    StopRoutine(_waiting);
    _waiting = {};
    if (!track) {
        _nextTrack = nullptr;
        _lerpSince = engine::Time::GameTime();
        _lerpToZero = true;
        return;
    }
    _waiting = StartRoutine(WaitAndSwitch(this, engine::Ref<AudioEvent>(track)));
}

// Holds the track by reference across the waits and checks it again afterwards, since it may be
// gone by then.
engine::Routine MusicPlayer::WaitAndSwitch(MusicPlayer* player, engine::Ref<AudioEvent> track) {
    while (player->_switchingToNextTrack || player->_lerpToZero)
        co_await engine::Seconds(kWaitStep);
    if (AudioEvent* next = track.TryGet())
        player->BeginSwitch(*next);
}

void MusicPlayer::BeginSwitch(AudioEvent& track) {
    // Compared after the waiting, so a track that has just faded to silence no longer counts as
    // current and is started again.
    if (_currentlyPlaying == &track)
        return;
    _nextTrack = &track;
    _initialTrackVolume = _source ? _source->volume : 0;
    _lerpSince = engine::Time::GameTime();
    _nextTrackVolume = track.SampleVolume();
    _switchingToNextTrack = true;
    _lerpToZero = true;
}

void MusicPlayer::OnUpdate() {
    engine::AudioSource* source = _source.TryGet();
    if (!source)
        return;
    float p = _fadeOutTime > 0 ? static_cast<float>((engine::Time::GameTime() - _lerpSince) / _fadeOutTime) : 1;
    if (_lerpToZero) {
        // Fading from 0.8 over 2 s gives 0.6 after 0.5 s.
        float volume = _initialTrackVolume * (1 - std::clamp(p, 0.0f, 1.0f));
        source->volume = volume;
        _previousTrackVolume = volume;
        // A source that is already silent skips the rest of the fade-out, so the first track
        // starts without a delay.
        if (p < 1 && std::abs(volume) > kSilentVolume)
            return;
        _currentlyPlaying = _nextTrack;
        _lerpToZero = false;
        // Restarts the clock so the fade-in begins at 0 rather than at the finished fade-out's
        // progress.
        _lerpSince = engine::Time::GameTime();
        if (AudioEvent* track = _currentlyPlaying.TryGet()) {
            track->Setup(*source, -1);
            source->Play();
        } else {
            source->Stop();
        }
        _nextTrack = nullptr;
    } else if (_switchingToNextTrack) {
        source->volume = _nextTrackVolume * std::clamp(p, 0.0f, 1.0f);
        _previousTrackVolume = source->volume;
        if (p >= 1)
            _switchingToNextTrack = false;
    }
}

}  // namespace foundation
