// The skin catalogue: skins as content, one list per hand with its default skin and random-unlock prices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_assets.h"

namespace foundation {

/// A skin, identified by its id.
class SkinConfig : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

/// A hand's skin: its power icon, material, tint and patterned texture.
class HandSkinConfig final : public SkinConfig {
public:
    void Describe(engine::Fields& fields) override;

    const engine::Ref<engine::TextureAsset>& PowerIcon() const { return _powerIcon; }
    const engine::Ref<engine::MaterialAsset>& Material() const { return _material; }
    const engine::Color& Color() const { return _color; }
    /// The pattern; empty for none.
    const engine::Ref<engine::TextureAsset>& Texture() const { return _texture; }
    /// Turn of the pattern, in degrees.
    float TextureAngle() const { return _textureAngle; }

private:
    engine::Ref<engine::TextureAsset> _powerIcon;
    engine::Ref<engine::MaterialAsset> _material;
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::TextureAsset> _texture;
    float _textureAngle = 0;
};

/// The skins of one hand.
class SkinConfigList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// The id of the hand the list belongs to.
    const std::string& EntityId() const { return _entityId; }
    const engine::Ref<SkinConfig>& DefaultSkin() const { return _defaultSkinConfig; }
    const std::vector<engine::Ref<SkinConfig>>& AllSkins() const { return _skinConfigs; }
    /// Coins for the first random skin of this hand.
    int32_t StartRandomUnlockPrice() const { return _startRandomUnlockPrice; }
    /// After each random purchase the price is multiplied by this and rounded half to even.
    float RandomUnlockPriceIncreaseMultiplier() const { return _randomUnlockPriceIncreaseMultiplier; }
    /// The first skin with that id, else the default skin.
    engine::Ref<SkinConfig> GetById(std::string_view id) const;
    bool Contains(std::string_view id) const;

private:
    static constexpr int32_t kDefaultStartPrice = 50;

    std::string _entityId;
    engine::Ref<SkinConfig> _defaultSkinConfig;
    std::vector<engine::Ref<SkinConfig>> _skinConfigs;
    int32_t _startRandomUnlockPrice = kDefaultStartPrice;
    float _randomUnlockPriceIncreaseMultiplier = 1.0f;
};

}  // namespace foundation
