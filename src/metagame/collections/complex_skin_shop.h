// The skin shop window: one tab per hand power over the shared skin list, opened from the lobby's skin shop button
// and always starting on the first tab.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "metagame/collections/skin_tab.h"

namespace metagame {

/// Opens and closes the window and keeps one tab current.
class ComplexSkinShop final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void ActivateFirstTab();
    void OnTabActivated(SkinTab& tab);

    SkinTab* CurrentTab() const { return _currentTab.TryGet(); }
    bool IsOpen() const { return _root->IsActiveSelf(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _openBtn;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::RectTransform> _tabButtonsScrollContent;
    std::vector<engine::Ref<SkinTab>> _tabs;
    engine::Ref<SkinTab> _currentTab;
};

}  // namespace metagame
