/*
 * Opens and closes the shop screen on hub toggles and chooses between its two starter pack panels.
 * The shown flag makes a repeated toggle do nothing, so the SDK's open and close calls stay paired
 * and a view is tracked once per opening. The panels are chosen anew on each opening and after
 * each purchase or restore, even while the shop is hidden.
 */
#include "store/shop/offers_shop.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "publisher_kit/parvel_sdk.h"
#include "store/offers/no_ads_service.h"
#include "store/packs/starter_pack_offer_service.h"

namespace store {

using foundation::Hub;

void OffersShop::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("starterPackNoAdsPanel", _starterPackNoAdsPanel);
    fields.Required("starterPackZuvadarPanel", _starterPackZuvadarPanel);
    fields.Optional("restoreBtn", _restoreBtn);
}

void OffersShop::OnStart() {
    // A second run would subscribe again, and each toggle, purchase and restore would then be
    // handled twice.
    if (_started)
        return;
    _started = true;
    _starterPackOfferService = StarterPackOfferService::Instance();
    _noAdsService = NoAdsService::Instance();
    // Hidden directly, since Hide returns at once while _isShown is false.
    _root->SetActive(false);
    if (engine::Button* restore = _restoreBtn.TryGet()) {
        restore->OnClick().AddListener(this, [] { Hub::RestorePurchases.Publish(); });
        // Every start restores what was bought; the button stays out of sight.
        restore->Owner().SetActive(false);
    }
    Hub::ToggleOffersShop.Subscribe(this, [this](bool show) { show ? Show() : Hide(); });
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string&) { RefreshStarterPackPanels(); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string&) { RefreshStarterPackPanels(); });
}

void OffersShop::Show() {
    if (_isShown)
        return;
    _isShown = true;
    _root->SetActive(true);
    RefreshStarterPackPanels();
    publisher_kit::ParvelSDK::OpenInGameStore();
    Hub::TrackIAPShopView.Publish();
}

void OffersShop::Hide() {
    if (!_isShown)
        return;
    _isShown = false;
    _root->SetActive(false);
    publisher_kit::ParvelSDK::CloseInGameStore();
}

void OffersShop::RefreshStarterPackPanels() {
    const StarterPackOfferService* packs = _starterPackOfferService.TryGet();
    const NoAdsService* noAds = _noAdsService.TryGet();
    // A missing service counts as "no": without the pack service nothing is owned, without the
    // no-ads service advertisements are still shown.
    const bool anyOwned = packs && packs->HasAnyStarterPack();
    const bool hasNoAds = noAds && noAds->HasNoAds();
    // At most one panel is active. With nothing owned and no-ads held, only the Zuvadar pack
    // shows; once any pack is owned, both conditions fail.
    _starterPackNoAdsPanel->SetActive(!anyOwned && !hasNoAds);
    _starterPackZuvadarPanel->SetActive(!anyOwned && hasNoAds);
}

}  // namespace store
