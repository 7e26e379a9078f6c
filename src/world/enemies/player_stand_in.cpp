/*
 * Keeps two separate tallies for a target that never dies: attacks announced through the hub, and
 * hits with the damage they carried, which leaves its health unchanged.
 */
#include "world/enemies/player_stand_in.h"

#include "foundation/hub/hub.h"

namespace world {

void PlayerStandIn::Describe(engine::Fields& fields) {
    fields.Optional("health", _health);
}

void PlayerStandIn::OnCreate() {
    foundation::Hub::EnemyAttack.Subscribe(this, [this] { ++_attacks; });
}

engine::Ref<foundation::IHealth> PlayerStandIn::HealthTarget() const {
    return engine::Ref<foundation::IHealth>(const_cast<PlayerStandIn*>(this));
}

void PlayerStandIn::TakeDamage(float damage) {
    ++_hits;
    _damageTaken += damage;
}

}  // namespace world
