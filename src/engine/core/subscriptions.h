// A group of subscriptions ended together, as a component that listens to many subjects at once keeps them.
#pragma once

#include <vector>

#include "engine/core/signal.h"

namespace engine {

/// Disposes every subscription of the group and empties it, so that it can be filled again.
inline void DisposeAll(std::vector<Subscription>& subscriptions) {
    for (Subscription& subscription : subscriptions)
        subscription.Dispose();
    subscriptions.clear();
}

}  // namespace engine
