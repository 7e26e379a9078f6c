// The running level as the pet sees it: what it may attack and where the player's stops are. The gameplay layer
// answers; the app installs the answer.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/data/damage.h"

namespace world {

/// The level being played, for the pet's tree and its spawner.
class IPetLevel {
public:
    virtual ~IPetLevel() = default;
    /// A world is loaded and one of its levels is current.
    virtual bool IsLevelReady() const = 0;
    /// Clears the buffer and fills it with the targets of the current stop or stage.
    virtual void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) const = 0;
    /// Where the stop the player stands at (`next` false) or rides to next (`next` true) is; false when there is
    /// no such stop.
    virtual bool ControlPointPosition(bool next, engine::Vec3& position) const = 0;
};

/// Where the pet finds the running level; empty while the game has none to offer.
class PetLevel {
public:
    static void Install(IPetLevel* level) { _level = level; }
    static IPetLevel* Current() { return _level; }

private:
    static inline IPetLevel* _level = nullptr;
};

}  // namespace world
