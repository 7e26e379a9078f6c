// One side's menu in the laboratory: its tabs of hands, exactly one of them on.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "metagame/collections/hand_tab.h"

namespace metagame {

/// Gives each of its tabs the menu's side, switches the first tab on whenever the menu shows, keeps exactly one tab
/// on, and keeps the marks of new hands up to date.
class HandMenu final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ReviseIndicatorsStates();
    /// Switches the first tab on and every other off.
    void ActivateFirstTab();
    /// Switches the current tab off when another one comes on.
    void OnTabActivated(HandTab& tab);

    HandType Type() const { return _type; }
    HandTab* CurrentTab() const { return _currentTab.TryGet(); }
    const std::vector<engine::Ref<HandTab>>& Tabs() const { return _tabs; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    HandType _type = HandType::Left;
    std::vector<engine::Ref<HandTab>> _tabs;
    engine::Ref<HandTab> _currentTab;
};

}  // namespace metagame
