// The answer to the offer of a special level.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace screens {

/// Stands in for the special-level offer screen until it is built: it accepts every offer on the frame after it is
/// made, as the screen's play button would, so that special levels can be played. Declining is the screen's other
/// answer, `SpecialLevelOfferDecided(false)`, which the level flow already handles.
class SpecialLevelOfferStandIn final : public engine::Component {
public:
    void Describe(engine::Fields&) override {}

protected:
    void OnCreate() override;

private:
    engine::Routine AcceptNextFrame();
};

}  // namespace screens
