#include "metagame/rewards/popups/reward_popup.h"

#include <exception>

#include "engine/content/fields.h"
#include "engine/core/log.h"

namespace metagame {

void RewardPopup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("getBtn", _getBtn);
}

void RewardPopup::OnCreate() {
    _root->SetActive(false);
    _getBtn->OnClick().AddListener(this, [this] {
        if (TryAnswer())
            OnTake();
    });
}

void RewardPopup::Open() {
    _answered = false;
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
