// Sounds held in memory: mono samples at 44.1 kHz, made from recipes or given directly.
#pragma once

#include "engine/audio/sound_recipe.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A mono sound at 44.1 kHz with floating-point samples in [-1, 1]; immutable once made.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples);

    /// An effect synthesised from `recipe`; the same recipe always gives the same samples.
    static std::shared_ptr<const AudioClip> FromRecipe(const SoundRecipe& recipe);
    /// A music loop synthesised from `recipe`; its end joins its start without a seam.
    static std::shared_ptr<const AudioClip> FromRecipe(const MusicRecipe& recipe);
    /// A clip from 16-bit samples.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const int16_t> samples);

    const std::string& Name() const { return _name; }
    /// Length in seconds.
    float Length() const;
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    /// Samples per second.
    int Frequency() const;
    int Channels() const { return 1; }
    std::span<const float> Samples() const { return _samples; }
    /// The samples as 16-bit integers, rounded half to even and clamped.
    std::vector<int16_t> ToPcm16() const;
    /// A 16-bit mono WAV file of the clip.
    std::vector<uint8_t> EncodeWav() const;
    /// A number no other clip of the process has, for caches keyed by clip.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    std::vector<float> _samples;
    uint64_t _id;
};

}  // namespace engine
