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
    const bool patterned = static_cast<bool>(skinConfig.Texture());
    textureMask.SetActive(patterned);
    colorImage.Owner().SetActive(!patterned);
}

void HandSkinPicture::SetTextureAngle(float angle) const {
    engine::SceneObject& texture = textureImage.Owner();
    const engine::Vec3 euler = texture.LocalEulerAngles();
    texture.SetLocalEulerAngles({euler.x, euler.y, angle});
}

void HandSkinPicture::SetColor(const engine::Color& color) const {
    SetImageRGB(colorImage, color);
    SetImageRGB(textureImage, color);
}

void SetImageRGB(engine::Image& image, const engine::Color& color) {
    image.SetColor(engine::Color(color.r, color.g, color.b, image.GetColor().a));
}

void SetImageAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

void HandSkinPictureFields::Describe(engine::Fields& fields) {
    fields.Required("powerImage", powerImage);
    fields.Required("colorImage", colorImage);
    fields.Required("textureMask", textureMask);
    fields.Required("textureImage", textureImage);
}

HandSkinPicture HandSkinPictureFields::Picture() const {
    return {*powerImage, *colorImage, *textureMask, *textureImage};
}

void SkinLootView::Describe(engine::Fields& fields) {
    _picture.Describe(fields);
}

void SkinLootView::SetSkin(const foundation::HandSkinConfig& skinConfig) {
    _picture.Picture().Draw(skinConfig);
}

void SkinLootView::SetTextureAngle(float angle) {
    _picture.Picture().SetTextureAngle(angle);
}

void SkinLootView::SetColor(const engine::Color& color) {
    _picture.Picture().SetColor(color);
}

}  // namespace metagame
