// The egg stop of a route: the player halts before a pet's egg, breaks it, and the pet found inside joins the
// ride for the rest of the level.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "foundation/data/pet_tables.h"
#include "gameplay/levels/control_point.h"

namespace world {
class PetEgg;
}

namespace gameplay {

/// A stop without enemies that passes once its egg is broken. A pet the player owns already is not hatched
/// again: its egg is hidden and the player rides through.
class EggControlPoint final : public ControlPoint {
public:
    static constexpr float kPassDelay = 1.5f;          // seconds from the break until the stop passes
    static constexpr float kRunToSpawnSeconds = 0.6f;  // the hatched pet's run to the spawn point
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kHandOverDelay = 0.8f;  // seconds from the pass until the real pet takes over

    void Describe(engine::Fields& fields) override;

    bool MayBeSkipped() const override { return true; }
    bool HasEnemies() const override { return false; }
    bool HasBoss() const override { return false; }
    engine::Ref<world::Enemy> Boss() const override { return {}; }
    void Initialize(const engine::Camera& mainCamera) override;
    void Play() override;
    void Stop() override;
    void Revive() override {}
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override;
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override { buffer.clear(); }
    void OnEnemyDied(const engine::Ref<world::Enemy>&) override {}
    void ToggleContent(bool) override {}
    bool ContainsEnemy(const world::Enemy&) const override { return false; }
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override { buffer.clear(); }

    world::PetEgg& Egg() const;

private:
    bool PetIsOwned() const;
    void SkipEgg();
    void OnEggBroken(const engine::Ref<foundation::PetConfig>& config);
    engine::Routine HandOver(engine::Ref<foundation::PetConfig> config);

    engine::Ref<world::PetEgg> _egg;
    engine::Subscription _eggBrokenEventSub;
    engine::Subscription _petUnlockedSub;
};

}  // namespace gameplay
