// The limbs-removing hand's first-wear tip.
#pragma once

#include "metagame/tutorials/hand_marker_tutorial.h"

namespace metagame {

/// The scrap cutter's tip: cut at the marked robot's head.
class LimbsRemovingTutorial final : public HandMarkerTutorial {
protected:
    const char* HandFieldName() const override { return "limbsRemovingHandConfig"; }
    bool IsPassed() const override;
    void SetPassed() override;
};

}  // namespace metagame
