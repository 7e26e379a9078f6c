/*
 * Keeps one process-wide audio system together with the settings and component lists that outlive
 * it. Install replaces the system and hooks Step into the frame, and Step then feeds it the pause
 * state, the listener and the sources before advancing it. Volumes and pause are stored in the
 * shared state first and passed on only if a system exists, so they can be set before Install.
 * Components add and remove themselves through the Enabled and Disabled calls.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_components.h"
#include "engine/content/content.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Sizes groupVolumes, which is indexed by the numeric value of AudioGroup, so every group passed
// in must have a value below this.
constexpr int kGroupCount = 2;

// The source and listener pointers are not owned: each component must be taken out through its
// Disabled call before it is destroyed, or Step would follow a dangling pointer.
struct AudioState {
    std::unique_ptr<AudioSystem> system;
    int frameStep = 0;
    bool resetRegistered = false;
    uint64_t installId = 0;
    bool paused = false;
    float masterVolume = 1;
    std::array<float, kGroupCount> groupVolumes{1, 1};
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;  // the last one is heard
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Needs an installed system, so callers check for one or have just created it.
void ApplyVolumes(AudioState& state) {
    state.system->SetMasterVolume(state.masterVolume);
    for (int group = 0; group < kGroupCount; ++group)
        state.system->SetGroupVolume(static_cast<AudioGroup>(group), state.groupVolumes[group]);
}

// Does nothing harmful when no system is installed: a frameStep of 0 means no step is registered.
void DropSystem(AudioState& state) {
    if (state.frameStep != 0)
        Frame::RemoveSystem(state.frameStep);
    state.frameStep = 0;
    state.system.reset();
}

}  // namespace

// The old system is destroyed before the new one is built, so the two never exist together, and
// references from earlier calls dangle afterwards. The stored volumes are then applied to the new
// system. The source and listener lists are left alone, so enabled components carry on with it.
AudioSystem& Audio::Install(AudioOutput output) {
    AudioState& state = State();
    DropSystem(state);
    state.system = std::make_unique<AudioSystem>(AudioSettings{.output = output});
    ++state.installId;
    ApplyVolumes(state);
    state.frameStep = Frame::AddSystem(FramePhase::Audio, "Audio", &Audio::Step);
    RegisterContent();
    // Repeated installs must not register the reset again; Reset clears the flag so that the next
    // Install registers it anew.
    if (!state.resetRegistered) {
        Process::AddReset("Audio", &Audio::Reset);
        state.resetRegistered = true;
    }
    return *state.system;
}

void Audio::RegisterContent() {
    Content::RegisterComponent<AudioSource>("AudioSource");
    Content::RegisterComponent<AudioListener>("AudioListener");
    Content::RegisterAsset<SoundClipAsset>("SoundClip");
    Content::RegisterAsset<MusicClipAsset>("MusicClip");
}

bool Audio::IsInstalled() {
    return State().system != nullptr;
}

AudioSystem& Audio::System() {
    if (!State().system)
        throw std::logic_error("Audio::Install has not run");
    return *State().system;
}

// Zero means no system; the first install gives 1. Reset does not rewind the counter, so an id is
// not reused for a later system.
uint64_t Audio::InstallId() {
    return State().system ? State().installId : 0;
}

void Audio::SetMasterVolume(float volume) {
    AudioState& state = State();
    // Negative volumes become 0, but there is no upper limit here.
    state.masterVolume = std::max(volume, 0.0f);
    if (state.system)
        ApplyVolumes(state);
}

float Audio::MasterVolume() {
    return State().masterVolume;
}

void Audio::SetGroupVolume(AudioGroup group, float volume) {
    AudioState& state = State();
    state.groupVolumes[static_cast<size_t>(group)] = std::max(volume, 0.0f);
    if (state.system)
        ApplyVolumes(state);
}

float Audio::GroupVolume(AudioGroup group) {
    return State().groupVolumes[static_cast<size_t>(group)];
}

void Audio::SetPaused(bool paused) {
    AudioState& state = State();
    state.paused = paused;
    if (!state.system)
        return;
    // Clearing the application's pause does not resume the sound while the frame loop itself is
    // paused.
    state.system->SetApplicationPaused(paused || Frame::IsPaused());
    // A zero-length update lets the system act on the new pause state without moving time forward.
    state.system->Update(0, 0);
}

bool Audio::IsPaused() {
    return State().paused || Frame::IsPaused();
}

void Audio::Step() {
    AudioState& state = State();
    if (!state.system)
        return;
    // The order matters: pause, listener and sources are brought up to date first, so that Update
    // advances the voices with this frame's values.
    state.system->SetApplicationPaused(IsPaused());
    if (!state.listeners.empty()) {
        const SceneObject& ears = state.listeners.back()->Owner();
        state.system->SetListener({ears.Position(), ears.Rotation()});
    }
    // Sync must not enable or disable a source, because changing the list would invalidate this
    // loop's iterators.
    for (AudioSource* source : state.sources)
        source->Sync();
    state.system->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void Audio::Reset() {
    AudioState& state = State();
    DropSystem(state);
    state.resetRegistered = false;
    state.paused = false;
    state.masterVolume = 1;
    state.groupVolumes = {1, 1};
    // Components of a torn-down scene have gone through OnDisable; whatever remains belongs to no live scene.
    state.sources.clear();
    state.listeners.clear();
}

void Audio::SourceEnabled(AudioSource& source) {
    State().sources.push_back(&source);
}

void Audio::SourceDisabled(AudioSource& source) {
    std::erase(State().sources, &source);
}

// Erasing first keeps one entry per listener and moves a re-enabled one to the back, where it is
// heard. If A and then B are enabled, B is heard; disabling B hands hearing back to A.
void Audio::ListenerEnabled(AudioListener& listener) {
    auto& listeners = State().listeners;
    std::erase(listeners, &listener);
    listeners.push_back(&listener);
}

void Audio::ListenerDisabled(AudioListener& listener) {
    std::erase(State().listeners, &listener);
}

}  // namespace engine
