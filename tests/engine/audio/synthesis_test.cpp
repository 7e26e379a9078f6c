/*
 * Checks the samples that sound and music recipes are turned into, and the WAV form of a clip.
 * Recipes go through AudioClip::FromRecipe when the finished clip matters, or straight to
 * SynthesiseSound and SynthesiseMusic when raw samples or errors do. The expectations are measured
 * properties such as peak, length, silence at the ends and smoothness at the loop point, so the
 * synthesis may change its details as long as these hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesiser.h"

namespace engine {
namespace {

// Serves in both directions: effects must end below this level, while the music loop must still be
// above it at its seam.
constexpr float kSilenceAtEnds = 1e-3f;

// Takes absolute values, so a negative swing counts as much as a positive one. An empty span gives
// 0.
float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

SoundRecipe Effect(Waveform waveform, float endFrequency, float lowPass, float highPass) {
    SoundRecipe recipe{.name = "effect", .duration = 0.25f, .volume = 0.8f, .seed = 7};
    recipe.voices.push_back({.waveform = waveform,
                             .frequency = 660,
                             .endFrequency = endFrequency,
                             .lowPass = lowPass,
                             .highPass = highPass,
                             .envelope = {.attack = 0, .decay = 0.05f, .sustain = 0.8f, .release = 0}});
    // This voice would run to 0.05 + 0.3 = 0.35 s, past the recipe's 0.25 s, so it is cut off
    // while still sounding.
    recipe.voices.push_back({.waveform = Waveform::Noise,
                             .frequency = 0,
                             .delay = 0.05f,
                             .duration = 0.3f,
                             .volume = 0.4f,
                             .lowPass = 3000});
    return recipe;
}

TEST(SoundSynthesis, EffectsAreNormalisedAndStartAndEndInSilence) {
    // Zero attack and release, a voice running past the end, and hard-edged waves: the worst cases for clicks.
    const std::vector<SoundRecipe> recipes = {
        Effect(Waveform::Sine, 220, 0, 0),   Effect(Waveform::Square, 0, 2000, 0),
        Effect(Waveform::Saw, 1320, 0, 300), Effect(Waveform::Triangle, 110, 4000, 100),
        Effect(Waveform::Noise, 0, 0, 0),
    };
    for (const SoundRecipe& recipe : recipes) {
        const auto clip = AudioClip::FromRecipe(recipe);
        SCOPED_TRACE(static_cast<int>(recipe.voices[0].waveform));
        EXPECT_EQ(clip->SampleCount(), std::lround(0.25 * kAudioSampleRate));
        EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f);
        // The peak has to equal the recipe's volume whatever the waveform, filters or sum of
        // voices, so the mix is scaled after it is put together.
        EXPECT_NEAR(Peak(clip->Samples()), 0.8f, 1e-4f);
        EXPECT_LT(std::abs(clip->Samples().front()), kSilenceAtEnds);
        EXPECT_LT(std::abs(clip->Samples().back()), kSilenceAtEnds);
    }
}

TEST(SoundSynthesis, SameRecipeSameSamplesAndSeedChangesNoise) {
    SoundRecipe recipe = Effect(Waveform::Noise, 0, 0, 0);
    // Noise must depend on the seed alone. Any generator state kept between calls would make the
    // second run differ.
    const std::vector<float> first = SynthesiseSound(recipe);
    EXPECT_EQ(first, SynthesiseSound(recipe));
    recipe.seed = 8;
    EXPECT_NE(first, SynthesiseSound(recipe));
}

TEST(SoundSynthesis, LoudnessIsCappedAndLengthFollowsLastVoice) {
    // No duration is given, so the length comes from the voice: 0.1 s delay plus 0.2 s makes 0.3
    // s. The volume of 3 is held to a peak of 0.95.
    SoundRecipe recipe{.name = "loud", .volume = 3};
    recipe.voices.push_back({.waveform = Waveform::Square, .frequency = 200, .delay = 0.1f, .duration = 0.2f});
    const std::vector<float> samples = SynthesiseSound(recipe);
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(0.3 * kAudioSampleRate)));
    EXPECT_LE(Peak(samples), 0.95f + 1e-6f);
    // Looks at the first 0.09 s, a little less than the 0.1 s delay, and expects exact zeros
    // there.
    EXPECT_EQ(Peak(std::span(samples).first(static_cast<size_t>(0.09 * kAudioSampleRate))), 0);
    EXPECT_THROW(SynthesiseSound(SoundRecipe{.name = "empty"}), std::invalid_argument);
}

TEST(SoundSynthesis, NoteNames) {
    // Equal temperament around A4 = 440: an octave doubles or halves, so A2 is 440 / 4 = 110, and
    // C4, nine semitones below A4, is 440 / 2^(9/12) = 261.626.
    const std::vector<std::pair<const char*, float>> notes = {{"A4", 440},      {"A5", 880},       {"A2", 110},
                                                              {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb3", 233.082f}};
    for (const auto& [name, hz] : notes)
        EXPECT_NEAR(NoteFrequency(name), hz, 0.01f) << name;
    // In turn: a letter outside A to G, no octave, a sharp without an octave, an unknown
    // accidental, a lower-case letter and an octave of two digits.
    for (const char* bad : {"H4", "A", "A#", "Ax4", "a4", "A44"})
        EXPECT_THROW(NoteFrequency(bad), std::invalid_argument);
}

// Four beats of four steps make 16 steps a bar, which the melody and drum patterns fill; the bass
// has 8 entries. A step lasts 60 / 200 / 4 = 0.075 s, so the last kick starts only that long
// before the loop ends.
MusicRecipe Loop() {
    // Fast steps so that the kick on the last step rings across the seam into the first bar.
    return {.name = "loop",
            .tempo = 200,
            .beatsPerBar = 4,
            .stepsPerBeat = 4,
            .chords = {"Am", "F", "C", "G7"},
            .melody = "E5 - G5 . A5 - - . C6 . A5 - G5 - E5 -",
            .bass = "1 . 5 . 8 . 5 -",
            .kick = "x.......x......x",
            .snare = "....x.......x...",
            .hat = "x.x.x.x.x.x.x.x."};
}

TEST(MusicSynthesis, LoopHasItsBarsAndJoinsWithoutASeam) {
    const auto clip = AudioClip::FromRecipe(Loop());
    // One bar for each of the four chords: 4 bars * 4 beats * 0.3 s = 4.8 s.
    const float seconds = 4 * 4 * 60.0f / 200;
    EXPECT_NEAR(clip->Length(), seconds, 1.0f / kAudioSampleRate);
    EXPECT_NEAR(Peak(clip->Samples()), 0.4f, 1e-4f);
    const std::span<const float> s = clip->Samples();
    const size_t n = s.size();
    constexpr size_t kAround = 200;
    float meanStep = 0;
    // Averages the change between neighbouring samples over the first 200 and last 200 steps,
    // which is what an ordinary step near the seam looks like. The clip must be longer than 200
    // samples for the indices to hold.
    for (size_t i = 0; i < kAround; ++i) {
        meanStep += std::abs(s[i + 1] - s[i]) + std::abs(s[n - 1 - i] - s[n - 2 - i]);
    }
    meanStep /= 2 * kAround;
    EXPECT_GT(std::abs(s.back()), kSilenceAtEnds) << "the kick should still ring at the seam";
    // Played in a loop, the last sample is followed by the first, so that jump may be no more than
    // a few ordinary steps. The check above keeps a loop that simply fades out from passing.
    EXPECT_LT(std::abs(s.front() - s.back()), 4 * meanStep);
}

TEST(MusicSynthesis, UnknownChordsAndBassStepsAreNamed) {
    MusicRecipe recipe = Loop();
    recipe.chords = {"Am", "Xm"};
    EXPECT_THROW(SynthesiseMusic(recipe), std::invalid_argument);
    // Each case begins again from the valid recipe, so that only the one change can be the cause
    // of the throw.
    recipe = Loop();
    recipe.bass = "1 9";
    EXPECT_THROW(SynthesiseMusic(recipe), std::invalid_argument);
    recipe = Loop();
    recipe.chords.clear();
    EXPECT_THROW(SynthesiseMusic(recipe), std::invalid_argument);
}

TEST(AudioClipFile, WavHeaderDescribesTheSamples) {
    // The last value lies outside the range and must clamp to -32767, not wrap. 0.5 becomes 0.5 *
    // 32767 = 16383.5, which rounds away from zero to 16384.
    const AudioClip clip("tone", std::vector<float>{0, 0.5f, -0.5f, 1, -2});
    const std::vector<uint8_t> wav = clip.EncodeWav();
    // A 44-byte header, then five samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // WAV numbers are little-endian. Offset 24 holds the sample rate and offset 40 the size of the
    // sample data in bytes.
    const auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24; };
    EXPECT_EQ(u32(24), 44100);
    EXPECT_EQ(u32(40), 10);
    EXPECT_EQ(clip.ToPcm16(), (std::vector<int16_t>{0, 16384, -16384, 32767, -32767}));
}

}  // namespace
}  // namespace engine
