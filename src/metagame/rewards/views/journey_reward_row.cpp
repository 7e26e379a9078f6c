/*
 * Joins the two cells of one row: a tap on either goes out as a click of the row, and the wait,
 * available and done marks switch as one. Initialize must run before UpdateView, because it
 * prepares the cells that work out what their reward would give.
 */
#include "metagame/rewards/views/journey_reward_row.h"

#include <cmath>

#include "engine/content/fields.h"
#include "fmt/format.h"

namespace metagame {

void JourneyRowStatusView::Describe(engine::Fields& fields) {
    fields.Required("timerText", _timerText);
    fields.Optional("timer", _timer);
    fields.Required("availableIndicator", _availableIndicator);
    fields.Required("doneIndicator", _doneIndicator);
}

void JourneyRowStatusView::SetTimer(const std::string& time) {
    if (engine::Text* text = _timerText.TryGet())
        text->SetText(time);
}

void JourneyRowStatusView::Show(bool timer, bool available, bool done) {
    // With a backing set, only the backing is switched and the text goes with it; the text's own
    // object is switched only when there is none.
    if (engine::SceneObject* wait = _timer.TryGet())
        wait->SetActive(timer);
    else if (engine::Text* text = _timerText.TryGet())
        text->Owner().SetActive(timer);
    if (engine::SceneObject* indicator = _availableIndicator.TryGet())
        indicator->SetActive(available);
    if (engine::SceneObject* indicator = _doneIndicator.TryGet())
        indicator->SetActive(done);
}

void JourneyRewardRow::Describe(engine::Fields& fields) {
    fields.Required("freeRewardItem", _freeRewardItem);
    fields.Required("status", _status);
    fields.Required("paidRewardItem", _paidRewardItem);
}

void JourneyRewardRow::Initialize() {
    for (JourneyRewardItem* item : {_freeRewardItem.TryGet(), _paidRewardItem.TryGet()}) {
        if (!item)
            continue;
        item->Initialize();
        // Which cell was tapped is not passed on; listeners get the row.
        item->Click.Subscribe(this, [this](JourneyRewardItem*) { Click.Publish(this); });
    }
}

void JourneyRewardRow::SetRewards(const JourneyRewardData& freeReward, const JourneyRewardData& paidReward) {
    FreeRewardItem().SetRewards(freeReward);
    PaidRewardItem().SetRewards(paidReward);
    // 1440 minutes become 86400 seconds and read 1d.
    SetTimerUntilReward(std::chrono::minutes(freeReward.TimerInMinutes));
}

void JourneyRewardRow::SetTimerUntilReward(foundation::TimeSpan span) {
    Status().SetTimer(FormatShortTime(span));
}

std::string JourneyRewardRow::FormatShortTime(foundation::TimeSpan span) {
    // Whole units rounded up, so a wait never reads shorter than it is: 24 hours read 1d, a minute more 2d.
    const auto seconds = static_cast<float>(span.count());
    // The unit is chosen before rounding, so 3570 seconds stay below an hour and read 60m, while
    // 5400 seconds are 1.5 hours and read 2h. Zero reads 0m.
    const float days = seconds / 86400.0f;
    const float hours = seconds / 3600.0f;
    if (days >= 1)
        return fmt::format("{}d", static_cast<int64_t>(std::ceil(days)));
    if (hours >= 1)
        return fmt::format("{}h", static_cast<int64_t>(std::ceil(hours)));
    return fmt::format("{}m", static_cast<int64_t>(std::ceil(seconds / 60.0f)));
}

void JourneyRewardRow::UpdateView() {
    FreeRewardItem().UpdateView();
    PaidRewardItem().UpdateView();
}

}  // namespace metagame
