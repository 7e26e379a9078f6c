/*
 * Runs rounds of prompts through one queue. A check collects the due prompts, sorts them and
 * appends them, and each popup's close callback calls ShowNextPromt for the following one.
 */
#include "store/prompts/promts_service.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"

namespace store {

void PromtsService::AddPromt(std::shared_ptr<IPromt> promt) {
    _allPromts.push_back(std::move(promt));
}

bool PromtsService::PriorityComparison(const std::shared_ptr<IPromt>& a, const std::shared_ptr<IPromt>& b) {
    return b->Priority() < a->Priority();
}

void PromtsService::CheckAndShowPromts() {
    std::vector<std::shared_ptr<IPromt>> due;
    for (const std::shared_ptr<IPromt>& promt : _allPromts) {
        if (promt->ShouldShow())
            due.push_back(promt);
    }
    // Stable, so prompts of equal priority open in the order they were added.
    std::stable_sort(due.begin(), due.end(), &PriorityComparison);
    _promtsToShow.insert(_promtsToShow.end(), due.begin(), due.end());
    ShowNextPromt();
}

void PromtsService::ShowNextPromt() {
    if (_promtsToShow.empty())
        return;
    std::shared_ptr<IPromt> next = std::move(_promtsToShow.front());
    // Taken off before Show, which may run its callback at once and come back in here.
    _promtsToShow.pop_front();
    engine::Ref<PromtsService> self(this);
    next->Show([self] {
        if (self)
            self->ShowNextPromt();
    });
}

}  // namespace store
