/*
 * Turns the remaining times given by the VIP manager into label texts. The timers ask for the time
 * anew at each refresh and keep no countdown of their own, so a VIP that is prolonged or ends
 * shows at the next refresh. The manager is fetched in OnCreate, and without it both timers write
 * zero.
 */
#include "store/shop/vip_timers.h"

#include <chrono>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/ui/widgets.h"
#include "store/offers/vip_manager.h"

namespace store {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

/// A format's "{0}" replaced by the value; a format without it is written as it
/// stands.
std::string FillFormat(const std::string& format, const std::string& value) {
    std::string text = format;
    // Only the first placeholder is filled: "{0} of {0}" with 3 gives "3 of {0}".
    const size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

}  // namespace

// VipDaysTimer
// ---------------------------------------------------------------------------------------------------

void VipDaysTimer::Describe(engine::Fields& fields) {
    fields.Required("text", _text);
    fields.Optional("format", _format);
}

void VipDaysTimer::OnCreate() {
    _vipManager = VipManager::Instance();
}

void VipDaysTimer::OnEnable() {
    UpdateTime();
    _updateTimer = kRefreshSeconds;
}

void VipDaysTimer::OnUpdate() {
    if (_updateTimer > 0) {
        _updateTimer -= engine::Time::DeltaTime();
        if (_updateTimer > 0)
            return;
    }
    // Restarts from a full second without carrying the overshoot over: with frames of 0.4 s the
    // text is renewed every third frame, about every 1.2 s.
    _updateTimer = kRefreshSeconds;
    UpdateTime();
}

int64_t VipDaysTimer::DaysOf(int64_t remainingSeconds) {
    if (remainingSeconds <= 0)
        return 0;
    // Integer division rounded up: 1 s gives 1 day, 86400 s still 1, and 86401 s gives 2.
    return (remainingSeconds + kSecondsPerDay - 1) / kSecondsPerDay;
}

void VipDaysTimer::UpdateTime() {
    int64_t days = 0;
    if (const VipManager* vip = _vipManager.TryGet(); vip && vip->IsVipEnabled())
        days = DaysOf(vip->GetRemainingTime().count());
    _text->SetText(FillFormat(_format, std::to_string(days)));
}

// VipTrialOfferTimer
// ---------------------------------------------------------------------------------------------

void VipTrialOfferTimer::Describe(engine::Fields& fields) {
    fields.Required("text", _text);
    fields.Optional("format", _format);
}

void VipTrialOfferTimer::OnCreate() {
    _vipManager = VipManager::Instance();
}

void VipTrialOfferTimer::UpdateTime() {
    double seconds = 0;
    if (const VipManager* vip = _vipManager.TryGet(); vip && VipManager::IsInitialized())
        seconds = static_cast<double>(vip->GetVipTrialOfferRemainingTime().count());
    _text->SetText(foundation::DateTimer::Format(seconds, _format));
}

// VipIndicatorPanel
// ----------------------------------------------------------------------------------------------

void VipIndicatorPanel::Describe(engine::Fields& fields) {
    fields.Optional("timer", _timer);
    fields.Optional("tag", _tag);
}

void VipIndicatorPanel::ShowTimer() {
    if (VipDaysTimer* timer = _timer.TryGet())
        timer->Owner().SetActive(true);
    foundation::SetActiveIfAny(_tag, false);
}

// Enabling the panel calls ShowTimer, so ShowTag has to come after the panel is enabled, and again
// after each later enabling.
void VipIndicatorPanel::ShowTag() {
    if (VipDaysTimer* timer = _timer.TryGet())
        timer->Owner().SetActive(false);
    foundation::SetActiveIfAny(_tag, true);
}

}  // namespace store
