// The answer to the offer of a found pet.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/records/collection_records.h"

namespace screens {

/// Stands in for the pet offer popup until it is built: it answers every offer on the frame after it is made, as
/// the popup's reject button would, so that the win screens go on. It never takes the pet, which the popup gives
/// only for a video or a Vovodo.
class PetOfferStandIn final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}

protected:
    void OnCreate() override;

private:
    engine::Routine DeclineNextFrame(foundation::PetOfferRequest request);
};

}  // namespace screens
