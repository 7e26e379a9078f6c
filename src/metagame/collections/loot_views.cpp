/*
 * Puts loot into the images and texts the scene supplies: a title and icon for coins or a hand, or
 * the layered images of a hand's skin. SkinLootView keeps no record of the skin; for each call it
 * bundles its images into a HandSkinPicture and lets that do the drawing. Pictures go through
 * ShowPicture, which switches an image's object on or off, and tints go through SetImageRGB.
 */
#include "metagame/collections/loot_views.h"

#include "engine/content/fields.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_object.h"

namespace metagame {

namespace {

/// A picture the skin does not give leaves its place empty, so that no earlier skin's picture shows through.
void ShowPicture(engine::Image& image, const engine::Ref<engine::TextureAsset>& picture) {
    const engine::TextureAsset* texture = picture.TryGet();
    image.Owner().SetActive(texture != nullptr);
    if (texture)
        image.SetSprite(texture->Sprite());
}

}  // namespace

void CommonLootView::Describe(engine::Fields& fields) {
    fields.Optional("title", _title);
    fields.Optional("icon", _icon);
}

void CommonLootView::SetTitle(const std::string& text) {
    if (engine::Text* title = _title.TryGet())
        title->SetText(text);
}

void CommonLootView::SetIcon(const engine::Ref<engine::TextureAsset>& icon) {
    if (engine::Image* image = _icon.TryGet())
        ShowPicture(*image, icon);
}

void HandSkinPicture::Draw(const foundation::HandSkinConfig& skinConfig) const {
    ShowPicture(powerImage, skinConfig.PowerIcon());
    ShowPicture(textureImage, skinConfig.Texture());
    SetTextureAngle(skinConfig.TextureAngle());
    SetColor(skinConfig.Color());
    // The mask and the plain colour exclude each other. The tint above has gone to both, so
    // whichever one shows carries this skin's colour.
    const bool patterned = static_cast<bool>(skinConfig.Texture());
    textureMask.SetActive(patterned);
    colorImage.Owner().SetActive(!patterned);
}

void HandSkinPicture::SetTextureAngle(float angle) const {
    engine::SceneObject& texture = textureImage.Owner();
    // Only z is replaced, so the angle is absolute: 30 and then 45 leaves the pattern at 45, not
    // 75.
    const engine::Vec3 euler = texture.LocalEulerAngles();
    texture.SetLocalEulerAngles({euler.x, euler.y, angle});
}

void HandSkinPicture::SetColor(const engine::Color& color) const {
    SetImageRGB(colorImage, color);
    SetImageRGB(textureImage, color);
}

void SetImageRGB(engine::Image& image, const engine::Color& color) {
    // The alpha of the given colour is dropped: (1, 0, 0, 1) on an image at alpha 0.4 gives (1, 0,
    // 0, 0.4).
    image.SetColor(engine::Color(color.r, color.g, color.b, image.GetColor().a));
}

void SetImageAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

void SkinLootView::Describe(engine::Fields& fields) {
    fields.Required("powerImage", _powerImage);
    fields.Required("colorImage", _colorImage);
    fields.Required("textureMask", _textureMask);
    fields.Required("textureImage", _textureImage);
}

HandSkinPicture SkinLootView::Picture() const {
    // Dereferences all four fields, so they must be filled before any skin call. The result holds
    // references, not copies, and is meant for use at once.
    return {*_powerImage, *_colorImage, *_textureMask, *_textureImage};
}

void SkinLootView::SetSkin(const foundation::HandSkinConfig& skinConfig) {
    Picture().Draw(skinConfig);
}

void SkinLootView::SetTextureAngle(float angle) {
    Picture().SetTextureAngle(angle);
}

void SkinLootView::SetColor(const engine::Color& color) {
    Picture().SetColor(color);
}

}  // namespace metagame
