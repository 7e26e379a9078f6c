// The VIP trial offer's window: it opens some calendar days after installation, stays open for a number of minutes,
// and opens again every few calendar days until the trial is bought. Its state lies in the player record.
#pragma once

#include <cstdint>

#include "foundation/profile/local_time.h"
#include "foundation/records/time_span.h"
#include "foundation/util/singleton.h"

namespace store {

/// Opens and closes the trial window, announcing each change on `Hub::VipTrialOfferStateChanged`. The VIP manager
/// advances it every frame; the lobby prompt and the shop read it.
class VipTrialOfferService final : public foundation::Singleton<VipTrialOfferService> {
public:
    /// Levels between two showings of the trial popup within one window.
    static constexpr std::int32_t _levelsToShowNext = 5;

    /// The remote settings of the window.
    static bool IsFeatureEnabled();
    static std::int32_t DayStart();
    static std::int32_t AvailabilityTimeMinutes();
    static std::int32_t FrequencyDays();
    static std::int32_t LevelsToShowNext() { return _levelsToShowNext; }

    /// Closes a window that has run out or whose trial was bought, and opens one that is due.
    void UpdateState();
    /// Opens the window now, for a new showing.
    void ActivateOffer();
    /// Closes the window, keeping the rest of the record.
    void DeactivateOffer();
    /// What is left of an open window, never below zero; zero while it is closed.
    foundation::TimeSpan GetRemainingTime() const;
    /// Calendar days from `start`'s date to `end`'s, each in its own offset; 0 when `end` is not on a later date.
    static std::int32_t CalculateDaysBetween(const foundation::LocalDateTime& start,
                                             const foundation::LocalDateTime& end);
};

}  // namespace store
