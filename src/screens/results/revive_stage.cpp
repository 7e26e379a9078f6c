/*
 * Ties the three outcomes of a revival offer to the hub and the stage list: acceptance is only
 * published, while refusal and timeout share one path that also completes the stage.
 */
#include "screens/results/revive_stage.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "publisher_kit/ads/ads_manager.h"

namespace screens {

using foundation::Hub;

void ReviveStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("reviveUI", _reviveUI);
    fields.Optional("levelText", _levelText);
}

bool ReviveStage::ShouldBeShown() const {
    // With no ads manager the stage is passed over, just as when no video can be shown.
    const engine::Ref<publisher_kit::AdsManager> ads = publisher_kit::AdsManager::Instance();
    return ads && ads->CanShowRewardedVideo();
}

void ReviveStage::Initialize() {
    _reviveUI->Accepted.Subscribe(this, [] { Hub::RevivePlayer.Publish(); });
    _reviveUI->Rejected.Subscribe(this, [this] { Reject(); });
    _reviveUI->TimerExpired.Subscribe(this, [this] { Reject(); });
}

void ReviveStage::Show() {
    ScreenStage::Show();
    // The number shown is the index plus one, so index 0 reads LEVEL 1.
    if (engine::Text* text = _levelText.TryGet())
        text->SetText(fmt::format("LEVEL {0}", foundation::PlayerProfile::VisualLevelIndex() + 1));
    _reviveUI->Play();
}

void ReviveStage::Reject() {
    // The rejection is published before the stage completes.
    Hub::PlayerRevivalRejected.Publish();
    Complete();
}

}  // namespace screens
