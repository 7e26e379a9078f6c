/*
 * Holds mono float samples as immutable shared clips and converts them to and from 16-bit PCM.
 * Clips come from a synthesised recipe or from existing PCM, and each gets its own id when
 * constructed. EncodeWav builds on ToPcm16 and puts a WAV header in front of the result.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cmath>

#include "engine/audio/synthesiser.h"

namespace engine {
namespace {

// The same scale is used both ways, so values from -32767 to 32767 survive a round trip. -32768
// becomes slightly less than -1 and comes back as -32767 after clamping.
constexpr float kPcm16Scale = 32767;
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; EncodeWav must write
// exactly this many before the samples.
constexpr int kWavHeaderBytes = 44;
constexpr int kBitsPerSample = 16;

// Atomic, so clips constructed on different threads still get distinct ids; numbering starts at 1.
std::atomic<uint64_t> nextClipId{1};

// Writes the lowest byte first, whatever the machine's own byte order: 0x1234 with size 2 gives
// 0x34, 0x12.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& bytes, std::string_view tag) {
    for (char c : tag)
        bytes.push_back(static_cast<uint8_t>(c));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)), _id(nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::FromRecipe(const SoundRecipe& recipe) {
    return std::make_shared<const AudioClip>(recipe.name, SynthesiseSound(recipe));
}

std::shared_ptr<const AudioClip> AudioClip::FromRecipe(const MusicRecipe& recipe) {
    return std::make_shared<const AudioClip>(recipe.name, SynthesiseMusic(recipe));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::span<const int16_t> samples) {
    std::vector<float> floats;
    floats.reserve(samples.size());
    for (int16_t s : samples)
        floats.push_back(static_cast<float>(s) / kPcm16Scale);
    return std::make_shared<const AudioClip>(std::move(name), std::move(floats));
}

float AudioClip::Length() const {
    return static_cast<float>(_samples.size()) / kAudioSampleRate;
}

int AudioClip::Frequency() const {
    return kAudioSampleRate;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm;
    pcm.reserve(_samples.size());
    for (float s : _samples) {
        // Clamping comes before the cast because converting a float outside the int16_t range is
        // undefined behaviour. A sample of 1.5 becomes 32767.
        const float scaled = std::clamp(s, -1.0f, 1.0f) * kPcm16Scale;
        pcm.push_back(static_cast<int16_t>(std::nearbyint(scaled)));
    }
    return pcm;
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
    const std::vector<int16_t> pcm = ToPcm16();
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    const uint32_t bytesPerSecond = kAudioSampleRate * kBitsPerSample / 8;
    std::vector<uint8_t> bytes;
    bytes.reserve(kWavHeaderBytes + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence the 8 bytes less. Two samples
    // make 4 data bytes, so 40 is written here and the whole file has 48 bytes.
    PutLittleEndian(bytes, kWavHeaderBytes - 8 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);  // size of the format block
    PutLittleEndian(bytes, 1, 2);   // integer PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, kAudioSampleRate, 4);
    PutLittleEndian(bytes, bytesPerSecond, 4);
    // Size of one sample frame, which for mono 16-bit sound is 2 bytes.
    PutLittleEndian(bytes, kBitsPerSample / 8, 2);
    PutLittleEndian(bytes, kBitsPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    // The cast to unsigned keeps the two's complement bits, so -2 is written as 0xFE, 0xFF.
    for (int16_t s : pcm)
        PutLittleEndian(bytes, static_cast<uint16_t>(s), 2);
    return bytes;
}

}  // namespace engine
