#include "screens/special_level_offer.h"

#include "foundation/hub/hub.h"

namespace screens {

void SpecialLevelOfferStandIn::OnCreate() {
    // A frame later, as a screen's answer comes: the offer's other listeners (the hands hide) go first.
    foundation::Hub::OfferSpecialLevelPlay.Subscribe(
        this, [this](const engine::Ref<foundation::LevelData>&) { StartRoutine(AcceptNextFrame()); });
}

engine::Routine SpecialLevelOfferStandIn::AcceptNextFrame() {
    co_await engine::NextFrame();
    foundation::Hub::SpecialLevelOfferDecided.Publish(true);
}

}  // namespace screens
