// The offers shop, the screen behind the tab bar's SHOP tab. It only shows and hides itself and picks which starter
// pack it offers; each panel and button in it sells by itself.
#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace store {

class NoAdsService;
class StarterPackOfferService;

/// Shows on `Hub::ToggleOffersShop`(true) and hides on false. Of the two starter packs it offers the one with
/// no-ads to a player who still sees advertisements, the one with Zuvadar to a player who does not, and neither
/// once either is owned.
class OffersShop final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    void RefreshStarterPackPanels();
    bool IsShown() const { return _isShown; }

protected:
    void OnStart() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::SceneObject> _starterPackNoAdsPanel;
    engine::Ref<engine::SceneObject> _starterPackZuvadarPanel;
    engine::Ref<engine::Button> _restoreBtn;
    engine::Ref<StarterPackOfferService> _starterPackOfferService;
    engine::Ref<NoAdsService> _noAdsService;
    bool _isShown = false;
    bool _started = false;
};

}  // namespace store
