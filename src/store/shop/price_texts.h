// How the shop and the offer windows write a product's price: the catalogue's dollar price first, so that a label is
// never empty, then the store's own text once the store knows the product.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Writes prices as the catalogue and the store give them.
class PriceTexts {
public:
    /// "$4.99": the product's reference price in dollars.
    static std::string DollarText(const ProductConfig& product);
    /// The store's price text of the product, or the dollar text when the store cannot give one.
    static std::string LocalizedOrDollarText(const ProductConfig& product);
    /// Writes the store's text (or the dollar text) into the label now; nothing when either is missing.
    static void WriteLocalized(const engine::Ref<engine::Text>& text, const engine::Ref<ProductConfig>& product);
    /// Writes the dollar text now, and the store's text once the store is initialised (at once when it is).
    static void WriteDollarThenLocalized(const engine::Ref<engine::Text>& text,
                                         const engine::Ref<ProductConfig>& product);
    /// Only the store's text, once the store is initialised.
    static void WriteLocalizedWhenReady(const engine::Ref<engine::Text>& text,
                                        const engine::Ref<ProductConfig>& product);
};

}  // namespace store
