/*
 * Ties one side's tabs together. A tab that comes on publishes `Activated`, and the menu answers
 * by switching off the tab it held as current. The hub's signals about worn, unlocked, merged and
 * locked hands all lead to the same pass over the tabs' marks.
 */
#include "metagame/collections/hand_menu.h"

#include <string>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"

namespace metagame {

using foundation::Hub;

void HandMenu::Describe(engine::Fields& fields) {
    // "type" names the component in content, so the side goes by another key.
    fields.Required("side", _type);
    fields.Required("tabs", _tabs);
}

void HandMenu::OnCreate() {
    for (const engine::Ref<HandTab>& tab : _tabs) {
        tab->SetHandType(_type);
        tab->Initialize();
        tab->Activated.Subscribe(this, [this](HandTab* activated) { OnTabActivated(*activated); });
    }
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string&) { ReviseIndicatorsStates(); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string&) { ReviseIndicatorsStates(); });
    Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { ReviseIndicatorsStates(); });
    Hub::HandMerged.Subscribe(this, [this](const std::string&) { ReviseIndicatorsStates(); });
    Hub::MergedHandsLocked.Subscribe(this, [this] { ReviseIndicatorsStates(); });
    ReviseIndicatorsStates();
}

void HandMenu::OnEnable() {
    ActivateFirstTab();
    ReviseIndicatorsStates();
}

void HandMenu::ReviseIndicatorsStates() {
    for (const engine::Ref<HandTab>& tab : _tabs)
        tab->ReviseIndicatorsStates();
}

void HandMenu::ActivateFirstTab() {
    if (_tabs.empty())
        return;
    // Made current before the switch-on, so the `Activated` that `Toggle` publishes finds this tab
    // in place and `OnTabActivated` returns at once.
    _currentTab = _tabs.front();
    _tabs.front()->Toggle(true);
    for (size_t i = 1; i < _tabs.size(); ++i)
        _tabs[i]->Toggle(false);
}

void HandMenu::OnTabActivated(HandTab& tab) {
    if (_currentTab == &tab)
        return;
    // `Toggle(false)` publishes no `Activated`, so this does not lead back here. The reference is
    // empty until a first tab was on.
    if (HandTab* current = _currentTab.TryGet())
        current->Toggle(false);
    _currentTab = &tab;
}

}  // namespace metagame
