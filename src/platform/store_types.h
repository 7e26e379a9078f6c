// Records the purchase service hands to the game.
#pragma once

#include <string>

namespace platform {

/// A confirmed purchase order, passed on to revenue tracking as it came.
struct Order {
    std::string ProductId;
    std::string TransactionId;
    double Price = 0;
    std::string CurrencyCode;
};

}  // namespace platform
