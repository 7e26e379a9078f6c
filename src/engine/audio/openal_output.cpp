/*
 * Each frame's ChannelMix list becomes calls on a fixed pool of OpenAL sources. Open picks a
 * device, makes its context and fills the pool, or gives up with null. Mirror then runs Apply on
 * each channel that has a source, which frees, restarts, pauses or resyncs it, and afterwards
 * drops buffers whose clip is gone. The game's clock leads: a playing source is left alone until
 * it drifts too far from it. OpenAL calls act on the current context, so Mirror, Render and the
 * destructor select theirs before touching sources or samples.
 */
#include "engine/audio/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine::audio_detail {
namespace {

constexpr float kMinDevicePitch = 0.01f;    // OpenAL refuses 0; a held voice is paused instead
constexpr float kDriftLimitSeconds = 0.1f;  // the device may lag the game by a few frames before we reseek

// Only these exact values count, and `reason` is written only when the result is true. Open asks
// this for a real device, not for loopback.
bool EnvironmentAsksForSilence(std::string& reason) {
    const char* sdl = std::getenv("SDL_AUDIODRIVER");
    const char* openal = std::getenv("ALSOFT_DRIVERS");
    if (sdl && std::string_view(sdl) == "dummy") {
        reason = "SDL_AUDIODRIVER=dummy";
        return true;
    }
    if (openal && std::string_view(openal) == "null") {
        reason = "ALSOFT_DRIVERS=null";
        return true;
    }
    return false;
}

/// One OpenAL source and what it currently holds.
struct Channel {
    ALuint source = 0;
    // 0 means nothing is attached, so a clip needs a non-zero id or Free would skip its channel.
    uint64_t clipId = 0;
    float length = 0;
    bool looping = false;
    bool armed = false;  // positioned by a jump while held: start there when it runs
};

/// An OpenAL buffer made from a clip, kept while the clip lives.
struct CachedBuffer {
    // Weak, so the cache does not keep the clip alive; expiry tells ReleaseUnusedBuffers that the
    // buffer may go.
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

float WrappedDifference(float a, float b, float length, bool looping) {
    float difference = a - b;
    if (looping && length > 0) {
        // Takes the short way round the loop: with length 4, heard 0.02 and position 3.98 differ
        // by -3.96, which wraps to 0.04 and needs no reseek.
        difference = std::remainder(difference, length);
    }
    return difference;
}

}  // namespace

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    std::vector<Channel> channels;
    std::unordered_map<uint64_t, CachedBuffer> buffers;

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto found = buffers.find(clip->Id());
        if (found != buffers.end())
            return found->second.buffer;
        const std::vector<int16_t> pcm = clip->ToPcm16();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL copies the samples, so `pcm` may die on return. The size is in bytes: 44100
        // samples are 88200.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->Frequency());
        buffers[clip->Id()] = {clip, buffer};
        return buffer;
    }

    void ReleaseUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            // OpenAL refuses to delete a buffer still attached to a source, and a source can
            // outlast its clip while Free lets the tail play.
            const bool inUse = std::any_of(channels.begin(), channels.end(),
                                           [&](const Channel& channel) { return channel.clipId == it->first; });
            if (!it->second.clip.expired() || inUse) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        }
    }

    void Jump(Channel& channel, const ChannelMix& mix) {
        // A playing or paused source does not accept another buffer, so the stop comes first.
        alSourceStop(channel.source);
        if (channel.clipId != mix.clip->Id()) {
            alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(BufferFor(mix.clip)));
            channel.clipId = mix.clip->Id();
            channel.length = mix.clip->Length();
        }
        alSourcef(channel.source, AL_SEC_OFFSET, mix.position);
        channel.armed = true;
    }

    void Free(Channel& channel) {
        if (channel.clipId == 0)
            return;
        ALint state = AL_STOPPED;
        alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING && !channel.looping) {
            // The device runs a frame behind the game's clock: let the last moments of a clip play out.
            ALfloat heard = 0;
            alGetSourcef(channel.source, AL_SEC_OFFSET, &heard);
            // Returning keeps clipId, so the buffer stays and the next Mirror tries again. With
            // length 1.0 and heard 0.93, the last 0.07 s play out, and a later call finds the
            // source stopped and detaches it.
            if (channel.length - heard < kDriftLimitSeconds)
                return;
        }
        alSourceStop(channel.source);
        alSourcei(channel.source, AL_BUFFER, 0);
        channel.clipId = 0;
        channel.armed = false;
    }

    void Apply(Channel& channel, const ChannelMix& mix) {
        if (!mix.clip) {
            Free(channel);
            return;
        }
        // A changed clip forces a restart even without the jump flag, since the source still holds
        // the old buffer or none.
        if (mix.jump || channel.clipId != mix.clip->Id())
            Jump(channel, mix);
        const ALuint source = channel.source;
        alSourcei(source, AL_LOOPING, mix.looping ? AL_TRUE : AL_FALSE);
        channel.looping = mix.looping;
        alSourcef(source, AL_PITCH, std::max(mix.rate, kMinDevicePitch));
        alSourcef(source, AL_GAIN, mix.gain);
        // OpenAL looks down negative z, so the default direction (0, 0, 1) lands straight ahead at
        // (0, 0, -1).
        alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        const bool run = mix.running && mix.rate > 0;
        if (!run) {
            // Only a playing source is paused; one that Jump has just stopped stays armed until it
            // may run.
            if (state == AL_PLAYING)
                alSourcePause(source);
            return;
        }
        if (channel.armed) {
            // The position is set again because it may have changed between the jump and the first
            // running frame.
            alSourcef(source, AL_SEC_OFFSET, mix.position);
            alSourcePlay(source);
            channel.armed = false;
        } else if (state == AL_PAUSED) {
            alSourcePlay(source);
        } else if (state == AL_PLAYING) {
            ALfloat heard = 0;
            alGetSourcef(source, AL_SEC_OFFSET, &heard);
            // Small differences are tolerated because each reseek makes an audible break.
            if (std::abs(WrappedDifference(heard, mix.position, mix.clip->Length(), mix.looping)) >
                kDriftLimitSeconds) {
                alSourcef(source, AL_SEC_OFFSET, mix.position);
            }
        }
        // A stopped source reached the end of its clip ahead of the game's clock: it stays silent.
    }
};

