// The player's pet as the hands' powers see it: whether one is out, whether it is stunned, where it is and how to
// heal it. The pet spawner implements it; content names it where a power needs the pet.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/data/damage.h"

namespace world {

/// The source of the player's pet in a level.
class IPlayerPetSource {
public:
    virtual ~IPlayerPetSource() = default;
    virtual bool PetIsSpawned() const = 0;
    virtual bool PetIsStunned() const = 0;
    /// The pet that a power heals; empty while none is out.
    virtual engine::Ref<foundation::IDamagable> HealablePet() const = 0;
    virtual engine::Vec3 PetPosition() const = 0;
};

}  // namespace world
