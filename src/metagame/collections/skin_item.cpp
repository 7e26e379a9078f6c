/*
 * Draws one selectable skin tile, with a hand-skin variant that adds a composed picture and
 * fading. The owner gives the tile its config and state; the tile works out its look from them and
 * publishes Clicked with itself as the argument. It doesn't change its own state on a click, so
 * selection is left to whoever listens. Config and state are set separately, and neither call
 * refreshes what the other draws.
 */
#include "metagame/collections/skin_item.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "metagame/collections/loot_views.h"

namespace metagame {

// SkinItem

void SkinItem::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("bgImage", _bgImage);
    fields.Optional("selectedBgSprite", _selectedBgSprite);
    fields.Optional("availableBgSprite", _availableBgSprite);
    fields.Optional("lockedBgSprite", _lockedBgSprite);
    fields.Required("lockedState", _lockedState);
    fields.Optional("unlockAnimScale", _unlockAnimScale);
    fields.Optional("unlockAnimDuration", _unlockAnimDuration);
    // The duration is halved for the two tweens of the unlock animation, so it has to be above 0.
    fields.Check(_unlockAnimDuration > 0, "unlockAnimDuration must be positive");
}

void SkinItem::OnCreate() {
    _button->OnClick().AddListener(this, [this] { OnButtonClicked(); });
}

void SkinItem::SetState(UIItemState state) {
    // Stored first because SetBgSprite reads the member, not the argument.
    _state = state;
    SetBgSprite();
    _lockedState->SetActive(state == UIItemState::Locked);
    // Only an available tile takes clicks; a selected one is as inert as a locked one.
    _button->SetInteractable(state == UIItemState::Available);
}

void SkinItem::SetConfig(const engine::Ref<foundation::SkinConfig>& config) {
    _skinConfig = config;
}

void SkinItem::SetBgSprite() {
    switch (_state) {
        case UIItemState::Selected:
            _bgImage->SetSprite(_selectedBgSprite);
            break;
        case UIItemState::Locked:
            _bgImage->SetSprite(_lockedBgSprite);
            break;
        // Any state other than selected or locked gets the available background.
        default:
            _bgImage->SetSprite(_availableBgSprite);
            break;
    }
}

void SkinItem::PlayUnlockAnimation() {
    engine::SceneObject& target = Owner();
    // Ends a running animation and resets the scale, so a replay starts from full size rather than
    // from wherever the last one stopped.
    engine::Tweens::Kill(&target);
    target.SetLocalScale(engine::Vec3(1));
    // Half the time goes to reaching the unlock scale and half to returning to 1: 0.4 seconds
    // gives 0.2 each way.
    const float half = _unlockAnimDuration / 2;
    engine::Tweens::CreateSequence(&target)
        .Append(engine::Tweens::Scale(target, _unlockAnimScale, half))
        .Append(engine::Tweens::Scale(target, 1.0f, half));
}

void SkinItem::OnButtonClicked() {
    Clicked.Publish(this);
}

std::string SkinItem::SkinId() const {
    const foundation::SkinConfig* config = _skinConfig.TryGet();
    // A tile without a config answers with an empty id.
    return config ? config->Id() : std::string();
}

// HandSkinItem

void HandSkinItem::Describe(engine::Fields& fields) {
    // The base fields must be declared here too, since this override replaces the base version.
    SkinItem::Describe(fields);
    fields.Required("powerImage", _powerImage);
    fields.Required("colorImage", _colorImage);
    fields.Required("textureMask", _textureMask);
    fields.Required("textureImage", _textureImage);
    fields.Optional("fadeImages", _fadeImages);
    fields.Optional("lockedAlpha", _lockedAlpha);
}

void HandSkinItem::SetState(UIItemState state) {
    SkinItem::SetState(state);
    // Images return to full alpha in any state but locked, so unlocking undoes the fade.
    const float alpha = state == UIItemState::Locked ? _lockedAlpha : 1.0f;
    for (const engine::Ref<engine::Image>& image : _fadeImages) {
        if (engine::Image* faded = image.TryGet())
            SetImageAlpha(*faded, alpha);
    }
}

void HandSkinItem::SetConfig(const engine::Ref<foundation::SkinConfig>& config) {
    SkinItem::SetConfig(config);
    // A config of another kind is still stored by the base, but the picture stays as it was.
    if (const foundation::HandSkinConfig* handSkin = engine::RefCast<foundation::HandSkinConfig>(config).TryGet())
        Setup(*handSkin);
}

void HandSkinItem::Setup(const foundation::HandSkinConfig& config) {
    // The picture helper is built over the tile's four images for this one call, and the tile
    // keeps no copy of it.
    HandSkinPicture{*_powerImage, *_colorImage, *_textureMask, *_textureImage}.Draw(config);
}

void HandSkinItem::SetTextureAngle(float angle) {
    HandSkinPicture{*_powerImage, *_colorImage, *_textureMask, *_textureImage}.SetTextureAngle(angle);
}

void HandSkinItem::SetColor(const engine::Color& color) {
    HandSkinPicture{*_powerImage, *_colorImage, *_textureMask, *_textureImage}.SetColor(color);
}

void HandSkinItem::SetImageRGB(engine::Image& image, const engine::Color& color) {
    // The namespace qualifier is needed: a plain SetImageRGB would find this member and call
    // itself without end.
    metagame::SetImageRGB(image, color);
}

void HandSkinItem::SetImageAlpha(engine::Image& image, float alpha) {
    // Qualified for the same reason as the colour version above.
    metagame::SetImageAlpha(image, alpha);
}

}  // namespace metagame
