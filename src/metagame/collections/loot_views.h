// The small views that show a piece of loot on the reward popups and the chest screens, and the drawing of a hand's
// skin that they share with the skin shop's list.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/data/skin_config.h"

namespace metagame {

/// Shows coins or a hand on a chest or a loot tile: a title (an amount, a name) and a picture, each optional.
class CommonLootView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Nothing without a title.
    void SetTitle(const std::string& text);
    /// Nothing without a picture; an empty icon hides the picture rather than keep the last one.
    void SetIcon(const engine::Ref<engine::TextureAsset>& icon);

private:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Image> _icon;
};

/// The images that draw a hand's skin: the power icon over the plain colour, or over the pattern inside its mask.
struct HandSkinPicture {
    engine::Image& powerImage;
    engine::Image& colorImage;
    engine::SceneObject& textureMask;
    engine::Image& textureImage;

    /// A skin with a pattern shows the pattern, turned by its angle and tinted by its colour, in place of the plain
    /// colour.
    void Draw(const foundation::HandSkinConfig& skinConfig) const;
    /// Turns the pattern about the view's axis, in degrees.
    void SetTextureAngle(float angle) const;
    /// Tints both the plain colour and the pattern, each keeping its own transparency.
    void SetColor(const engine::Color& color) const;
};

/// Sets the red, green and blue of an image and keeps its alpha, so that a faded image stays faded under a new tint.
void SetImageRGB(engine::Image& image, const engine::Color& color);
/// Sets the alpha of an image and keeps its colour.
void SetImageAlpha(engine::Image& image, float alpha);

/// Shows a hand's skin: its colour, or its pattern inside a mask, under the power icon of the hand.
class SkinLootView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetSkin(const foundation::HandSkinConfig& skinConfig);
    void SetTextureAngle(float angle);
    void SetColor(const engine::Color& color);

private:
    HandSkinPicture Picture() const;

    engine::Ref<engine::Image> _powerImage;
    engine::Ref<engine::Image> _colorImage;
    engine::Ref<engine::SceneObject> _textureMask;
    engine::Ref<engine::Image> _textureImage;
};

}  // namespace metagame
