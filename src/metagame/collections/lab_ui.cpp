/*
 * Connects the laboratory window and its lobby button through the hub: `LabButton` publishes
 * `ToggleLab`, and `LabUI` answers by showing its root, refreshing both previews and starting the
 * tutorial when it is due. Worn hands reach the previews in two ways, by the hub's change signals
 * and by a fresh read of the profile.
 */
#include "metagame/collections/lab_ui.h"

#include "engine/content/fields.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "metagame/tutorials/lab_tutorial.h"

namespace metagame {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

// Window ---------------------------------------------------------------------------------------------------------

void LabUI::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("leftHandPreview", _leftHandPreview);
    fields.Required("rightHandPreview", _rightHandPreview);
    fields.Required("leftBtn", _leftBtn);
    fields.Required("rightBtn", _rightBtn);
    fields.Required("tutorial", _tutorial);
}

void LabUI::OnCreate() {
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string& id) { OnLeftHandChanged(id); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string& id) { OnRightHandChanged(id); });
    Hub::ToggleLab.Subscribe(this, [this](bool state) { Toggle(state); });
    _leftBtn->OnClick().AddListener(this, [this] { OnLeftBtnClicked(); });
    _rightBtn->OnClick().AddListener(this, [this] { OnRightBtnClicked(); });
    ChoosePreviewType(HandType::Left);
    ShowSelectedHands();
    // The closed state is set by hand: `Toggle(false)` would return at once, as `_isActive` is
    // false from the start, and would leave the root as the content had it.
    _root->SetActive(false);
    _isActive = false;
    _tutorial->Toggle(false);
}

void LabUI::Toggle(bool state) {
    // A repeated request stops here, so a second close asks for no second interstitial and a
    // second open does not restart the tutorial.
    if (_isActive == state)
        return;
    _isActive = state;
    _root->SetActive(state);
    if (state) {
        ShowSelectedHands();
        ChoosePreviewType(HandType::Left);
        LabTutorial& tutorial = *_tutorial;
        // Comes after the previews are set, so the tutorial starts over a finished window. When
        // `CanBeShowed` says no, nothing is recorded here and the next opening asks again.
        if (!PlayerProfile::LabTutorialPassed() && tutorial.CanBeShowed()) {
            tutorial.Toggle(true);
            tutorial.Play();
        }
        return;
    }
    // A tutorial left halfway would keep its marker up and the lists held still; it plays again at the next opening
    // unless a hand was already chosen in it.
    _tutorial->Toggle(false);
    // Reached on a change from open to closed only, since the opening branch has returned above.
    if (foundation::CustomRemoteConfigValues::show_int_on_exit_hands_menu())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

void LabUI::ChoosePreviewType(HandType type) {
    _leftHandPreview->ToggleSelection(type == HandType::Left);
    _rightHandPreview->ToggleSelection(type == HandType::Right);
}

void LabUI::OnLeftHandChanged(const std::string& id) {
    ShowHand(*_leftHandPreview, id);
}

void LabUI::OnRightHandChanged(const std::string& id) {
    ShowHand(*_rightHandPreview, id);
}

void LabUI::ShowHand(gameplay::PreviewHandChooser& preview, const std::string& id) {
    // An empty id stands for no hand worn; `ShowSelectedHands` turns a missing record into one, so
    // both cases take this branch.
    if (id.empty())
        preview.ChooseEmptyHand();
    else
        preview.Choose(id);
}

void LabUI::ShowSelectedHands() {
    // Also on each opening: a hand put on while the window was closed (a merge, a level's load) shows at once.
    ShowHand(*_leftHandPreview, PlayerProfile::SelectedLeftHandId().value_or(""));
    ShowHand(*_rightHandPreview, PlayerProfile::SelectedRightHandId().value_or(""));
}

// Lobby button ---------------------------------------------------------------------------------------------------

void LabButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("indication", _indication);
}

void LabButton::OnCreate() {
    _button->OnClick().AddListener(this, [this] { OnClick(); });
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string&) { ReviseState(); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string&) { ReviseState(); });
    Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { ReviseState(); });
    Hub::HandMerged.Subscribe(this, [this](const std::string&) { ReviseState(); });
    Hub::MergedHandsLocked.Subscribe(this, [this] { ReviseState(); });
    // The signals tell of later changes only; this call sets the badge for what is already on
    // record.
    ReviseState();
}

void LabButton::OnClick() {
    Hub::ToggleLab.Publish(true);
}

void LabButton::ReviseState() {
    // Asks about all hands afresh and keeps no count, so the ids that come with the signals can be
    // ignored and a repeated signal does no harm.
    _indication->ToggleIndication(HandsManager::HasNewHands());
}

}  // namespace metagame
