// The journey popup's buy button over the store service: the catalogue's journey pass, bought through the hub.
#pragma once

#include <functional>

#include "metagame/rewards/views/journey_pass_store.h"

namespace store {

/// Sells the journey pass once the store is initialised and has fetched the pass's product.
class JourneyPassPurchase final : public metagame::JourneyPassStore {
public:
    bool IsAvailable() const override;
    void Purchase(std::function<void()> onCompleted) override;
};

}  // namespace store
