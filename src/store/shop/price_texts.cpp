/*
 * Gives a product's price as text and writes it to a label: the store's localized price when there
 * is one, the catalogue's dollar price otherwise. The writers do nothing when the label or the
 * product is empty.
 */
#include "store/shop/price_texts.h"

#include <exception>

#include "store/purchasing/iap_service.h"

namespace store {

std::string PriceTexts::DollarText(const ProductConfig& product) {
    return "$" + product.PriceInUSD().ToString(2);
}

std::string PriceTexts::LocalizedOrDollarText(const ProductConfig& product) {
    engine::Ref<IAPService> service = IAPService::Instance();
    // Before the store is initialised it is not asked for a price at all.
    if (!service || !IAPService::IsInitialized())
        return DollarText(product);
    try {
        std::string text = service->GetLocalizedPriceString(product.Id());
        // An empty answer counts as no price, so the label is not left blank.
        return text.empty() ? DollarText(product) : text;
    } catch (const std::exception&) {
        // A product the store did not fetch keeps the catalogue's price.
        return DollarText(product);
    }
}

void PriceTexts::WriteLocalized(const engine::Ref<engine::Text>& text, const engine::Ref<ProductConfig>& product) {
    // Resolved at the time of the call, because this also runs from the delayed callback of
    // WriteLocalizedWhenReady.
    engine::Text* label = text.TryGet();
    const ProductConfig* config = product.TryGet();
    if (label && config)
        label->SetText(LocalizedOrDollarText(*config));
}

void PriceTexts::WriteDollarThenLocalized(const engine::Ref<engine::Text>& text,
                                          const engine::Ref<ProductConfig>& product) {
    engine::Text* label = text.TryGet();
    const ProductConfig* config = product.TryGet();
    if (!label || !config)
        return;
    // The dollar price goes first. If the store is ready and the callback runs at once, the
    // reverse order would overwrite the localized price.
    label->SetText(DollarText(*config));
    WriteLocalizedWhenReady(text, product);
}

void PriceTexts::WriteLocalizedWhenReady(const engine::Ref<engine::Text>& text,
                                         const engine::Ref<ProductConfig>& product) {
    // The store may come long after the label is gone: the references then test false.
    IAPService::InvokeOnInit([text, product] { WriteLocalized(text, product); });
}

}  // namespace store
