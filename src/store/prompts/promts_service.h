// Offers the game pushes at the player at a moment of its choosing: each prompt says whether it is due and opens
// its popup; the service asks them all at once, then opens the due ones one after another, each when the previous
// popup closes.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace store {

/// One offer that may be pushed at the player.
class IPromt {
public:
    virtual ~IPromt() = default;
    /// Higher opens first.
    virtual int Priority() const = 0;
    virtual bool ShouldShow() = 0;
    /// Opens the prompt's popup; `onClose` runs when it closes.
    virtual void Show(std::function<void()> onClose) = 0;
};

/// Holds the prompts and opens the due ones in order of priority.
class PromtsService : public engine::Component {
public:
    void AddPromt(std::shared_ptr<IPromt> promt);
    /// Asks every prompt whether it is due (all before any opens), queues the due ones by priority behind those
    /// still waiting, and opens the next.
    void CheckAndShowPromts();
    /// Opens the first waiting prompt, whose close opens the one after it; nothing when none waits.
    void ShowNextPromt();
    /// Whether `a` opens before `b`: higher priority first.
    static bool PriorityComparison(const std::shared_ptr<IPromt>& a, const std::shared_ptr<IPromt>& b);

    size_t WaitingPromts() const { return _promtsToShow.size(); }

private:
    std::vector<std::shared_ptr<IPromt>> _allPromts;
    std::deque<std::shared_ptr<IPromt>> _promtsToShow;
};

}  // namespace store
