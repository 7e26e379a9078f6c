/*
 * Answers the limbs-removing tip's passed check from PlayerProfile and records the pass there,
 * under a flag of its own.
 */
#include "metagame/tutorials/limbs_removing_tutorial.h"

#include "foundation/profile/player_profile.h"

namespace metagame {

bool LimbsRemovingTutorial::IsPassed() const {
    return foundation::PlayerProfile::LimbsRemovingTutorialPassed();
}

void LimbsRemovingTutorial::SetPassed() {
    foundation::PlayerProfile::SetLimbsRemovingTutorialPassed(true);
}

}  // namespace metagame
