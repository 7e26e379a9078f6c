/*
 * Turns sound and music recipes from content into playable clips. Describe reads a recipe and
 * checks it, reporting problems through Fields with the path of the offending value. OnLoaded then
 * synthesises the takes, and Pick hands one out at play time without further synthesis. Recipes
 * that pass the checks but are refused by the synthesiser surface as a ContentError naming the
 * asset's file.
 */
#include "engine/audio/audio_assets.h"

#include <fmt/format.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/audio/synthesiser.h"
#include "engine/content/content.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr float kMaxPeak = 0.95f;  // the synthesiser's ceiling for a normalised peak

/// The asset's file as content errors name it ("content/sounds/coin.json").
std::string FileOf(const Asset& asset) {
    // A root with a trailing slash has an empty filename, so the parent's is used: "game/content/"
    // and "game/content" both give "content".
    const std::filesystem::path root = std::filesystem::path(Content::Root()).lexically_normal();
    std::string folder = root.filename().string();
    if (folder.empty())
        folder = root.parent_path().filename().string();
    return fmt::format("{}/{}.json", folder, asset.Path());
}

/// Runs a synthesis, turning a recipe the synthesiser refuses into a content error of the asset's file.
template <class Make>
void Synthesise(const Asset& asset, Make make) {
    // Only std::invalid_argument is translated; other exceptions, such as std::bad_alloc, pass
    // through unchanged.
    try {
        make();
    } catch (const std::invalid_argument& error) {
        throw ContentError(fmt::format("{}: {}", FileOf(asset), error.what()));
    }
}

// Splits on any run of whitespace, so extra spaces or line breaks in a pattern do not matter and
// an empty pattern gives no tokens.
std::vector<std::string> Tokens(const std::string& pattern) {
    std::istringstream stream(pattern);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;)
        tokens.push_back(token);
    return tokens;
}

