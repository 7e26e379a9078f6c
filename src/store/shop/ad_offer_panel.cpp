/*
 * Runs a gift for a rewarded video with a cooldown. A press publishes a video request, its
 * callback pays the currencies and saves the time, and that time keeps the button hidden until the
 * interval has passed. The start of the cooldown lives in the player record and its length in the
 * remote config, so the time left is worked out from the wall clock, not counted down. ReviseState
 * loads the interval, and it runs on each enable and after each reward.
 */
#include "store/shop/ad_offer_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"

namespace store {
namespace {

constexpr double kSecondsPerMinute = 60;

}  // namespace

using foundation::Hub;
using foundation::PlayerProfile;

void AdOfferPanel::Describe(engine::Fields& fields) {
    fields.Optional("softCurrency", _softCurrency);
    fields.Optional("zuvadar", _zuvadar);
    fields.Optional("specificShowEvent", _specificShowEvent);
    fields.Required("getBtn", _getBtn);
    fields.Required("timerGO", _timerGO);
    fields.Required("timerText", _timerText);
    fields.Optional("coinFX", _coinFX);
    fields.Optional("zuvadarFX", _zuvadarFX);
}

void AdOfferPanel::OnCreate() {
    _getBtn->OnClick().AddListener(this, [this] { RequestVideo(); });
}

void AdOfferPanel::OnEnable() {
    ReviseState();
}

void AdOfferPanel::ReviseState() {
    _interval =
        static_cast<double>(foundation::CustomRemoteConfigValues::RV_gamestore_placement_refresh_every_x_minutes()) *
        kSecondsPerMinute;
    // The interval must be set first, as the time left is taken from it and then decides what is
    // shown. With 60 minutes the interval is 3600 seconds; a gift taken 600 seconds ago leaves
    // 3000, so the countdown shows.
    UpdateTimeLeft();
    SetAvailable(_timeLeft <= 0);
}

void AdOfferPanel::OnUpdate() {
    // Only a waiting panel needs the clock. Once the time runs out the button returns, and later
    // frames stop here.
    if (_isAvailable)
        return;
    UpdateTimeLeft();
    if (_timeLeft <= 0)
        SetAvailable(true);
}

void AdOfferPanel::UpdateTimeLeft() {
    const double lastOffer = static_cast<double>(PlayerProfile::OffersShopData().LastAdOfferTime);
    _timeLeft = _interval - (engine::Time::WallNow() - lastOffer);
    // At zero or below the text is left alone, so the label never gets a negative time.
    if (_timeLeft > 0)
        _timerText->SetText(TimerText(_timeLeft));
}

std::string AdOfferPanel::TimerText(double timeLeftSeconds) {
    // Rounded down to whole seconds: 3599.8 becomes 3599, which reads 00:59:59.
    const auto total = static_cast<int64_t>(std::floor(timeLeftSeconds));
    const int64_t hours = (total / 3600) % 24;
    const int64_t minutes = (total / 60) % 60;
    const int64_t seconds = total % 60;
    return fmt::format("Next attempt in\n{:02}:{:02}:{:02}", hours, minutes, seconds);
}

void AdOfferPanel::SetAvailable(bool available) {
    _isAvailable = available;
    // The button and the countdown swap places: one is active exactly when the other is not.
    _getBtn->Owner().SetActive(available);
    _timerGO->SetActive(!available);
}

void AdOfferPanel::RequestVideo() {
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = foundation::RVShowReason::AdOffer;
    // The advertisement may answer after the shop is gone: the reference then tests false and nothing is paid.
    engine::Ref<AdOfferPanel> self(this);
    request.OnAdRewarded = [self] {
        if (AdOfferPanel* panel = self.TryGet())
            panel->OnAdRewarded();
    };
    // The flag follows the text, so an event left empty in the scene is not marked for tracking.
    request.TrackSpecificShow = !_specificShowEvent.empty();
    request.SpecificShowEvent = _specificShowEvent;
    Hub::ShowRewardedVideo.Publish(request);
}

void AdOfferPanel::OnAdRewarded() {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + _softCurrency);
    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + _zuvadar);
    // The record is copied, changed and written back whole, which keeps its other fields as they
    // were.
    foundation::OffersShopData data = PlayerProfile::OffersShopData();
    data.LastAdOfferTime = foundation::UtcNowSeconds();
    PlayerProfile::SetOffersShopData(data);
    // The flights are optional. The currencies are already credited at this point, so a missing
    // effect costs only its animation.
    if (screens::FlightCoinFX* coins = _coinFX.TryGet())
        coins->DoAnimation();
    if (screens::FlightCoinFX* zuvadar = _zuvadarFX.TryGet())
        zuvadar->DoAnimation();
    Hub::AnimateSoftCurrencyToProfile.Publish(_softCurrency);
    Hub::AnimateZuvadarToProfile.Publish(_zuvadar);
    // Must come after the record is saved, because it reads LastAdOfferTime again to start the new
    // countdown.
    ReviseState();
}

}  // namespace store
