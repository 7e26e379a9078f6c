/*
 * Availability and purchase rest on one helper, which returns the pass only when it can be sold
 * and an empty ref otherwise, so both follow the same conditions. A purchase ends as a request
 * published on the hub, with the caller's callback inside it.
 */
#include "store/purchasing/journey_pass_purchase.h"

#include <memory>

#include "foundation/hub/hub.h"
#include "store/purchasing/iap_service.h"

namespace store {
namespace {

/// The pass the scene's store sells: set in its catalogue, listed among its instant offers and fetched.
engine::Ref<InstantOfferConfig> SoldPass() {
    engine::Ref<IAPService> service = IAPService::Instance();
    if (!service || !IAPService::IsInitialized() || !service->Config())
        return {};
    const IAPConfig& config = *service->Config();
    const engine::Ref<InstantOfferConfig>& pass = config.JourneyPassOffer();
    // The lookup by id must give back this very asset: if an earlier instant offer has the same
    // product id, that one is found and the pass counts as not for sale.
    if (!pass || !pass->Product() || config.GetInstantOffer(pass->Product()->Id()) != pass.TryGet())
        return {};
    try {
        // Called only to learn whether the product was fetched; the metadata itself is dropped.
        service->GetProductMetadata(pass->Product()->Id());
    } catch (const ProductNotFetched&) {
        return {};
    }
    return pass;
}

}  // namespace

bool JourneyPassPurchase::IsAvailable() const {
    return static_cast<bool>(SoldPass());
}

void JourneyPassPurchase::Purchase(std::function<void()> onCompleted) {
    // Looked up afresh, since an earlier IsAvailable answer may no longer hold. Without a pass
    // nothing is published and onCompleted is not called.
    engine::Ref<InstantOfferConfig> pass = SoldPass();
    if (!pass)
        return;
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = pass;
    request->OnPurchaseCompleted = std::move(onCompleted);
    foundation::Hub::PurchaseInstantOffer.Publish(request);
}

}  // namespace store
