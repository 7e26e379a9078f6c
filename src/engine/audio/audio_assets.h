// Sound and music assets: recipes in content/sounds/*.json, synthesised once when they load.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/fields.h"

#include <memory>
#include <vector>

namespace engine {

/// A loaded sound an AudioSource can play; each Pick may give a slightly different take of it.
class AudioClipAsset : public Asset {
public:
    /// The clip to play now: one of the asset's takes, never the same one twice in a row when there are several.
    virtual std::shared_ptr<const AudioClip> Pick() const = 0;
    /// Every take the asset made, in order.
    const std::vector<std::shared_ptr<const AudioClip>>& Takes() const { return _takes; }

protected:
    std::vector<std::shared_ptr<const AudioClip>> _takes;
};

/// A short effect from a SoundRecipe, made in `variations` takes whose pitch spreads evenly over
/// 1 ± `pitchSpread`, so that a sound heard often does not sound mechanical.
class SoundClipAsset final : public AudioClipAsset {
public:
    SoundRecipe recipe;
    int32_t variations = 1;
    float pitchSpread = 0;  ///< fraction of the pitch, at most kMaxPitchSpread

    static constexpr int32_t kMaxVariations = 8;
    static constexpr float kMaxPitchSpread = 0.25f;

    void Describe(Fields& fields) override;
    void OnLoaded() override;
    std::shared_ptr<const AudioClip> Pick() const override;

private:
    mutable int _last = -1;
};

/// A seamless music loop from a MusicRecipe.
class MusicClipAsset final : public AudioClipAsset {
public:
    MusicRecipe recipe;

    void Describe(Fields& fields) override;
    void OnLoaded() override;
    std::shared_ptr<const AudioClip> Pick() const override;
};

}  // namespace engine
