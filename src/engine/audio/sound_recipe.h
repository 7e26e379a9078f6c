// Recipes that content writes to describe sounds: effects from layered oscillators and music loops from patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.h"

namespace engine {

/// Sample rate of every clip the engine makes, in Hz.
inline constexpr int kAudioSampleRate = 44100;

/// Shape of an oscillator's wave.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds and a sustain level in [0, 1]; the release ends each voice.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;

    void Describe(Fields& fields);
};

/// One layer of an effect: an oscillator with a frequency sweep, an envelope and its own filters.
struct SoundVoice {
    Waveform waveform = Waveform::Sine;
    float frequency = 440;   ///< Hz at the voice's start (for noise: how often it picks a new value; 0 = white)
    float endFrequency = 0;  ///< Hz at the voice's end, swept exponentially; 0 keeps `frequency`
    float delay = 0;         ///< seconds after the start of the sound
    float duration = 0;      ///< seconds; 0 lasts to the end of the sound
    float volume = 1;        ///< weight of this layer in the mix
    float lowPass = 0;       ///< cutoff in Hz, 0 = off
    float highPass = 0;      ///< cutoff in Hz, 0 = off
    Envelope envelope;

    void Describe(Fields& fields);
};

/// A short effect: layered voices mixed, filtered, faded at both ends and normalised to `volume`.
struct SoundRecipe {
    std::string name;
    std::vector<SoundVoice> voices;
    float duration = 0;   ///< seconds; 0 = until the last voice ends
    float volume = 0.8f;  ///< peak level after normalisation, at most 0.95
    float pitch = 1;      ///< multiplies every frequency
    float lowPass = 0;    ///< cutoff in Hz over the whole mix, 0 = off
    float highPass = 0;   ///< cutoff in Hz over the whole mix, 0 = off
    int32_t seed = 1;     ///< noise seed: the same recipe always gives the same samples

    /// The recipe's content fields; the name comes from the file, not from a field.
    void Describe(Fields& fields);
};

/// A music loop of a few bars: chords on a soft pad, a melody, a bass line and light drums, seamless at the seam.
/// Patterns are one token per step, separated by spaces: a note ("E5", "F#4"), "." for a rest, "-" to hold.
/// Bass tokens are chord tones of the bar's chord: "1" root, "3" third, "5" fifth, "7" seventh, "8" octave.
/// Drum patterns are one character per step of a bar ('x' hit, '.' rest) and repeat every bar.
struct MusicRecipe {
    std::string name;
    float tempo = 96;  ///< beats per minute
    int beatsPerBar = 4;
    int stepsPerBeat = 2;
    std::vector<std::string> chords;  ///< one chord a bar ("Am", "F", "C7", "Gsus4"); the loop has as many bars
    std::string melody;               ///< repeats over the loop
    std::string bass;                 ///< repeats over the loop
    std::string kick;
    std::string snare;
    std::string hat;
    Waveform lead = Waveform::Triangle;
    float padVolume = 0.35f;
    float leadVolume = 0.5f;
    float bassVolume = 0.6f;
    float drumVolume = 0.45f;
    float volume = 0.4f;  ///< peak level after normalisation, kept low for music
    int32_t seed = 1;

    /// The recipe's content fields; the name comes from the file, not from a field.
    void Describe(Fields& fields);
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::Waveform, {0, "Sine"}, {1, "Square"}, {2, "Saw"}, {3, "Triangle"}, {4, "Noise"});
