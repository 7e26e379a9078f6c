// The laboratory: the lobby window that chooses the hand worn on each side, with both hands turning in a preview,
// and the lobby button that opens it.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "foundation/ui/widgets.h"
#include "gameplay/hands/hand_previews.h"
#include "metagame/collections/hand_item.h"

namespace metagame {

class LabTutorial;

/// Opens and closes on `Hub::ToggleLab`. The previews follow the worn hands; the side buttons raise one of them.
/// The first opening with the tutorial's hands owned plays the tutorial; closing, also halfway through it, switches
/// the tutorial off.
class LabUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Nothing when already in that state.
    void Toggle(bool state);
    /// Raises that side's preview and lowers the other.
    void ChoosePreviewType(HandType type);
    void OnLeftHandChanged(const std::string& id);
    void OnRightHandChanged(const std::string& id);
    void OnLeftBtnClicked() { ChoosePreviewType(HandType::Left); }
    void OnRightBtnClicked() { ChoosePreviewType(HandType::Right); }

    bool IsActive() const { return _isActive; }

protected:
    void OnCreate() override;

private:
    static void ShowHand(gameplay::PreviewHandChooser& preview, const std::string& id);
    void ShowSelectedHands();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<gameplay::PreviewHandChooser> _leftHandPreview;
    engine::Ref<gameplay::PreviewHandChooser> _rightHandPreview;
    engine::Ref<engine::Button> _leftBtn;
    engine::Ref<engine::Button> _rightBtn;
    engine::Ref<LabTutorial> _tutorial;
    bool _isActive = false;
};

/// The lobby's button to the laboratory, with a badge while new hands wait to be looked at.
class LabButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void OnClick();
    void ReviseState();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<foundation::Indication> _indication;
};

}  // namespace metagame