// Uses the parser itself as the test, so validation accepts exactly the names that NoteFrequency
// can convert.
bool IsNote(const std::string& token) {
    try {
        NoteFrequency(token);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Works like IsNote, with ChordTones as the judge.
bool IsChord(const std::string& chord) {
    try {
        ChordTones(chord);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// The message is formatted only on failure, which spares valid values the string work. The path is
// a prefix such as "voices[2]." and is empty for top-level fields.
void CheckNonNegative(Fields& fields, std::string_view path, std::string_view name, float value) {
    if (value < 0)
        fields.Check(false, fmt::format("{}{} must not be negative", path, name));
}

void CheckVoice(Fields& fields, const SoundVoice& voice, const std::string& path) {
    // Noise may leave its frequency at 0, while the other waveforms need a positive one. The next
    // check still refuses a negative frequency for noise.
    if (voice.waveform != Waveform::Noise && voice.frequency <= 0)
        fields.Check(false, fmt::format("{}frequency must be positive", path));
    CheckNonNegative(fields, path, "frequency", voice.frequency);
    CheckNonNegative(fields, path, "endFrequency", voice.endFrequency);
    CheckNonNegative(fields, path, "delay", voice.delay);
    CheckNonNegative(fields, path, "duration", voice.duration);
    CheckNonNegative(fields, path, "volume", voice.volume);
    CheckNonNegative(fields, path, "lowPass", voice.lowPass);
    CheckNonNegative(fields, path, "highPass", voice.highPass);
    const Envelope& envelope = voice.envelope;
    CheckNonNegative(fields, path, "envelope.attack", envelope.attack);
    CheckNonNegative(fields, path, "envelope.decay", envelope.decay);
    CheckNonNegative(fields, path, "envelope.release", envelope.release);
    if (envelope.sustain < 0 || envelope.sustain > 1)
        fields.Check(false, fmt::format("{}envelope.sustain must be within 0 and 1", path));
}

// Zero is refused and kMaxPeak itself is accepted.
void CheckPeak(Fields& fields, float volume) {
    if (volume <= 0 || volume > kMaxPeak)
        fields.Check(false, fmt::format("volume must be above 0 and at most {}", kMaxPeak));
}

void CheckSound(Fields& fields, const SoundRecipe& recipe) {
    fields.Check(!recipe.voices.empty(), "voices must list at least one voice");
    for (size_t i = 0; i < recipe.voices.size(); ++i)
        CheckVoice(fields, recipe.voices[i], fmt::format("voices[{}].", i));
    CheckNonNegative(fields, "", "duration", recipe.duration);
    CheckPeak(fields, recipe.volume);
    fields.Check(recipe.pitch > 0, "pitch must be positive");
    CheckNonNegative(fields, "", "lowPass", recipe.lowPass);
    CheckNonNegative(fields, "", "highPass", recipe.highPass);
}

// The steps "." and "-" are accepted in any pattern, and the rest is left to the given test. For
// the bass, "1 . 5 -" passes while "2" is reported as an unknown step. An empty pattern passes.
void CheckPattern(Fields& fields, std::string_view name, const std::string& pattern,
                  bool (*valid)(const std::string&)) {
    for (const std::string& token : Tokens(pattern)) {
        if (token != "." && token != "-" && !valid(token))
            fields.Check(false, fmt::format("{}: unknown step '{}'", name, token));
    }
}

bool IsBassStep(const std::string& token) {
    return token == "1" || token == "3" || token == "5" || token == "7" || token == "8";
}

// Drum patterns are read character by character, not as tokens, so "x..x" passes but "x. x" fails
// because of its space. An empty pattern passes.
void CheckDrums(Fields& fields, std::string_view name, const std::string& pattern) {
    if (pattern.find_first_not_of("x.") != std::string::npos)
        fields.Check(false, fmt::format("{}: use 'x' for a hit and '.' for a rest", name));
}

// At least one chord is required, whereas the melody, bass and drum patterns may all be empty.
void CheckMusic(Fields& fields, const MusicRecipe& recipe) {
    fields.Check(!recipe.chords.empty(), "chords must list at least one bar");
    for (size_t i = 0; i < recipe.chords.size(); ++i) {
        if (!IsChord(recipe.chords[i]))
            fields.Check(false, fmt::format("chords[{}]: unknown chord '{}'", i, recipe.chords[i]));
    }
    fields.Check(recipe.tempo > 0, "tempo must be positive");
    fields.Check(recipe.beatsPerBar > 0, "beatsPerBar must be positive");
    fields.Check(recipe.stepsPerBeat > 0, "stepsPerBeat must be positive");
    CheckPattern(fields, "melody", recipe.melody, IsNote);
    CheckPattern(fields, "bass", recipe.bass, IsBassStep);
    CheckDrums(fields, "kick", recipe.kick);
    CheckDrums(fields, "snare", recipe.snare);
    CheckDrums(fields, "hat", recipe.hat);
    CheckNonNegative(fields, "", "padVolume", recipe.padVolume);
    CheckNonNegative(fields, "", "leadVolume", recipe.leadVolume);
    CheckNonNegative(fields, "", "bassVolume", recipe.bassVolume);
    CheckNonNegative(fields, "", "drumVolume", recipe.drumVolume);
    CheckPeak(fields, recipe.volume);
}

}  // namespace

// Sound clips ----------------------------------------------------------------------------------------------------

void SoundClipAsset::Describe(Fields& fields) {
    // The recipe's fields sit at the same level as the asset's own, not in a nested object. The
    // checks follow all the field calls so that they judge the values just read.
    recipe.Describe(fields);
    fields.Optional("variations", variations);
    fields.Optional("pitchSpread", pitchSpread);
    CheckSound(fields, recipe);
    // OnLoaded synthesises and keeps every variation, so this limit also bounds load time and
    // memory.
    if (variations < 1 || variations > kMaxVariations)
        fields.Check(false, fmt::format("variations must be within 1 and {}", kMaxVariations));
    if (pitchSpread < 0 || pitchSpread > kMaxPitchSpread)
        fields.Check(false, fmt::format("pitchSpread must be within 0 and {}", kMaxPitchSpread));
}

void SoundClipAsset::OnLoaded() {
    recipe.name = Path();
    // Starting from an empty list keeps a second load from adding to the takes of the first.
    _takes.clear();
    Synthesise(*this, [&] {
        for (int32_t i = 0; i < variations; ++i) {
            // Each take works on a copy, so the recipe keeps its own pitch and seed as the base
            // for the next take.
            SoundRecipe take = recipe;
            // Evenly from the lowest to the highest pitch; each take also draws its own noise.
            const float place =
                variations > 1 ? 2.0f * static_cast<float>(i) / static_cast<float>(variations - 1) - 1 : 0.0f;
            // With 3 variations and a pitchSpread of 0.1, place is -1, 0 and 1, so the pitch is
            // multiplied by 0.9, 1 and 1.1. A single variation has place 0 and keeps the recipe's
            // pitch whatever the spread.
            take.pitch = recipe.pitch * (1 + pitchSpread * place);
            take.seed = recipe.seed + i;
            _takes.push_back(AudioClip::FromRecipe(take));
        }
    });
}

// Returns null while there are no takes. The last pick is remembered in the asset, not per caller,
// so sources sharing the asset also avoid each other's latest take.
std::shared_ptr<const AudioClip> SoundClipAsset::Pick() const {
    const int count = static_cast<int>(_takes.size());
    if (count == 0)
        return nullptr;
    if (count == 1)
        return _takes.front();
    int pick = 0;
    if (_last < 0) {
        pick = Random::Range(0, count);
    } else {
        // Draws from one fewer number and steps over the last pick, which leaves the other takes
        // equally likely without redrawing. With 4 takes and _last at 1, the draws 0, 1 and 2
        // become takes 0, 2 and 3.
        pick = Random::Range(0, count - 1);
        if (pick >= _last)
            ++pick;
    }
    _last = pick;
    return _takes[static_cast<size_t>(pick)];
}

// Music clips ----------------------------------------------------------------------------------------------------

void MusicClipAsset::Describe(Fields& fields) {
    // As with sound clips, the recipe's fields are the asset's top-level fields, and they are
    // checked once read.
    recipe.Describe(fields);
    CheckMusic(fields, recipe);
}

void MusicClipAsset::OnLoaded() {
    recipe.name = Path();
    _takes.clear();
    // Music has a single take, which is why Pick needs no random choice and returns the same clip
    // each time.
    Synthesise(*this, [&] { _takes.push_back(AudioClip::FromRecipe(recipe)); });
}

std::shared_ptr<const AudioClip> MusicClipAsset::Pick() const {
    return _takes.empty() ? nullptr : _takes.front();
}

}  // namespace engine
