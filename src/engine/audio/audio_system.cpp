/*
 * Keeps playback state for any number of voices in a slot table and lends a fixed pool of output
 * channels to the most important ones. Update moves the voices along by the game's clock, hands
 * out channels, then copies the channel holders into the mixes for the output, in that order.
 * Voices without a channel still advance, so game logic sees the same playback with or without
 * sound. A SoundSource is a slot number plus a weak pointer to the shared Mixer, which the
 * AudioSystem owns; once the system is gone, calls on its sources do nothing.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/openal_output.h"

namespace engine {
namespace audio_detail {

constexpr int kDefaultPriority = 128;
// The largest number is the least important, as channels go to low numbers first.
constexpr int kLowestPriority = 256;
constexpr float kDefaultMinDistance = 1;    // metres
constexpr float kDefaultMaxDistance = 500;  // metres
// Must match the number of AudioGroup values, because a group is used directly as an index into
// groupVolumes.
constexpr int kGroupCount = 2;

/// Everything one voice is and does; lives in the mixer's slot table.
struct VoiceState {
    bool inUse = false;
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;
    // Set on top of `playing`, not instead of it: a paused voice has both flags set, and a stopped
    // one has neither.
    bool paused = false;
    bool looping = false;
    float time = 0;  // seconds into the clip
    float pitch = 1;
    float volume = 1;
    Vec3 position{0, 0, 0};
    float spatialBlend = 0;
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
    AudioGroup group = AudioGroup::Effects;
    int priority = kDefaultPriority;
    bool unscaled = false;
    // Mirrors channelOwners: if this is 3, channelOwners[3] holds this voice's slot. Both sides
    // must change together.
    int channel = -1;
    bool jump = false;  // the device must start at jumpTime
    float jumpTime = 0;

    float Length() const { return clip ? clip->Length() : 0; }
    bool WantsChannel() const { return inUse && playing && !paused && clip; }
    // Records the time at the moment of the request, because Advance moves `time` on before
    // MirrorOutput reads the jump.
    void RequestJump() {
        jump = true;
        jumpTime = time;
    }
};

/// The state shared by an audio system and its sources.
struct Mixer {
    // Grows in Acquire, which can move the elements, so a VoiceState pointer or reference must not
    // be kept across the making of a new source. Slot numbers stay valid.
    std::vector<VoiceState> voices;
    std::vector<int> freeSlots;
    std::vector<int> channelOwners;  // voice slot per channel, -1 when free
    ListenerPose listener;
    float masterVolume = 1;
    std::array<float, kGroupCount> groupVolumes{1, 1};
    bool applicationPaused = false;
    std::unique_ptr<OpenAlOutput> output;
    // One entry per channel, in step with channelOwners.
    std::vector<ChannelMix> mixes;

    // Reuses the slot freed last before growing the table. The state is reset either way, so a new
    // source inherits nothing from the slot's previous holder.
    int Acquire() {
        int slot;
        if (freeSlots.empty()) {
            slot = static_cast<int>(voices.size());
            voices.emplace_back();
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        voices[slot] = VoiceState{};
        voices[slot].inUse = true;
        return slot;
    }

    void ReleaseChannel(VoiceState& voice) {
        if (voice.channel < 0)
            return;
        channelOwners[voice.channel] = -1;
        voice.channel = -1;
    }

    void Release(int slot) {
        // The channel has to go first: resetting the state wipes the channel number, and
        // channelOwners would go on naming a freed slot.
        ReleaseChannel(voices[slot]);
        voices[slot] = VoiceState{};
        freeSlots.push_back(slot);
    }

    float Gain(const VoiceState& voice) const;
    Vec3 Direction(const VoiceState& voice) const;
    void Advance(VoiceState& voice, float deltaTime, float unscaledDeltaTime);
    void AssignChannels();
    void MirrorOutput(float timeScale);
};

// Works for voices without a channel too, and does not look at the application pause. With a range
// of 1 to 30 m, a voice 4 m away is attenuated to 1/4; a blend of 0.5 then gives a factor of
// 0.625, halfway between flat and positional. Past maxDistance the attenuation is 0, so a fully
// flat voice is still heard there while a fully positional one is silent.
float Mixer::Gain(const VoiceState& voice) const {
    if (!voice.inUse || !voice.playing || voice.paused)
        return 0;
    float attenuation = 1;
    const float distance = glm::length(voice.position - listener.position);
    if (distance > voice.maxDistance) {
        attenuation = 0;
    } else if (distance > voice.minDistance) {
        attenuation = voice.minDistance / distance;
    }
    const float blend = math::Clamp01(voice.spatialBlend);
    const float groupVolume = groupVolumes[static_cast<int>(voice.group)];
    return voice.volume * groupVolume * masterVolume * math::Lerp(1, attenuation, blend);
}

// Turns the offset into the listener's own space, then leans it from straight ahead towards the
// voice as the blend rises. A voice exactly at the listener has no direction and counts as ahead.
Vec3 Mixer::Direction(const VoiceState& voice) const {
    const Vec3 relative = glm::inverse(listener.rotation) * (voice.position - listener.position);
    const Vec3 toward = math::Normalized(relative);
    if (toward == Vec3{0, 0, 0})
        return math::kForward;
    const Vec3 blended = math::Normalized(glm::mix(math::kForward, toward, math::Clamp01(voice.spatialBlend)));
    // The two directions can cancel out: a voice straight behind at blend 0.5 mixes to zero, and
    // forward is used instead.
    return blended == Vec3{0, 0, 0} ? math::kForward : blended;
}

// A pitch of 0 adds no time, so the voice stays in place and goes on counting as playing.
void Mixer::Advance(VoiceState& voice, float deltaTime, float unscaledDeltaTime) {
    if (!voice.inUse || !voice.playing || voice.paused)
        return;
    const float length = voice.Length();
    voice.time += (voice.unscaled ? unscaledDeltaTime : deltaTime) * voice.pitch;
    if (voice.time < length)
        return;
    if (voice.looping && length > 0) {
        // Keeps the overshoot so that a loop does not drift: 2.5 s in a 2 s clip continues at 0.5
        // s. No jump is requested, as the looping flag goes out with the mix.
        voice.time = std::fmod(voice.time, length);
        return;
    }
    // The end leaves the voice as Stop would, so a later Play starts from 0. AssignChannels then
    // frees its channel within the same Update.
    voice.playing = false;
    voice.time = 0;
    voice.jump = false;
}

// Frees channels first, so that voices which have just ended or paused make room before anyone is
// displaced. Waiting voices are then served by priority, with ties in slot order because the sort
// is stable.
void Mixer::AssignChannels() {
    for (VoiceState& voice : voices) {
        if (!voice.WantsChannel())
            ReleaseChannel(voice);
    }
    std::vector<int> waiting;
    for (int slot = 0; slot < static_cast<int>(voices.size()); ++slot) {
        if (voices[slot].WantsChannel() && voices[slot].channel < 0)
            waiting.push_back(slot);
    }
    std::stable_sort(waiting.begin(), waiting.end(),
                     [&](int a, int b) { return voices[a].priority < voices[b].priority; });
    for (int slot : waiting) {
        VoiceState& voice = voices[slot];
        auto free = std::find(channelOwners.begin(), channelOwners.end(), -1);
        if (free == channelOwners.end()) {
            // Take the channel of the least important holder, if it matters less than this voice.
            free = std::max_element(channelOwners.begin(), channelOwners.end(), [&](int a, int b) {
                return std::pair(voices[a].priority, a) < std::pair(voices[b].priority, b);
            });
            // An equal priority is not enough to displace a holder; otherwise equal voices would
            // swap channels from frame to frame. A waiting 64 takes the channel of a 200, but a
            // waiting 128 leaves another 128 alone.
            if (voices[*free].priority <= voice.priority)
                continue;
            // The displaced voice plays on unheard and can compete again from the next Update; the
            // owner entry needs no clearing as it is overwritten below.
            voices[*free].channel = -1;
        }
        *free = slot;
        voice.channel = static_cast<int>(free - channelOwners.begin());
        // A pending jump keeps its earlier time. After Play at 0 and a first step of 0.016 s,
        // `time` is already 0.016 but the device is still told to start at 0, so the attack is not
        // cut off.
        if (!voice.jump)
            voice.RequestJump();
    }
}

// Runs after AssignChannels so that the owners are current. Free channels get an empty mix, which
// clears what the last holder left there.
void Mixer::MirrorOutput(float timeScale) {
    for (size_t channel = 0; channel < channelOwners.size(); ++channel) {
        ChannelMix& mix = mixes[channel];
        const int slot = channelOwners[channel];
        if (slot < 0) {
            mix = ChannelMix{};
            continue;
        }
        VoiceState& voice = voices[slot];
        mix.clip = voice.clip;
        mix.position = voice.jump ? voice.jumpTime : voice.time;
        // The device has to run at the speed at which Advance moves the voice: pitch 1 at half
        // game speed gives a rate of 0.5, while an unscaled voice stays at 1.
        mix.rate = voice.pitch * (voice.unscaled ? 1 : timeScale);
        mix.gain = Gain(voice);
        mix.direction = Direction(voice);
        mix.looping = voice.looping;
        mix.running = !applicationPaused && mix.rate > 0;
        mix.jump = voice.jump;
        // Cleared once copied, so the device is asked to jump once and not on each frame.
        voice.jump = false;
    }
    if (output)
        output->Mirror(mixes);
}

}  // namespace audio_detail

using audio_detail::Mixer;
using audio_detail::VoiceState;

// Negative channel counts become 0. The owners and mixes must have the same length, because
// MirrorOutput walks them with one index.
AudioSystem::AudioSystem(const AudioSettings& settings) : _mixer(std::make_shared<Mixer>()) {
    const int channels = std::max(settings.channelCount, 0);
    _mixer->channelOwners.assign(channels, -1);
    _mixer->mixes.resize(channels);
    _mixer->output = audio_detail::OpenAlOutput::Open(settings.output, channels);
}

AudioSystem::~AudioSystem() = default;

// While the application is paused no time passes, but channels and mixes are still updated, so the
// output learns that its channels must not run.
void AudioSystem::Update(float deltaTime, float unscaledDeltaTime) {
    if (!_mixer->applicationPaused) {
        for (VoiceState& voice : _mixer->voices)
            _mixer->Advance(voice, deltaTime, unscaledDeltaTime);
    }
    _mixer->AssignChannels();
    // Falls back to 1 for a frame without unscaled time, which would otherwise divide by zero.
    const float timeScale = unscaledDeltaTime > 0 ? deltaTime / unscaledDeltaTime : 1;
    _mixer->MirrorOutput(timeScale);
}

bool AudioSystem::HasDevice() const {
    return _mixer->output != nullptr;
}
int AudioSystem::ChannelCount() const {
    return static_cast<int>(_mixer->channelOwners.size());
}
void AudioSystem::SetListener(const ListenerPose& pose) {
    _mixer->listener = pose;
}
const ListenerPose& AudioSystem::Listener() const {
    return _mixer->listener;
}
void AudioSystem::SetMasterVolume(float volume) {
    _mixer->masterVolume = std::max(volume, 0.0f);
}
float AudioSystem::MasterVolume() const {
    return _mixer->masterVolume;
}
void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    _mixer->groupVolumes[static_cast<int>(group)] = std::max(volume, 0.0f);
}
float AudioSystem::GroupVolume(AudioGroup group) const {
    return _mixer->groupVolumes[static_cast<int>(group)];
}
void AudioSystem::SetApplicationPaused(bool paused) {
    _mixer->applicationPaused = paused;
}
bool AudioSystem::IsApplicationPaused() const {
    return _mixer->applicationPaused;
}

void AudioSystem::RenderLoopback(std::span<float> frames) {
    if (_mixer->output) {
        _mixer->output->Render(frames);
    } else {
        std::fill(frames.begin(), frames.end(), 0.0f);
    }
}

}  // namespace engine

namespace engine {

SoundSource::SoundSource(AudioSystem& system) : _mixer(system._mixer), _slot(system._mixer->Acquire()) {}

SoundSource::~SoundSource() {
    if (auto mixer = _mixer.lock())
        mixer->Release(_slot);
}

// Leaves the other source without mixer or slot, so its destructor cannot release the slot that
// now belongs here.
SoundSource::SoundSource(SoundSource&& other) noexcept
    : _mixer(std::move(other._mixer)), _slot(std::exchange(other._slot, -1)) {
    other._mixer.reset();
}

SoundSource& SoundSource::operator=(SoundSource&& other) noexcept {
    if (this != &other) {
        // Gives back the slot held so far; without this it would stay in use for as long as the
        // system lives.
        if (auto mixer = _mixer.lock())
            mixer->Release(_slot);
        _mixer = std::move(other._mixer);
        other._mixer.reset();
        _slot = std::exchange(other._slot, -1);
    }
    return *this;
}

// The pointer is for immediate use: nothing here keeps the mixer alive after the return, and a new
// source may move the table.
VoiceState* SoundSource::Voice() const {
    auto mixer = _mixer.lock();
    return mixer ? &mixer->voices[_slot] : nullptr;
}

void SoundSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (VoiceState* voice = Voice()) {
        voice->playing = false;
        voice->paused = false;
        voice->time = 0;
        voice->clip = std::move(clip);
    }
}

std::shared_ptr<const AudioClip> SoundSource::Clip() const {
    VoiceState* voice = Voice();
    return voice ? voice->clip : nullptr;
}

void SoundSource::Play() {
    VoiceState* voice = Voice();
    if (!voice || !voice->clip)
        return;
    // A paused voice still has `playing` set, so it restarts at 0 as well. A stopped voice keeps
    // the time that SetTime gave it.
    if (voice->playing)
        voice->time = 0;
    voice->playing = true;
    voice->paused = false;
    voice->RequestJump();
}

void SoundSource::Stop() {
    if (VoiceState* voice = Voice()) {
        voice->playing = false;
        voice->paused = false;
        voice->time = 0;
        voice->jump = false;
    }
}

void SoundSource::Pause() {
    VoiceState* voice = Voice();
    if (voice && voice->playing)
        voice->paused = true;
}

void SoundSource::UnPause() {
    if (VoiceState* voice = Voice())
        voice->paused = false;
}

bool SoundSource::IsPlaying() const {
    VoiceState* voice = Voice();
    return voice && voice->playing && !voice->paused;
}

bool SoundSource::IsPaused() const {
    VoiceState* voice = Voice();
    return voice && voice->playing && voice->paused;
}

void SoundSource::SetLooping(bool looping) {
    if (VoiceState* voice = Voice())
        voice->looping = looping;
}

bool SoundSource::IsLooping() const {
    VoiceState* voice = Voice();
    return voice && voice->looping;
}

void SoundSource::SetPitch(float pitch) {
    if (VoiceState* voice = Voice())
        voice->pitch = std::max(pitch, 0.0f);
}

float SoundSource::Pitch() const {
    VoiceState* voice = Voice();
    return voice ? voice->pitch : 1;
}

void SoundSource::SetVolume(float volume) {
    if (VoiceState* voice = Voice())
        voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

float SoundSource::Volume() const {
    VoiceState* voice = Voice();
    return voice ? voice->volume : 0;
}

void SoundSource::SetTime(float seconds) {
    VoiceState* voice = Voice();
    if (!voice)
        return;
    const float length = voice->Length();
    seconds = std::max(seconds, 0.0f);
    // For a 2 s clip, 5 s becomes 1 s when looping and 2 s otherwise. Without a clip the length is
    // 0, so the time ends up 0; set the clip first.
    voice->time = voice->looping && length > 0 ? std::fmod(seconds, length) : std::min(seconds, length);
    // A stopped voice needs no jump yet, as Play will request one.
    if (voice->playing)
        voice->RequestJump();
}

float SoundSource::Time() const {
    VoiceState* voice = Voice();
    return voice ? voice->time : 0;
}

void SoundSource::SetTimeSamples(int sample) {
    SetTime(static_cast<float>(sample) / static_cast<float>(kAudioSampleRate));
}

int SoundSource::TimeSamples() const {
    VoiceState* voice = Voice();
    if (!voice || !voice->clip)
        return 0;
    const int sample = static_cast<int>(std::floor(voice->time * kAudioSampleRate));
    // The upper bound is the sample count itself, so the result can be one past the last index.
    return std::clamp(sample, 0, voice->clip->SampleCount());
}

void SoundSource::SetPosition(const Vec3& position) {
    if (VoiceState* voice = Voice())
        voice->position = position;
}

Vec3 SoundSource::Position() const {
    VoiceState* voice = Voice();
    return voice ? voice->position : Vec3{0, 0, 0};
}

void SoundSource::SetSpatialBlend(float blend) {
    if (VoiceState* voice = Voice())
        voice->spatialBlend = math::Clamp01(blend);
}

float SoundSource::SpatialBlend() const {
    VoiceState* voice = Voice();
    return voice ? voice->spatialBlend : 0;
}

void SoundSource::SetDistanceRange(float minDistance, float maxDistance) {
    if (VoiceState* voice = Voice()) {
        // The minimum stays above 0 because Gain uses it as the numerator of the falloff, and the
        // maximum is never below it.
        voice->minDistance = std::max(minDistance, 0.01f);
        voice->maxDistance = std::max(maxDistance, voice->minDistance);
    }
}

void SoundSource::SetGroup(AudioGroup group) {
    if (VoiceState* voice = Voice())
        voice->group = group;
}

AudioGroup SoundSource::Group() const {
    VoiceState* voice = Voice();
    return voice ? voice->group : AudioGroup::Effects;
}

void SoundSource::SetPriority(int priority) {
    if (VoiceState* voice = Voice())
        voice->priority = std::clamp(priority, 0, audio_detail::kLowestPriority);
}

int SoundSource::Priority() const {
    VoiceState* voice = Voice();
    return voice ? voice->priority : audio_detail::kDefaultPriority;
}

void SoundSource::SetUsesUnscaledTime(bool unscaled) {
    if (VoiceState* voice = Voice())
        voice->unscaled = unscaled;
}

bool SoundSource::UsesUnscaledTime() const {
    VoiceState* voice = Voice();
    return voice && voice->unscaled;
}

// Reports what the mix settings give, whether or not the voice holds a channel.
float SoundSource::Gain() const {
    auto mixer = _mixer.lock();
    return mixer ? mixer->Gain(mixer->voices[_slot]) : 0;
}

bool SoundSource::HasChannel() const {
    VoiceState* voice = Voice();
    return voice && voice->channel >= 0;
}

}  // namespace engine
