// The player's pets in a level: the one selected (or found in an egg) is active, placed at the spawn point when a
// level loads or the player revives, fights while the level runs and follows the player from stop to stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "world/environment/pet_links.h"

namespace world {

class Pet;

/// The scene's owner of every pet object of the player. One per scene: a second one removes its object.
class PetSpawner final : public engine::Component, public IPlayerPetSource {
public:
    void Describe(engine::Fields& fields) override;

    /// The registered spawner, or an empty ref.
    static engine::Ref<PetSpawner> Instance() { return _instance; }
    static void ResetStatics() { _instance = {}; }

    bool NoPetsSelected() const { return _noPetsSelected; }
    bool PetIsSpawned() const override { return !_noPetsSelected && static_cast<bool>(_currentPet); }
    /// Whether the current pet is stunned; false without one.
    bool PetIsStunned() const override;
    /// The current pet's id; empty without one.
    std::string SpawnedPetId() const;
    engine::Ref<Pet> CurrentPet() const { return _currentPet; }
    engine::Ref<foundation::IDamagable> HealablePet() const override;
    /// Where the current pet stands; the spawn point without one.
    engine::Vec3 PetPosition() const override;
    engine::Vec3 SpawnPosition() const;
    engine::Vec3 SpawnDirection() const;
    const std::vector<engine::Ref<Pet>>& Pets() const { return _pets; }

    void MoveCurrentPetToNextPoint();
    void MoveCurrentPetToCurrentPoint();
    void StopMovingCurrentPetToPoint();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CheckCurrentPet();
    void SetAndEnableSelectedPet();
    /// Makes `pet` the current one at the spawn point; `reset` first brings back its full health and ends a stun.
    void SetAndEnablePet(Pet& pet, bool reset = false);
    void UseNoPet();
    void DeactivateAllPets();
    void PlaceCurrentPet();
    void ResetAndPlace();
    void ResetAndActivate();
    void Activate();
    void Deactivate();
    void MoveCurrentPetToPoint(bool next);
    void OnStunnedStateChanged(bool stunned);
    void SubscribeHub();

    static inline engine::Ref<PetSpawner> _instance;

    std::vector<engine::Ref<Pet>> _pets;
    engine::Ref<engine::SceneObject> _spawnPoint;
    engine::Ref<engine::SceneObject> _rechargeTip;
    bool _noPetsSelected = false;
    engine::Ref<Pet> _currentPet;
    engine::Subscription _petStunEventSub;
    bool _levelStarted = false;
};

}  // namespace world
