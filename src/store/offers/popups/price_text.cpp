/*
 * Turns a catalogue product into price text, preferring the store's localized string and falling
 * back to dollars.
 */
#include "store/offers/popups/price_text.h"

#include <exception>

#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

std::string BareDollarPrice(const ProductConfig& product) {
    return product.PriceInUSD().ToString();
}

std::string DollarPriceText(const ProductConfig& product) {
    return "$" + BareDollarPrice(product);
}

std::string StorePriceText(const ProductConfig& product) {
    engine::Ref<IAPService> store = IAPService::Instance();
    // Tested before the lookup: with no service, or one not yet initialised, a catalogue price of
    // 4.99 is returned as "$4.99".
    if (!store || !IAPService::IsInitialized())
        return DollarPriceText(product);
    try {
        return store->GetLocalizedPriceString(product.Id());
    } catch (const std::exception&) {
        // A product the store does not know keeps the catalogue's price.
        return DollarPriceText(product);
    }
}

}  // namespace store
