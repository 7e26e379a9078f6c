// The small views that show a piece of loot on the reward popups and the chest screens.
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

/// Shows a hand's skin: its colour, or its pattern inside a mask, under the power icon of the hand.
class SkinLootView final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// A skin with a pattern shows the pattern, turned by its angle and tinted by its colour, in place of the plain
    /// colour.
    void SetSkin(const foundation::HandSkinConfig& skinConfig);
    /// Turns the pattern about the view's axis, in degrees.
    void SetTextureAngle(float angle);
    /// Tints both the plain colour and the pattern.
    void SetColor(const engine::Color& color);

private:
    engine::Ref<engine::Image> _powerImage;
    engine::Ref<engine::Image> _colorImage;
    engine::Ref<engine::SceneObject> _textureMask;
    engine::Ref<engine::Image> _textureImage;
};

}  // namespace metagame
