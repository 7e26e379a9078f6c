// The price a popup shows: the catalogue's US-dollar price until the store knows its own, and again whenever the
// store cannot say.
#pragma once

#include <string>

namespace store {

class ProductConfig;

/// The catalogue's price without a currency sign ("4.99").
std::string BareDollarPrice(const ProductConfig& product);
/// The catalogue's price in dollars ("$4.99").
std::string DollarPriceText(const ProductConfig& product);
/// The store's price text of the product once the store is initialised and knows it; the dollar text otherwise.
std::string StorePriceText(const ProductConfig& product);

}  // namespace store
