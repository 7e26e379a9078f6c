/*
 * Recipes are turned into mono float samples at kAudioSampleRate. SynthesiseSound sizes the mix
 * and has RenderVoice add each layer to it; a layer is an Oscillator shaped by EnvelopeLevel and
 * then filtered alone. The finished mix is filtered, faded and normalised, in that order, so the
 * peak is set on the final shape. Noise comes from seeded generators, which makes results
 * repeatable. NoteFrequency stands apart and turns note names into Hz.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kMinAttackSeconds = 0.002f;   // a faster onset than this clicks
constexpr float kMinReleaseSeconds = 0.005f;  // likewise for the end of a voice
constexpr float kFadeInSeconds = 0.002f;
constexpr float kFadeOutSeconds = 0.006f;
constexpr float kMaxPeak = 0.95f;
constexpr float kFilterQ = 0.70710678f;  // flat pass band

/// Small deterministic noise source (xorshift32).
class NoiseSource {
public:
    // Xorshift never leaves the state 0, so a zero seed is replaced by a fixed non-zero one.
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 0x9e3779b9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Maps the 32-bit state to -1..1; a state of 2^30 gives 0.5 - 1 = -0.5.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

/// Second-order low or high pass filter.
class Biquad {
public:
    // Coefficients are divided by a0 here so Process need not do it. A constant input passes the
    // low pass at gain 1 and is removed by the high pass.
    Biquad(float cutoff, bool highPass) {
        // Cutoffs are held between 10 Hz and 19845 Hz, below half the sample rate, where the
        // filter would degenerate.
        const float nyquistGuard = 0.45f * kAudioSampleRate;
        const float w = kTwoPi * std::clamp(cutoff, 10.0f, nyquistGuard) / kAudioSampleRate;
        const float alpha = std::sin(w) / (2 * kFilterQ);
        const float cosW = std::cos(w);
        const float a0 = 1 + alpha;
        const float edge = highPass ? (1 + cosW) : (1 - cosW);
        _b0 = edge / 2 / a0;
        _b1 = (highPass ? -edge : edge) / a0;
        _b2 = _b0;
        _a1 = -2 * cosW / a0;
        _a2 = (1 - alpha) / a0;
    }
    float Process(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    float _b0, _b1, _b2, _a1, _a2;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

void ApplyFilters(std::span<float> samples, float lowPass, float highPass) {
    if (lowPass > 0) {
        // A new filter for each pass starts with empty history, so nothing carries over from
        // another voice.
        Biquad filter(lowPass, false);
        for (float& s : samples)
            s = filter.Process(s);
    }
    if (highPass > 0) {
        Biquad filter(highPass, true);
        for (float& s : samples)
            s = filter.Process(s);
    }
}

/// Level of an envelope `t` seconds into a voice of `length` seconds; 0 at both ends.
float EnvelopeLevel(const Envelope& env, float t, float length) {
    float attack = std::max(env.attack, kMinAttackSeconds);
    float decay = std::max(env.decay, 0.0f);
    float release = std::max(env.release, kMinReleaseSeconds);
    const float total = attack + decay + release;
    // Stages that do not fit are scaled together. The default envelope needs 0.135 s; in a voice
    // of 0.0675 s each stage is halved, giving attack 0.0025, decay 0.025 and release 0.04.
    if (total > length) {
        const float shrink = length / total;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    float level = sustain;
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + decay) {
        level = 1 + (sustain - 1) * (t - attack) / decay;
    }
    // The release multiplies whatever level the other stages give, so the voice fades towards 0 at
    // its end even if cut short in the decay.
    return level * std::clamp((length - t) / release, 0.0f, 1.0f);
}

/// Band-limited step correction for square and saw edges.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1;
    }
    if (phase > 1 - step) {
        const float x = (phase - 1) / step;
        return x * x + x + x + 1;
    }
    return 0;
}

/// Produces successive samples of one oscillator.
class Oscillator {
public:
    Oscillator(Waveform waveform, uint32_t seed) : _waveform(waveform), _noise(seed) {}

    float Next(float frequency) {
        // Half a cycle per sample is the highest pitch the rate can carry. The cap also means that
        // one subtraction below is enough to bring the phase back under 1.
        const float step = std::min(frequency / kAudioSampleRate, 0.5f);
        const float value = Value(step);
        _phase += step;
        if (_phase >= 1) {
            _phase -= 1;
            _held = _next;
            _next = _noise.Next();
        }
        return value;
    }

private:
    float Value(float step) {
        switch (_waveform) {
            case Waveform::Sine:
                return std::sin(kTwoPi * _phase);
            case Waveform::Square: {
                const float naive = _phase < 0.5f ? 1.0f : -1.0f;
                // The second correction is shifted by half a cycle to smooth the falling edge, and
                // has the opposite sign.
                return naive + PolyBlep(_phase, step) - PolyBlep(std::fmod(_phase + 0.5f, 1.0f), step);
            }
            case Waveform::Saw:
                return 2 * _phase - 1 - PolyBlep(_phase, step);
            case Waveform::Triangle:
                // Runs from -1 at phase 0 to 1 at phase 0.5 and back; with no jump it needs no
                // correction.
                return 1 - 4 * std::abs(_phase - 0.5f);
            case Waveform::Noise:
                // Frequency 0 never advances the phase, so white noise draws a new value for each
                // sample. Otherwise the value glides from one random level to the next once per
                // cycle.
                if (step <= 0 || step >= 0.5f)
                    return _noise.Next();
                return _held + (_next - _held) * _phase;
        }
        return 0;
    }

    Waveform _waveform;
    NoiseSource _noise;
    float _phase = 0;
    float _held = 0;
    float _next = 0;
};

float VoiceEnd(const SoundVoice& voice) {
    // A voice with duration 0 counts only its delay. Beside a 0.3 s voice, one delayed by 0.1 s
    // then fills the remaining 0.2 s.
    return voice.delay + voice.duration;
}

void FadeEnds(std::span<float> samples) {
    // 88 samples in and 264 out, each capped at half the sound so that the fades cannot overlap.
    const int fadeIn = std::min<int>(static_cast<int>(kFadeInSeconds * kAudioSampleRate), samples.size() / 2);
    const int fadeOut = std::min<int>(static_cast<int>(kFadeOutSeconds * kAudioSampleRate), samples.size() / 2);
    const int count = static_cast<int>(samples.size());
    for (int i = 0; i < fadeIn; ++i) {
        samples[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeIn);
    }
    for (int i = 0; i < fadeOut; ++i) {
        samples[count - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeOut);
    }
}

}  // namespace

void Normalise(std::span<float> samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by; dividing by it would spoil the samples.
    if (loudest <= 0)
        return;
    // Quiet mixes are raised as well as loud ones lowered: a loudest sample of 2 and a peak of 0.8
    // give a gain of 0.4.
    const float gain = std::clamp(peak, 0.0f, kMaxPeak) / loudest;
    for (float& s : samples)
        s *= gain;
}

void RenderVoice(const SoundVoice& voice, float pitch, uint32_t seed, int start, bool wrap, std::span<float> mix) {
    const int total = static_cast<int>(mix.size());
    const int length =
        voice.duration > 0 ? static_cast<int>(std::lround(voice.duration * kAudioSampleRate)) : total - start;
    if (length <= 0 || total == 0)
        return;
    const float seconds = static_cast<float>(length) / kAudioSampleRate;
    const float from = voice.frequency * pitch;
    const float to = voice.endFrequency > 0 ? voice.endFrequency * pitch : from;
    // The sweep is even in pitch, not in Hz: from 880 to 220, halfway gives 880 * exp(log(0.25) /
    // 2) = 440. A start of 0 Hz cannot be swept and stays 0.
    const float sweep = from > 0 ? std::log(to / from) : 0;
    Oscillator oscillator(voice.waveform, seed);
    std::vector<float> samples(length);
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kAudioSampleRate;
        const float frequency = from * std::exp(sweep * t / seconds);
        samples[i] = oscillator.Next(frequency) * EnvelopeLevel(voice.envelope, t, seconds) * voice.volume;
    }
    ApplyFilters(samples, voice.lowPass, voice.highPass);
    for (int i = 0; i < length; ++i) {
        int at = start + i;
        if (wrap) {
            // The tail folds back to the start, which keeps a loop seamless: in a mix of 100
            // samples, position 105 lands on 5.
            at %= total;
        } else if (at >= total) {
            break;
        }
        // Adds to the mix, so overlapping voices sum and may pass 1 until Normalise runs.
        mix[at] += samples[i];
    }
}

std::vector<float> SynthesiseSound(const SoundRecipe& recipe) {
    if (recipe.voices.empty())
        throw std::invalid_argument("sound '" + recipe.name + "' has no voices");
    float seconds = recipe.duration;
    if (seconds <= 0) {
        for (const SoundVoice& voice : recipe.voices)
            seconds = std::max(seconds, VoiceEnd(voice));
    }
    if (seconds <= 0)
        throw std::invalid_argument("sound '" + recipe.name + "' has no duration");
    std::vector<float> mix(static_cast<size_t>(std::lround(seconds * kAudioSampleRate)));
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        const SoundVoice& voice = recipe.voices[i];
        const int start = static_cast<int>(std::lround(voice.delay * kAudioSampleRate));
        if (start >= static_cast<int>(mix.size()))
            continue;
        // Mixing in the index gives each layer its own noise, and unsigned arithmetic wraps
        // harmlessly for a negative or large seed.
        const uint32_t voiceSeed = static_cast<uint32_t>(recipe.seed) * 2654435761u + static_cast<uint32_t>(i) * 40503u;
        RenderVoice(voice, recipe.pitch, voiceSeed, start, false, mix);
    }
    ApplyFilters(mix, recipe.lowPass, recipe.highPass);
    FadeEnds(mix);
    Normalise(mix, recipe.volume);
    return mix;
}

float NoteFrequency(std::string_view note) {
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    constexpr int kMidiA4 = 69;
    constexpr float kA4Hz = 440;
    const auto bad = [&] { return std::invalid_argument("unknown note '" + std::string(note) + "'"); };
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        throw bad();
    int semitone = kSemitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one octave digit must remain. The length test comes first, so "C#" is rejected
    // before anything past its end is read.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8')
        throw bad();
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; "Cb4" gives 59, the same as "B3".
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    return kA4Hz * std::pow(2.0f, static_cast<float>(midi - kMidiA4) / 12);
}

}  // namespace engine
