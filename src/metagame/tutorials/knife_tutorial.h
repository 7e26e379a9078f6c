// The knife hand's first-wear tip.
#pragma once

#include "metagame/tutorials/hand_marker_tutorial.h"

namespace metagame {

/// The knife thrower's tip: throw at the marked robot's head.
class KnifeTutorial final : public HandMarkerTutorial {
protected:
    const char* HandFieldName() const override { return "knifeHandConfig"; }
    bool IsPassed() const override;
    void SetPassed() override;
};

}  // namespace metagame
