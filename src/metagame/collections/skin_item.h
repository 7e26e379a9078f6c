// One skin in the skin shop's list: its background and lock per state, a press that chooses it, and the pulse it
// plays when it has just been unlocked; the hand skin item draws the skin's picture.
#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/data/skin_config.h"
#include "metagame/collections/ui_item_state.h"

namespace metagame {

/// A skin of the list: selected, owned (a press chooses it) or locked.
class SkinItem : public engine::Component {
public:
    static constexpr float kDefaultUnlockAnimScale = 1.2f;
    static constexpr float kDefaultUnlockAnimDuration = 0.8f;  // seconds, up and back

    void Describe(engine::Fields& fields) override;

    /// The look of the state: background, lock, and a button that only an owned, unchosen skin offers.
    virtual void SetState(UIItemState state);
    virtual void SetConfig(const engine::Ref<foundation::SkinConfig>& config);
    void SetBgSprite();
    /// Grows to the peak scale in half the pulse's time and back in the other half.
    void PlayUnlockAnimation();
    void OnButtonClicked();

    std::string SkinId() const;
    UIItemState State() const { return _state; }
    const engine::Ref<foundation::SkinConfig>& Config() const { return _skinConfig; }

    /// Fires with the item when it is pressed.
    engine::Subject<SkinItem*> Clicked;

protected:
    void OnCreate() override;

    engine::Ref<foundation::SkinConfig> _skinConfig;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _bgImage;
    std::string _selectedBgSprite;
    std::string _availableBgSprite;
    std::string _lockedBgSprite;
    engine::Ref<engine::SceneObject> _lockedState;
    float _unlockAnimScale = kDefaultUnlockAnimScale;
    float _unlockAnimDuration = kDefaultUnlockAnimDuration;
    UIItemState _state = UIItemState::Locked;
};

/// A hand's skin: its power icon over its colour or pattern, faded while locked.
class HandSkinItem final : public SkinItem {
public:
    static constexpr float kDefaultLockedAlpha = 0.4f;

    void Describe(engine::Fields& fields) override;

    void SetState(UIItemState state) override;
    void SetConfig(const engine::Ref<foundation::SkinConfig>& config) override;
    void Setup(const foundation::HandSkinConfig& config);
    void SetTextureAngle(float angle);
    void SetColor(const engine::Color& color);
    static void SetImageRGB(engine::Image& image, const engine::Color& color);
    static void SetImageAlpha(engine::Image& image, float alpha);

private:
    engine::Ref<engine::Image> _powerImage;
    engine::Ref<engine::Image> _colorImage;
    engine::Ref<engine::SceneObject> _textureMask;
    engine::Ref<engine::Image> _textureImage;
    std::vector<engine::Ref<engine::Image>> _fadeImages;
    float _lockedAlpha = kDefaultLockedAlpha;
};

}  // namespace metagame
