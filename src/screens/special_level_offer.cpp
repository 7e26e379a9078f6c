/*
 * Shows the special level popup and reports one decision for each offer. An offer from the hub
 * stores the level and starts a delay, after which the popup opens, fills in its pictures and
 * animates, and the reject button follows after a delay of its own. An earned reward or a reject
 * tap both end in the same method, which closes the popup and publishes the answer. The decided
 * flag is true until the first offer and again after each decision, so answers outside an open
 * offer are ignored.
 */
#include "screens/special_level_offer.h"

#include "engine/content/fields.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/data/pet_tables.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/ui/widgets.h"

namespace screens {

using foundation::Hub;
using foundation::SetActiveIfAny;
using foundation::ShowPictureIfAny;

void SpecialLevelOfferUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("acceptPlacement", _acceptPlacement);
    fields.Required("rejectBtn", _rejectBtn);
    fields.Optional("showDelay", _showDelay);
    fields.Optional("rejectBtnDelay", _rejectBtnDelay);
    fields.Optional("bgImage", _bgImage);
    fields.Optional("popup", _popup);
    fields.Optional("animDuration", _animDuration);
    fields.Required("bossImage", _bossImage);
    fields.Optional("bossBg", _bossBg);
    fields.Optional("petImage", _petImage);
    fields.Optional("petPanel", _petPanel);
    fields.Optional("petStripe", _petStripe);
    fields.Check(_showDelay >= 0 && _rejectBtnDelay >= 0 && _animDuration >= 0, "delays may not be negative");
}

// The backdrop's alpha has to be read before the first opening, because Toggle(true) sets it to 0.
// With 0.7 from content, each fade runs from 0 to 0.7.
void SpecialLevelOfferUI::OnCreate() {
    // The backdrop fades in to the dimness content gave it, whatever a fade cut short left behind.
    if (const engine::Image* backdrop = _bgImage.TryGet())
        _bgAlpha = backdrop->GetColor().a;
    Toggle(false);
    _acceptPlacement->ReceiveReward.Subscribe(this, [this] { ProcessResult(true); });
    _rejectBtn->OnClick().AddListener(this, [this] { OnRejectBtnClicked(); });
    Hub::OfferSpecialLevelPlay.Subscribe(
        this, [this](const engine::Ref<foundation::LevelData>& level) { OnSpecialLevelOffered(level); });
}

bool SpecialLevelOfferUI::IsShown() const {
    return _root->IsActiveSelf();
}

// Clearing the flag is what lets ProcessResult act again. The level is stored because the popup
// reads it only after the delay.
void SpecialLevelOfferUI::OnSpecialLevelOffered(const engine::Ref<foundation::LevelData>& levelData) {
    _levelData = levelData;
    _decided = false;
    StartRoutine(ShowAfterDelay());
}

engine::Routine SpecialLevelOfferUI::ShowAfterDelay() {
    co_await engine::Seconds(_showDelay);
    Toggle(true);
}

void SpecialLevelOfferUI::Toggle(bool state) {
    if (!state) {
        _root->SetActive(false);
        // Cancels a popup still waiting to open and a reject button still waiting to appear, so
        // neither turns up after the popup was closed.
        StopAllRoutines();
        return;
    }
    _root->SetActive(true);
    if (const foundation::LevelData* level = _levelData.TryGet())
        ShowLevel(*level);
    if (engine::Image* backdrop = _bgImage.TryGet()) {
        engine::Color color = backdrop->GetColor();
        color.a = 0;
        backdrop->SetColor(color);
        // The backdrop is the key for its own fade, so a fade left from an earlier opening is
        // stopped and cannot pull against the new one.
        engine::Tweens::Kill(backdrop);
        engine::Tweens::Alpha(
            backdrop, [backdrop] { return backdrop->GetColor().a; },
            [backdrop](const float& value) {
                // Reads the colour again at each step and replaces only the alpha, so the tween
                // does not overwrite the other channels with old values.
                engine::Color faded = backdrop->GetColor();
                faded.a = value;
                backdrop->SetColor(faded);
            },
            _bgAlpha, _animDuration);
    }
    if (engine::SceneObject* popup = _popup.TryGet()) {
        engine::Tweens::Kill(popup);
        popup->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*popup, 1.0f, _animDuration);
    }
    StartRoutine(ShowRejectAfterDelay());
}

void SpecialLevelOfferUI::ShowLevel(const foundation::LevelData& level) {
    ShowPictureIfAny(_bossImage, level.BossIcon());
    ShowPictureIfAny(_bossBg, level.BossBg());
    // A pet counts as offered only if the level has one, its reference resolves and the player has
    // not unlocked it; otherwise the panel and stripe are hidden, which also clears what an
    // earlier offer showed.
    const foundation::PetConfig* pet = level.HasPet() ? level.Pet().TryGet() : nullptr;
    const bool offersPet = pet && !foundation::PetsManager::IsUnlocked(*pet);
    if (offersPet)
        ShowPictureIfAny(_petImage, pet->ShadowIcon());
    SetActiveIfAny(_petPanel, offersPet);
    SetActiveIfAny(_petStripe, offersPet);
}

// Hides the button first, since the previous offer left it visible if its delay ran out. With the
// defaults it returns 3 seconds after the popup, about 3.5 after the offer.
engine::Routine SpecialLevelOfferUI::ShowRejectAfterDelay() {
    _rejectBtn->Owner().SetActive(false);
    co_await engine::Seconds(_rejectBtnDelay);
    _rejectBtn->Owner().SetActive(true);
}

void SpecialLevelOfferUI::OnRejectBtnClicked() {
    ProcessResult(false);
}

void SpecialLevelOfferUI::ProcessResult(bool accepted) {
    // One decision for each offer: the level flow starts a level, or moves past it, exactly once.
    if (_decided)
        return;
    // The flag and the closing both come before the publish. If a listener answers at once with a
    // new offer, doing them afterwards would mark that offer as decided and stop its opening
    // delay.
    _decided = true;
    Toggle(false);
    Hub::SpecialLevelOfferDecided.Publish(accepted);
}

}  // namespace screens
