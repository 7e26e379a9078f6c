/*
 * Answers each pet offer with false one frame later, through a routine started for that request.
 */
#include "screens/pet_offer_stand_in.h"

#include "foundation/hub/hub.h"

namespace screens {

void PetOfferStandIn::OnCreate() {
    foundation::Hub::OfferPet.Subscribe(
        this, [this](const foundation::PetOfferRequest& request) { StartRoutine(DeclineNextFrame(request)); });
}

// Taken by value, because the routine resumes after the subscriber's reference may have gone.
engine::Routine PetOfferStandIn::DeclineNextFrame(foundation::PetOfferRequest request) {
    co_await engine::NextFrame();
    if (request.Callback)
        request.Callback(false);
}

}  // namespace screens
