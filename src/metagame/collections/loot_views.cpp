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

void SkinLootView::Describe(engine::Fields& fields) {
    fields.Required("powerImage", _powerImage);
    fields.Required("colorImage", _colorImage);
    fields.Required("textureMask", _textureMask);
    fields.Required("textureImage", _textureImage);
}

void SkinLootView::SetSkin(const foundation::HandSkinConfig& skinConfig) {
    ShowPicture(*_powerImage, skinConfig.PowerIcon());
    ShowPicture(*_textureImage, skinConfig.Texture());
    SetTextureAngle(skinConfig.TextureAngle());
    SetColor(skinConfig.Color());
    const bool patterned = static_cast<bool>(skinConfig.Texture());
    _textureMask->SetActive(patterned);
    _colorImage->Owner().SetActive(!patterned);
}

void SkinLootView::SetTextureAngle(float angle) {
    engine::SceneObject& texture = _textureImage->Owner();
    const engine::Vec3 euler = texture.LocalEulerAngles();
    texture.SetLocalEulerAngles({euler.x, euler.y, angle});
}

void SkinLootView::SetColor(const engine::Color& color) {
    _colorImage->SetColor(color);
    _textureImage->SetColor(color);
}

}  // namespace metagame
