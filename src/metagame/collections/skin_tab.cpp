/*
 * A press on a tab's header runs Toggle(true), which marks the header open, sets the shared shop
 * up with the tab's list, lets a subclass react and then publishes Activated. Closing the other
 * tabs is left to whoever calls Toggle(false) on them.
 */
#include "metagame/collections/skin_tab.h"

#include "engine/scene/scene_object.h"
#include "foundation/profile/hands_manager.h"

namespace metagame {

// SkinTabButton

void SkinTabButton::Describe(engine::Fields& fields) {
    fields.Required("enabledState", _enabledState);
    fields.Required("disabledState", _disabledState);
    fields.Optional("lockGO", _lockGO);
    fields.Required("button", _button);
}

void SkinTabButton::ToggleState(bool state) {
    _enabledState->SetActive(state);
    _disabledState->SetActive(!state);
}

void SkinTabButton::ToggleLock(bool state) {
    if (engine::SceneObject* lock = _lockGO.TryGet())
        lock->SetActive(state);
}

// SkinTab

void SkinTab::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("shop", _shop);
    fields.Required("skinList", _skinList);
}

void SkinTab::OnCreate() {
    _button->OnClick().AddListener(this, [this] { Toggle(true); });
}

void SkinTab::Toggle(bool state) {
    ToggleButtonState(state);
    // Closing changes only the header; the shop keeps its list until another tab sets it up.
    if (!state)
        return;
    _shop->Setup(_skinList);
    OnSwitchedOn();
    // Published last, so listeners find the shop already showing this tab's list.
    Activated.Publish(this);
}

void SkinTab::ToggleButtonState(bool state) {
    _button->SetInteractable(!state);
    _button->ToggleState(state);
}

// HandSkinTab

void HandSkinTab::Describe(engine::Fields& fields) {
    SkinTab::Describe(fields);
    // The window's 3D preview, which shows the open tab's hand in the skin it wears.
    fields.Optional("preview", _preview);
}

bool HandSkinTab::HandIsUnlocked() const {
    return foundation::HandsManager::IsUnlockedHand(_skinList->EntityId());
}

void HandSkinTab::ToggleButtonState(bool state) {
    // A closed tab is still not pressable while its hand is locked.
    _button->SetInteractable(!state && HandIsUnlocked());
    _button->ToggleState(state);
}

void HandSkinTab::OnEnable() {
    const bool unlocked = HandIsUnlocked();
    _button->SetInteractable(unlocked);
    // ToggleButtonState leaves the lock alone, so it is brought up to date here, whenever the tab
    // is enabled.
    _button->ToggleLock(!unlocked);
}

void HandSkinTab::OnSwitchedOn() {
    if (gameplay::PreviewHandChooser* preview = _preview.TryGet())
        preview->Choose(_skinList->EntityId());
}

}  // namespace metagame
