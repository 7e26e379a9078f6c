/*
 * Each Describe pairs a recipe's members with the field names used in content, passing members by
 * name to the Fields visitor. The strings are the content format, so renaming one breaks recipes
 * that use it, while the C++ member can be renamed freely.
 */
#include "engine/audio/sound_recipe.h"

namespace engine {

void Envelope::Describe(Fields& fields) {
    fields.Optional("attack", attack);
    fields.Optional("decay", decay);
    fields.Optional("sustain", sustain);
    fields.Optional("release", release);
}

void SoundVoice::Describe(Fields& fields) {
    fields.Optional("waveform", waveform);
    fields.Optional("frequency", frequency);
    fields.Optional("endFrequency", endFrequency);
    fields.Optional("delay", delay);
    fields.Optional("duration", duration);
    fields.Optional("volume", volume);
    fields.Optional("lowPass", lowPass);
    fields.Optional("highPass", highPass);
    fields.Optional("envelope", envelope);
}

void SoundRecipe::Describe(Fields& fields) {
    // An empty list is no use either: SynthesiseSound throws when there are no voices.
    fields.Required("voices", voices);
    // At 0 the length comes from the largest delay plus duration among the voices, so one of those
    // sums must then be positive.
    fields.Optional("duration", duration);
    fields.Optional("volume", volume);
    fields.Optional("pitch", pitch);
    fields.Optional("lowPass", lowPass);
    fields.Optional("highPass", highPass);
    fields.Optional("seed", seed);
}

void MusicRecipe::Describe(Fields& fields) {
    fields.Optional("tempo", tempo);
    fields.Optional("beatsPerBar", beatsPerBar);
    fields.Optional("stepsPerBeat", stepsPerBeat);
    fields.Required("chords", chords);
    fields.Optional("melody", melody);
    fields.Optional("bass", bass);
    fields.Optional("kick", kick);
    fields.Optional("snare", snare);
    fields.Optional("hat", hat);
    fields.Optional("lead", lead);
    fields.Optional("padVolume", padVolume);
    fields.Optional("leadVolume", leadVolume);
    fields.Optional("bassVolume", bassVolume);
    fields.Optional("drumVolume", drumVolume);
    fields.Optional("volume", volume);
    fields.Optional("seed", seed);
}

}  // namespace engine
