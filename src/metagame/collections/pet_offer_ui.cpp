#include "metagame/collections/pet_offer_ui.h"

#include <string>
#include <utility>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"

namespace metagame {

using foundation::Hub;
using foundation::PetsManager;

void PetOfferUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("petPreviewCamera", _petPreviewCamera);
    fields.Optional("backgroundTemplate", _backgroundTemplate);
    fields.Required("acceptPlacement", _acceptPlacement);
    fields.Required("rejectBtn", _rejectBtn);
    fields.Optional("petNameText", _petNameText);
    fields.Optional("showDelay", _showDelay);
    fields.Optional("animDuration", _animDuration);
    fields.Check(_showDelay >= 0 && _animDuration >= 0, "the delays must not be negative");
}

void PetOfferUI::OnCreate() {
    _root->SetActive(false);
    _acceptPlacement->ReceiveReward.Subscribe(this, [this] { ProcessResult(true); });
    // While a video plays the popup waits for its answer; a tap on the decline then would answer twice.
    _acceptPlacement->AdShow.Subscribe(this, [this] { SetAnswering(true); });
    _acceptPlacement->AdClosed.Subscribe(this, [this] { SetAnswering(false); });
    _acceptPlacement->AdShowFailed.Subscribe(this, [this] { SetAnswering(false); });
    _rejectBtn->OnClick().AddListener(this, [this] { OnRejectBtnClicked(); });
    Hub::OfferPet.Subscribe(this, [this](const foundation::PetOfferRequest& request) { Show(request); });
}

void PetOfferUI::Show(const foundation::PetOfferRequest& request) {
    if (_isOpen)
        Hide();
    _petConfig = request.PetConfig;
    _callback = request.Callback;
    _isOpen = true;
    StartRoutine(ShowRoutine());
}

engine::Routine PetOfferUI::ShowRoutine() {
    co_await engine::Seconds(_showDelay);
    _root->SetActive(true);
    _isShown = true;
    _acceptPlacement->Show();
    ShowPetPreview();
    // A tap on the panel while it grows would land on another button once it has grown: the buttons wait for it.
    SetAnswering(true);
    PlayShowAnimation();
    Hub::PetOfferPopupShown.Publish();
    co_await engine::Seconds(_animDuration);
    SetAnswering(false);
}

void PetOfferUI::ShowPetPreview() {
    world::PetPreviewCamera& preview = *_petPreviewCamera;
    preview.Toggle(true);
    const foundation::PetConfig* pet = _petConfig.TryGet();
    preview.ChooserPetPreview(pet ? pet->Id() : std::string());
    if (const engine::Template* back = _backgroundTemplate.TryGet())
        _popupBack = engine::Ref<engine::SceneObject>(&preview.AddObjectToBackground(*back));
    if (engine::Text* name = _petNameText.TryGet())
        name->SetText(pet ? pet->Name() : std::string());
}

void PetOfferUI::PlayShowAnimation() {
    // Grown from nothing with the tweens' default ease; the background behind the pet grows with the popup.
    for (engine::SceneObject* target : {_root.TryGet(), _popupBack.TryGet()}) {
        if (!target)
            continue;
        target->SetLocalScale(engine::Vec3(0));
        engine::Tweens::Scale(*target, 1.0f, _animDuration);
    }
}

void PetOfferUI::SetAnswering(bool waitingForVideo) {
    _acceptPlacement->SetInteractable(!waitingForVideo);
    _rejectBtn->SetInteractable(!waitingForVideo);
}

void PetOfferUI::ProcessResult(bool accepted) {
    // A reward that comes after the popup closed (a second answer, or a video over a replaced offer) takes nothing.
    if (!_isOpen)
        return;
    const engine::Ref<foundation::PetConfig> pet = _petConfig;
    std::function<void(bool)> callback = std::exchange(_callback, nullptr);
    Hide();
    if (accepted) {
        if (const foundation::PetConfig* config = pet.TryGet()) {
            PetsManager::UnlockPet(config->Id());
            PetsManager::SelectPet(config->Id());
        } else {
            engine::Log::Error("PetOfferUI:: an offer without a pet was accepted");
        }
    }
    if (callback)
        callback(accepted);
}

void PetOfferUI::OnRejectBtnClicked() {
    if (!_isOpen)
        return;
    ProcessResult(false);
    Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void PetOfferUI::Hide() {
    StopAllRoutines();
    engine::Tweens::Kill(_root.TryGet());
    if (engine::SceneObject* back = _popupBack.TryGet())
        engine::Tweens::Kill(back);
    HidePetPreview();
    _root->SetActive(false);
    _root->SetLocalScale(engine::Vec3(1));
    _isShown = false;
    _isOpen = false;
    Hub::PetOfferPopupClosed.Publish();
}

void PetOfferUI::HidePetPreview() {
    // Switching the preview off also removes what was added to its background.
    _petPreviewCamera->Toggle(false);
    _popupBack = {};
}

}  // namespace metagame
