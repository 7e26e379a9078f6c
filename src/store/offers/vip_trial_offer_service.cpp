/*
 * Decides when the trial window opens and closes from the player record, the remote settings and
 * the clock. UpdateState makes the decision; the two methods that change the window write the
 * record first and publish afterwards, so a listener that reads the record finds the new state.
 * The object itself holds no state.
 */
#include "store/offers/vip_trial_offer_service.h"

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace store {

using foundation::CustomRemoteConfigValues;
using foundation::Hub;
using foundation::LocalDateTime;
using foundation::PlayerProfile;

namespace {
constexpr std::int64_t kSecondsPerMinute = 60;
}  // namespace

bool VipTrialOfferService::IsFeatureEnabled() {
    return CustomRemoteConfigValues::VipTrialConfig().enable;
}

std::int32_t VipTrialOfferService::DayStart() {
    return CustomRemoteConfigValues::VipTrialConfig().day_start;
}

std::int32_t VipTrialOfferService::AvailabilityTimeMinutes() {
    return CustomRemoteConfigValues::VipTrialConfig().availability_time;
}

std::int32_t VipTrialOfferService::FrequencyDays() {
    return CustomRemoteConfigValues::VipTrialConfig().frequency;
}

void VipTrialOfferService::UpdateState() {
    const foundation::VipTrialData data = PlayerProfile::VipTrialData();
    if (data.IsUsed) {
        // Closed only if still open, so the change is announced once and not at every update.
        if (data.IsActivated)
            DeactivateOffer();
        return;
    }
    if (PlayerProfile::GetDaysAfterInstall() < DayStart())
        return;
    const LocalDateTime activation = LocalDateTime::FromUtc(data.ActivationTime);
    const LocalDateTime now = LocalDateTime::Now();
    if (data.IsActivated) {
        // The limit itself still counts as open: with 60 minutes, the window stays open at 3600
        // seconds and closes at 3601.
        if (now.UtcSeconds - activation.UtcSeconds > AvailabilityTimeMinutes() * kSecondsPerMinute)
            DeactivateOffer();
        return;
    }
    // Days count from the last opening, by date. With a frequency of 2, a window opened on Monday
    // at 23:00 may open again on Wednesday at 00:00, 25 hours later.
    if (CalculateDaysBetween(activation, now) >= FrequencyDays())
        ActivateOffer();
}

void VipTrialOfferService::ActivateOffer() {
    foundation::VipTrialData data = PlayerProfile::VipTrialData();
    data.IsActivated = true;
    data.ActivationTime = foundation::UtcNowSeconds();
    data.WasShown = false;
    data.LastShowLevel = 0;
    PlayerProfile::SetVipTrialData(data);
    Hub::VipTrialOfferStateChanged.Publish(true);
}

void VipTrialOfferService::DeactivateOffer() {
    foundation::VipTrialData data = PlayerProfile::VipTrialData();
    // The activation time stays, because UpdateState counts the days to the next opening from it.
    data.IsActivated = false;
    PlayerProfile::SetVipTrialData(data);
    Hub::VipTrialOfferStateChanged.Publish(false);
}

foundation::TimeSpan VipTrialOfferService::GetRemainingTime() const {
    const foundation::VipTrialData data = PlayerProfile::VipTrialData();
    if (!data.IsActivated)
        return foundation::TimeSpan{0};
    const std::int64_t elapsed = foundation::UtcNowSeconds() - data.ActivationTime;
    // A 60-minute window opened 45 minutes ago leaves 3600 - 2700 = 900 seconds.
    const std::int64_t left = AvailabilityTimeMinutes() * kSecondsPerMinute - elapsed;
    return foundation::TimeSpan{left > 0 ? left : 0};
}

std::int32_t VipTrialOfferService::CalculateDaysBetween(const LocalDateTime& start, const LocalDateTime& end) {
    // Stepping a day at a time from the start's date until it reaches the end's date counts the difference of the
    // two dates, or nothing when the end's date is not later.
    const auto days = (end.LocalDate() - start.LocalDate()).count();
    return days > 0 ? static_cast<std::int32_t>(days) : 0;
}

}  // namespace store
