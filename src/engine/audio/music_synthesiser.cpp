/*
 * Turns a music recipe into one buffer of samples: a pad from the chords, a melody, a bass line
 * and three drum patterns, mixed in that order. Time is counted in steps, with one chord per bar,
 * and the buffer's length follows from bars, steps and tempo. ChordTones supplies the frequencies
 * that both the pad and the bass use; PlaceNotes turns text patterns into timed notes. Voices take
 * their seeds from a running counter, so the rendering order affects the seeds of everything after
 * it.
 */
#include <sstream>
#include <stdexcept>

#include "engine/audio/synthesiser.h"

namespace engine {
namespace {

constexpr float kSecondsPerMinute = 60;
constexpr float kPadOctaveShift = 1;    // chords sound an octave above their written root (octave 3)
constexpr float kBassOctaveShift = -1;  // the bass an octave below it
constexpr float kPadLowPassHz = 1800;
constexpr float kLeadLowPassHz = 3200;
constexpr float kBassLowPassHz = 500;

}  // namespace

// Splits a name into root and quality: "C#m7" gives the root C# in octave 3 and the quality "m7".
// A '#' or 'b' in second place belongs to the root. Throws on an empty name or an unknown quality.
// The result has at least three tones, root first, which BassTone relies on.
std::vector<float> ChordTones(const std::string& chord) {
    const auto bad = [&] { return std::invalid_argument("unknown chord '" + chord + "'"); };
    if (chord.empty())
        throw bad();
    size_t rootLength = chord.size() > 1 && (chord[1] == '#' || chord[1] == 'b') ? 2 : 1;
    const float root = NoteFrequency(chord.substr(0, rootLength) + "3");
    const std::string quality = chord.substr(rootLength);
    std::vector<int> intervals;
    if (quality.empty()) {
        // Semitones above the root, in rising order.
        intervals = {0, 4, 7};
    } else if (quality == "m") {
        intervals = {0, 3, 7};
    } else if (quality == "7") {
        intervals = {0, 4, 7, 10};
    } else if (quality == "m7") {
        intervals = {0, 3, 7, 10};
    } else if (quality == "maj7") {
        intervals = {0, 4, 7, 11};
    } else if (quality == "sus4") {
        intervals = {0, 5, 7};
    } else if (quality == "dim") {
        intervals = {0, 3, 6};
    } else {
        throw bad();
    }
    std::vector<float> tones;
    for (int semitones : intervals)
        tones.push_back(root * std::pow(2.0f, semitones / 12.0f));
    return tones;
}

namespace {

std::vector<std::string> Tokens(const std::string& pattern) {
    std::istringstream stream(pattern);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;)
        tokens.push_back(token);
    return tokens;
}

/// A note placed in the loop: where it starts, how many steps it lasts and its frequency.
struct PlacedNote {
    int step;
    int steps;
    float frequency;
};

/// Reads a pattern that repeats over `totalSteps`; `pitchOf` turns a token into a frequency at a step.
template <class PitchOf>
std::vector<PlacedNote> PlaceNotes(const std::string& pattern, int totalSteps, PitchOf pitchOf) {
    const std::vector<std::string> tokens = Tokens(pattern);
    // Notes are added in step order, so the last one is the only one that a hold can extend.
    std::vector<PlacedNote> notes;
    if (tokens.empty())
        return notes;
    for (int step = 0; step < totalSteps; ++step) {
        // The pattern repeats over the whole loop and not per bar, so a length that does not
        // divide the bar shifts against it.
        const std::string& token = tokens[step % tokens.size()];
        if (token == "-") {
            // A hold lengthens a note only if that note reaches right up to this step; after a
            // rest or before the first note it does nothing. "C4 - . E4" gives C4 for two steps
            // from step 0 and E4 for one step at step 3.
            if (!notes.empty() && notes.back().step + notes.back().steps == step)
                ++notes.back().steps;
        } else if (token != ".") {
            notes.push_back({step, 1, pitchOf(token, step)});
        }
    }
    return notes;
}

// Picks a chord tone by its place in the chord, so "3" on a sus4 chord is its fourth. With a root
// of 220 Hz, "1" is 110 Hz and "8" is 220 Hz.
float BassTone(const std::vector<float>& chord, const std::string& token) {
    const float octaveDown = std::pow(2.0f, kBassOctaveShift);
    if (token == "1")
        return chord[0] * octaveDown;
    if (token == "3")
        return chord[1] * octaveDown;
    if (token == "5")
        return chord[2] * octaveDown;
    if (token == "7")
        return (chord.size() > 3 ? chord[3] : chord[0] * 2) * octaveDown;
    if (token == "8")
        return chord[0];
    throw std::invalid_argument("unknown bass step '" + token + "' (use 1, 3, 5, 7, 8, '.' or '-')");
}

/// Renders the drums of one kind on every bar where the pattern has an 'x'.
class DrumTrack {
public:
    DrumTrack(std::vector<float>& mix, float stepSeconds, int bars, int stepsPerBar)
        : _mix(mix), _stepSeconds(stepSeconds), _bars(bars), _stepsPerBar(stepsPerBar) {}

