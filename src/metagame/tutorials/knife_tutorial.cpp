/*
 * Reads and sets the knife tip's passed flag through static PlayerProfile calls, holding no state
 * of its own.
 */
#include "metagame/tutorials/knife_tutorial.h"

#include "foundation/profile/player_profile.h"

namespace metagame {

bool KnifeTutorial::IsPassed() const {
    return foundation::PlayerProfile::KnifeTurorialPassed();
}

void KnifeTutorial::SetPassed() {
    foundation::PlayerProfile::SetKnifeTurorialPassed(true);
}

}  // namespace metagame
