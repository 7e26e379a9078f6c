/*
 * Runs a window by switching its root object on and off and telling the rest of the game through
 * Hub. Both buttons end in Toggle, and opening selects the first tab. After that the tabs report
 * their own activation, and OnTabActivated moves _currentTab along and clears the button of the
 * tab left behind.
 */
#include "metagame/collections/complex_skin_shop.h"

#include "engine/scene/scene_object.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"

namespace metagame {

using foundation::Hub;

void ComplexSkinShop::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    // The lobby's button lies outside the window, so the scene that holds both sets it.
    fields.Optional("openBtn", _openBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Optional("tabButtonsScrollContent", _tabButtonsScrollContent);
    fields.Required("tabs", _tabs);
    fields.Method("Toggle", this, &ComplexSkinShop::Toggle);
}

void ComplexSkinShop::OnCreate() {
    for (const engine::Ref<SkinTab>& tab : _tabs)
        tab->Activated.Subscribe(this, [this](SkinTab* const& activated) { OnTabActivated(*activated); });
    if (engine::Button* open = _openBtn.TryGet())
        open->OnClick().AddListener(this, [this] { Toggle(true); });
    _closeBtn->OnClick().AddListener(this, [this] { Toggle(false); });
    _root->SetActive(false);
}

void ComplexSkinShop::Toggle(bool state) {
    _root->SetActive(state);
    if (state) {
        Hub::SkinShopOpened.Publish();
        ActivateFirstTab();
        return;
    }
    Hub::SkinShopClosed.Publish();
    // Only closing can ask for an interstitial, and the remote config decides whether it does.
    if (foundation::CustomRemoteConfigValues::show_int_on_exit_skin_shop())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void ComplexSkinShop::ActivateFirstTab() {
    if (_tabs.empty())
        return;
    SkinTab& first = *_tabs.front();
    // Set before the tab is toggled, so an Activated raised during that call finds the tab already
    // current and OnTabActivated returns at once.
    _currentTab = &first;
    first.Toggle(true);
    for (size_t i = 1; i < _tabs.size(); ++i)
        _tabs[i]->ToggleButtonState(false);
    if (engine::RectTransform* row = _tabButtonsScrollContent.TryGet())
        row->SetAnchoredPosition(engine::Vec2(0));
}

void ComplexSkinShop::OnTabActivated(SkinTab& tab) {
    if (_currentTab.TryGet() == &tab)
        return;
    if (SkinTab* current = _currentTab.TryGet())
        current->ToggleButtonState(false);
    _currentTab = &tab;
}

}  // namespace metagame
