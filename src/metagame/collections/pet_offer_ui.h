// The popup that offers to keep the pet found in a level, after the level is won.
#pragma once

#include <functional>

#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/pet_tables.h"
#include "foundation/records/collection_records.h"
#include "screens/reward_placement.h"
#include "world/pets/pet_previews.h"

namespace metagame {

/// Answers every `Hub::OfferPet`: a moment later it shows the pet turning in its preview, with a reward button that
/// unlocks and selects it and a plain decline that asks for an interstitial. Either answer goes back through the
/// request's callback, once. A new offer while one is open takes its place; the earlier one then gets no answer.
class PetOfferUI final : public engine::Component {
public:
    static constexpr float kDefaultShowDelay = 0.5f;      // seconds
    static constexpr float kDefaultAnimDuration = 0.25f;  // seconds

    void Describe(engine::Fields& fields) override;

    void Show(const foundation::PetOfferRequest& request);
    void ShowPetPreview();
    void PlayShowAnimation();
    /// Accepted: unlocks and selects the offered pet once the popup has closed, then answers true.
    void ProcessResult(bool accepted);
    /// Stops a pending showing, switches the preview off and closes the popup.
    void Hide();
    void HidePetPreview();
    void OnRejectBtnClicked();

    bool IsShown() const { return _isShown; }
    const engine::Ref<foundation::PetConfig>& OfferedPet() const { return _petConfig; }

protected:
    void OnCreate() override;

private:
    engine::Routine ShowRoutine();
    void SetAnswering(bool waitingForVideo);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<world::PetPreviewCamera> _petPreviewCamera;
    engine::Ref<engine::Template> _backgroundTemplate;
    engine::Ref<screens::RewardPlacement> _acceptPlacement;
    engine::Ref<engine::Button> _rejectBtn;
    /// Where the offered pet's name shows, the preview showing only its model.
    engine::Ref<engine::Text> _petNameText;
    float _showDelay = kDefaultShowDelay;
    float _animDuration = kDefaultAnimDuration;

    engine::Ref<foundation::PetConfig> _petConfig;
    std::function<void(bool)> _callback;
    engine::Ref<engine::SceneObject> _popupBack;
    bool _isShown = false;
    /// An offer is waiting for its answer (from its request until accept or reject).
    bool _isOpen = false;
};

}  // namespace metagame