    // Unlike the note patterns, this one has a character per step, without separators, and starts
    // afresh in each bar. "x.." over 8 steps hits at 0, 3 and 6, then at 0 of the next bar.
    // Characters other than 'x' are rests, spaces included.
    void Add(const std::string& pattern, const SoundVoice& hit, uint32_t seed) {
        if (pattern.empty())
            return;
        for (int bar = 0; bar < _bars; ++bar) {
            for (int step = 0; step < _stepsPerBar; ++step) {
                if (pattern[step % pattern.size()] != 'x')
                    continue;
                // Counted from the start of the loop, so that rounding errors do not add up from
                // hit to hit and each hit of a pattern gets a different seed.
                const int at = bar * _stepsPerBar + step;
                const int start = static_cast<int>(std::lround(at * _stepSeconds * kAudioSampleRate));
                RenderVoice(hit, 1, seed + static_cast<uint32_t>(at), start, true, _mix);
            }
        }
    }

private:
    std::vector<float>& _mix;
    float _stepSeconds;
    int _bars;
    int _stepsPerBar;
};

// The pitch falls from 110 to 45 Hz. Attack, decay and release add up to 0.172 s, which fits in
// the 0.18 s duration; keep that in mind when changing either.
SoundVoice Kick(float volume) {
    return {.waveform = Waveform::Sine,
            .frequency = 110,
            .endFrequency = 45,
            .duration = 0.18f,
            .volume = volume,
            .envelope = {.attack = 0.002f, .decay = 0.14f, .sustain = 0, .release = 0.03f}};
}
SoundVoice Snare(float volume) {
    return {.waveform = Waveform::Noise,
            .frequency = 0,
            .duration = 0.12f,
            .volume = volume * 0.5f,
            .lowPass = 5000,
            .highPass = 1200,
            .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0, .release = 0.03f}};
}
// Quieter than the other drums by its factor: a drum volume of 0.8 gives 0.2 here, 0.4 for the
// snare and 0.8 for the kick.
SoundVoice Hat(float volume) {
    return {.waveform = Waveform::Noise,
            .frequency = 0,
            .duration = 0.04f,
            .volume = volume * 0.25f,
            .highPass = 7000,
            .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0, .release = 0.015f}};
}

}  // namespace

std::vector<float> SynthesiseMusic(const MusicRecipe& recipe) {
    // These values are divided by further down or set the loop's length, so zero or less is
    // refused before any work.
    if (recipe.chords.empty() || recipe.tempo <= 0 || recipe.beatsPerBar <= 0 || recipe.stepsPerBeat <= 0) {
        throw std::invalid_argument("music '" + recipe.name + "' needs chords, a tempo and a bar length");
    }
    const int bars = static_cast<int>(recipe.chords.size());
    const int stepsPerBar = recipe.beatsPerBar * recipe.stepsPerBeat;
    const int totalSteps = bars * stepsPerBar;
    // At tempo 120 with 2 steps per beat a step lasts 60 / 120 / 2 = 0.25 s. Four bars of 4 beats
    // are then 32 steps, or 8 s.
    const float stepSeconds = kSecondsPerMinute / recipe.tempo / recipe.stepsPerBeat;
    std::vector<float> mix(static_cast<size_t>(std::lround(totalSteps * stepSeconds * kAudioSampleRate)));
    // Built before any rendering, as the bass looks chords up again later; a bad name also throws
    // here first.
    std::vector<std::vector<float>> chords;
    for (const std::string& chord : recipe.chords)
        chords.push_back(ChordTones(chord));
    // Rounds from the absolute step, in the same way as DrumTrack, so notes and drums on one step
    // start at the same sample.
    const auto startOf = [&](int step) { return static_cast<int>(std::lround(step * stepSeconds * kAudioSampleRate)); };
    uint32_t seed = static_cast<uint32_t>(recipe.seed);

    const float padOctave = std::pow(2.0f, kPadOctaveShift);
    for (int bar = 0; bar < bars; ++bar) {
        for (float tone : chords[bar]) {
            SoundVoice pad{.waveform = Waveform::Sine,
                           .frequency = tone * padOctave,
                           .duration = stepsPerBar * stepSeconds,
                           .volume = recipe.padVolume,
                           .lowPass = kPadLowPassHz,
                           .envelope = {.attack = 0.08f, .decay = 0.3f, .sustain = 0.7f, .release = 0.3f}};
            RenderVoice(pad, 1, ++seed, startOf(bar * stepsPerBar), true, mix);
        }
    }
    const auto melody =
        PlaceNotes(recipe.melody, totalSteps, [](const std::string& token, int) { return NoteFrequency(token); });
    for (const PlacedNote& note : melody) {
        SoundVoice lead{.waveform = recipe.lead,
                        .frequency = note.frequency,
                        .duration = note.steps * stepSeconds,
                        .volume = recipe.leadVolume,
                        .lowPass = kLeadLowPassHz,
                        .envelope = {.attack = 0.01f, .decay = 0.12f, .sustain = 0.6f, .release = 0.08f}};
        RenderVoice(lead, 1, ++seed, startOf(note.step), true, mix);
    }
    const auto bass = PlaceNotes(recipe.bass, totalSteps, [&](const std::string& token, int step) {
        // The chord is that of the bar where the note starts; a note held over the bar line keeps
        // its pitch. With 8 steps per bar, step 9 uses the second chord.
        return BassTone(chords[step / stepsPerBar], token);
    });
    for (const PlacedNote& note : bass) {
        SoundVoice line{.waveform = Waveform::Triangle,
                        .frequency = note.frequency,
                        .duration = note.steps * stepSeconds,
                        .volume = recipe.bassVolume,
                        .lowPass = kBassLowPassHz,
                        .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.06f}};
        RenderVoice(line, 1, ++seed, startOf(note.step), true, mix);
    }
    DrumTrack drums(mix, stepSeconds, bars, stepsPerBar);
    // The offsets keep the seeds of the three drums apart for loops of up to 1000 steps.
    drums.Add(recipe.kick, Kick(recipe.drumVolume), seed + 1000);
    drums.Add(recipe.snare, Snare(recipe.drumVolume), seed + 2000);
    drums.Add(recipe.hat, Hat(recipe.drumVolume), seed + 3000);
    // Comes last because it has to work on the sum of all voices.
    Normalise(mix, recipe.volume);
    return mix;
}

}  // namespace engine
