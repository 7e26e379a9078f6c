#include "screens/results/pet_offer_stage.h"

#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"

namespace screens {

using foundation::PetsManager;

bool PetOfferStage::ShouldBeShown() const {
    return PetsManager::PetIsFound();
}

void PetOfferStage::Show() {
    ScreenStage::Show();
    const uint64_t showing = ++_showing;
    // The answer may come on a later frame, after the stage is gone; a reference tests false then.
    const engine::Ref<PetOfferStage> self(this);
    foundation::PetOfferRequest request;
    request.PetConfig = PetsManager::FoundPetConfig();
    request.Callback = [self, showing](bool) {
        if (PetOfferStage* stage = self.TryGet())
            stage->OnPetOfferDecided(showing);
    };
    foundation::Hub::OfferPet.Publish(request);
}

void PetOfferStage::OnPetOfferDecided(uint64_t showing) {
    if (showing == _showing)
        Complete();
}

}  // namespace screens
