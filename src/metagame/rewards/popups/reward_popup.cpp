#include "metagame/rewards/popups/reward_popup.h"

#include <exception>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace metagame {

void RewardPopup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("getBtn", _getBtn);
    fields.Optional("takeDelay", _takeDelay);
    fields.Check(_takeDelay >= 0, "takeDelay must not be negative");
}

void RewardPopup::OnCreate() {
    _root->SetActive(false);
    _getBtn->OnClick().AddListener(this, [this] {
        // The popups share their frame, so the take of the next reward sits where the last one was: a tap this soon
        // after the popup showed was meant for the one before it, and would take this reward unseen.
        if (engine::Time::UnscaledTime() - _openedAt < _takeDelay)
            return;
        if (TryAnswer())
            OnTake();
    });
}

void RewardPopup::Open() {
    _answered = false;
    _openedAt = engine::Time::UnscaledTime();
    _getBtn->Owner().SetActive(true);
    _root->SetActive(true);
}

bool RewardPopup::TryAnswer() {
    if (_answered || !IsShown())
        return false;
    _answered = true;
    return true;
}

void RewardPopup::Finish() {
    if (!IsShown())
        return;
    _root->SetActive(false);
    Close.Publish(engine::Ref<RewardPopup>(this));
}

void RewardPopup::Collect(const std::function<void()>& action) {
    if (!action)
        return;
    try {
        action();
    } catch (const std::exception& error) {
        engine::Log::Error("{}the reward's collect action failed: {}", LogPrefix(), error.what());
    }
}

}  // namespace metagame