// `device` must be non-null with a valid context, as the destructor and Mirror use both unchecked.
OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : _device(std::move(device)) {}

OpenAlOutput::~OpenAlOutput() {
    alcMakeContextCurrent(_device->context);
    for (Channel& channel : _device->channels) {
        alSourceStop(channel.source);
        // Detaching first leaves the buffers free to be deleted below.
        alSourcei(channel.source, AL_BUFFER, 0);
        alDeleteSources(1, &channel.source);
    }
    for (auto& [id, cached] : _device->buffers)
        alDeleteBuffers(1, &cached.buffer);
    // A context should not be current when destroyed, and it must go before its device is closed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(AudioOutput output, int channelCount) {
    if (output == AudioOutput::Silent)
        return nullptr;
    auto device = std::make_unique<Device>();
    std::vector<ALCint> attributes;
    if (output == AudioOutput::Loopback) {
        // The extension is checked first because the function pointer fetched below is called
        // without a null test.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Info("Audio: no loopback device; the game runs silently");
            return nullptr;
        }
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->device = openLoopback(nullptr);
        device->loopback = true;
        // Zero-terminated key and value pairs; stereo float here must match the buffer layout
        // Render hands over.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      kAudioSampleRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      0};
    } else {
        std::string reason;
        if (EnvironmentAsksForSilence(reason)) {
            Log::Info("Audio: {} asks for no sound device; the game runs silently", reason);
            return nullptr;
        }
        device->device = alcOpenDevice(nullptr);
        attributes = {0};
    }
    if (!device->device) {
        Log::Info("Audio: no sound device could be opened; the game runs silently");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, attributes.data());
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        // Device has no destructor that closes handles, so a failed open undoes its steps by hand.
        if (device->context)
            alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        Log::Info("Audio: the sound device refused a context; the game runs silently");
        return nullptr;
    }
    alDistanceModel(AL_NONE);  // distance and blend are worked out by the voices themselves
    for (int i = 0; i < channelCount; ++i) {
        ALuint source = 0;
        // Clears any earlier error, so the check below speaks only for alGenSources. A refusal
        // ends the loop and leaves a smaller pool.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        // Positions are then relative to the listener, matching ChannelMix::direction, and the
        // listener need not be moved.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        device->channels.push_back({source});
    }
    const char* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: {} on '{}' with {} sources", device->loopback ? "loopback rendering" : "playing",
              name ? name : "?", device->channels.size());
    return std::make_unique<OpenAlOutput>(std::move(device));
}

void OpenAlOutput::Mirror(std::span<const ChannelMix> channels) {
    alcMakeContextCurrent(_device->context);
    // The pool may be smaller than asked for; channels beyond it are not heard.
    const size_t count = std::min(channels.size(), _device->channels.size());
    for (size_t i = 0; i < count; ++i)
        _device->Apply(_device->channels[i], channels[i]);
    // Runs after Apply, so a buffer detached in this pass can be deleted at once.
    _device->ReleaseUnusedBuffers();
}

void OpenAlOutput::Render(std::span<float> frames) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    if (!_device->loopback)
        return;
    alcMakeContextCurrent(_device->context);
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_device->device, "alcRenderSamplesSOFT"));
    // The count is in stereo frames, not floats: a span of 1024 floats asks for 512.
    render(_device->device, frames.data(), static_cast<ALCsizei>(frames.size() / 2));
}

}  // namespace engine::audio_detail
