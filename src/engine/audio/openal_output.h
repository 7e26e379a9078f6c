// The OpenAL side of the sound layer: a pool of sources that mirrors what the voices decided this frame.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/math.h"

#include <memory>
#include <span>

namespace engine::audio_detail {

/// What one output channel should sound like this frame.
struct ChannelMix {
    std::shared_ptr<const AudioClip> clip;  ///< null: the channel is free and silent
    float position = 0;                     ///< seconds into the clip, by the game's clock
    float rate = 1;                         ///< playback speed on the device (pitch times the time scale)
    float gain = 0;
    Vec3 direction{0, 0, 1};  ///< where the sound comes from, in the listener's axes
    bool looping = false;
    bool running = false;  ///< advancing; otherwise held where it is
    bool jump = false;     ///< the voice started, seeked or just took this channel: start at `position`
};

/// A pool of OpenAL sources on one device; channel i of each Mirror drives source i.
class OpenAlOutput {
public:
    /// Opens the device `output` asks for, or returns null (with one info line) when there is none.
    static std::unique_ptr<OpenAlOutput> Open(AudioOutput output, int channelCount);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    void Mirror(std::span<const ChannelMix> channels);
    /// Renders interleaved stereo frames; only a loopback device can.
    void Render(std::span<float> frames);

    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);

private:
    std::unique_ptr<Device> _device;
};

}  // namespace engine::audio_detail
