// How the journey popup buys the journey pass: a narrow seam the store fills once it sells the pass.
#pragma once

#include <functional>

namespace metagame {

/// The store's side of the journey pass. While nothing is installed the pass cannot be bought, and the popup shows
/// no buy button.
class JourneyPassStore {
public:
    virtual ~JourneyPassStore() = default;
    /// Whether the pass can be offered now.
    virtual bool IsAvailable() const = 0;
    /// Buys the pass; `onCompleted` runs once the order is confirmed and the pass granted, never on a failure.
    virtual void Purchase(std::function<void()> onCompleted) = 0;

    static void Install(JourneyPassStore* store) { _installed = store; }
    static JourneyPassStore* Installed() { return _installed; }

private:
    static inline JourneyPassStore* _installed = nullptr;
};

}  // namespace metagame
