// Turns sound and music recipes into mono samples at the engine's sample rate.
#pragma once

#include "engine/audio/sound_recipe.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Samples of an effect: peak at the recipe's volume, starting and ending at silence. Throws on an empty recipe.
std::vector<float> SynthesiseSound(const SoundRecipe& recipe);
/// Samples of a music loop whose last sample leads into its first. Throws on an unknown note or chord.
std::vector<float> SynthesiseMusic(const MusicRecipe& recipe);

/// Adds one voice, starting at sample `start`, into `mix`; with `wrap` the part past the end continues at the start.
void RenderVoice(const SoundVoice& voice, float pitch, uint32_t seed, int start, bool wrap, std::span<float> mix);
/// Scales `samples` so that the loudest one reaches `peak` (at most 0.95); silence stays silence.
void Normalise(std::span<float> samples, float peak);
/// The notes of a chord name ("Am", "F#m7", "Gsus4") as frequencies in octave 3, root first; throws
/// std::invalid_argument for a name it does not know.
std::vector<float> ChordTones(const std::string& chord);
/// Frequency in Hz of a note name such as "A4" (440 Hz) or "C#3"; throws std::invalid_argument otherwise.
float NoteFrequency(std::string_view note);

}  // namespace engine
