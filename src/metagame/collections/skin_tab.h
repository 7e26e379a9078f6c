// The skin shop's tabs: a header in the scrolling row that opens the shared list on one skin list, and, for a hand's
// skins, a lock while the player does not have that hand yet.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "foundation/data/skin_config.h"
#include "gameplay/hands/hand_previews.h"
#include "metagame/collections/skin_shop.h"

namespace metagame {

/// A tab's header: its look while open or closed, and its lock.
class SkinTabButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() { return _button->OnClick(); }
    bool Interactable() const { return _button->Interactable(); }
    void SetInteractable(bool value) { _button->SetInteractable(value); }
    /// The open look when on, the closed look when off.
    void ToggleState(bool state);
    void ToggleLock(bool state);

private:
    engine::Ref<engine::SceneObject> _enabledState;
    engine::Ref<engine::SceneObject> _disabledState;
    engine::Ref<engine::SceneObject> _lockGO;
    engine::Ref<engine::Button> _button;
};

/// One tab: a press on its header sets the shared list up with the tab's skins.
class SkinTab : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    /// The header can be pressed only while the tab is closed, and looks open while it is open.
    virtual void ToggleButtonState(bool state);

    const engine::Ref<foundation::SkinConfigList>& SkinList() const { return _skinList; }
    SkinTabButton& Button() const { return *_button; }

    /// Fires with the tab when it is switched on.
    engine::Subject<SkinTab*> Activated;

protected:
    void OnCreate() override;
    virtual void OnSwitchedOn() {}

    engine::Ref<SkinTabButton> _button;
    engine::Ref<SkinShop> _shop;
    engine::Ref<foundation::SkinConfigList> _skinList;
};

/// The tab of one hand's skins, which opens only once the player has the hand and then shows that hand in the
/// window's preview.
class HandSkinTab final : public SkinTab {
public:
    void Describe(engine::Fields& fields) override;
    void ToggleButtonState(bool state) override;

protected:
    void OnEnable() override;
    void OnSwitchedOn() override;

private:
    bool HandIsUnlocked() const;

    engine::Ref<gameplay::PreviewHandChooser> _preview;
};

}  // namespace metagame
