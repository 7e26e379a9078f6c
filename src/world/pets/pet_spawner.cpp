/*
 * Keeps one of the player's pets current and steers it by the signals of the hub. A completed load
 * picks the pet from the profile, resets it and places it; the start of the level resets it again
 * and turns its AI on; loading, death and completion turn the AI off. The level flag decides
 * whether a pet chosen in between fights at once. The no-pet flag makes the placing, AI and
 * movement methods return early.
 */
#include "world/pets/pet_spawner.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "world/pets/pet.h"
#include "world/pets/pet_level.h"

namespace world {

using foundation::Hub;
using foundation::PlayerProfile;

void PetSpawner::Describe(engine::Fields& fields) {
    fields.Optional("pets", _pets);
    fields.Required("spawnPoint", _spawnPoint);
    fields.Optional("rechargeTip", _rechargeTip);
}

void PetSpawner::OnCreate() {
    // A second spawner leaves before it touches the pets, the profile or the hub, so the
    // registered one stays the only one to react to signals.
    if (_instance && _instance.TryGet() != this) {
        Owner().Destroy();
        return;
    }
    _instance = engine::Ref<PetSpawner>(this);
    if (engine::SceneObject* tip = _rechargeTip.TryGet())
        tip->SetActive(false);
    const foundation::SavedString& selected = PlayerProfile::SelectedPetId();
    // Written before CheckCurrentPet reads the flag, so a profile without a chosen pet takes the
    // no-pet path instead of searching for an empty id.
    if (!selected || selected->empty())
        PlayerProfile::SetNoPetsSelected(true);
    DeactivateAllPets();
    CheckCurrentPet();
    SubscribeHub();
}

void PetSpawner::OnDestroy() {
    // A rejected second spawner is destroyed too, and must not clear the registration of the
    // first.
    if (_instance.TryGet() == this)
        _instance = {};
}

void PetSpawner::SubscribeHub() {
    Hub::SelectedPetChanged.Subscribe(this, [this](const std::string&) { SetAndEnableSelectedPet(); });
    Hub::NoPetsSelected.Subscribe(this, [this] { UseNoPet(); });
    // The profile is not written here, so the next completed load goes by the saved choice again.
    // An id that matches no pet changes nothing.
    Hub::TemporarySelectPet.Subscribe(this, [this](const std::string& id) {
        for (const engine::Ref<Pet>& reference : _pets) {
            if (Pet* pet = reference.TryGet(); pet && pet->Id() == id) {
                // A pet found in an egg before may still lie stunned or hurt from the last time it ran.
                SetAndEnablePet(*pet, true);
                return;
            }
        }
    });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        _levelStarted = false;
        Deactivate();
    });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        // The choice comes first because the reset acts on whichever pet is current.
        CheckCurrentPet();
        ResetAndPlace();
    });
    Hub::LevelStarted.Subscribe(this, [this] {
        _levelStarted = true;
        ResetAndActivate();
    });
    Hub::RevivePlayer.Subscribe(this, [this] {
        ResetAndPlace();
        Activate();
    });
    Hub::LevelComplete.Subscribe(this, [this] {
        _levelStarted = false;
        Deactivate();
        DeactivateAllPets();
    });
    // The flag alone is cleared: a pet selected after the failure is placed but gets no AI until a
    // level starts.
    Hub::LevelFailed.Subscribe(this, [this] { _levelStarted = false; });
    Hub::PlayerDied.Subscribe(this, [this] { Deactivate(); });
}

// Stun is not checked, because a stunned pet has to be reachable for the healing that ends its
// stun.
engine::Ref<foundation::IDamagable> PetSpawner::HealablePet() const {
    if (!PetIsSpawned())
        return {};
    return engine::Ref<foundation::IDamagable>(_currentPet.TryGet());
}

engine::Vec3 PetSpawner::PetPosition() const {
    if (const Pet* pet = PetIsSpawned() ? _currentPet.TryGet() : nullptr)
        return pet->Owner().Position();
    return SpawnPosition();
}

bool PetSpawner::PetIsStunned() const {
    const Pet* pet = _currentPet.TryGet();
    return pet && pet->IsStunned();
}

std::string PetSpawner::SpawnedPetId() const {
    const Pet* pet = _currentPet.TryGet();
    return pet ? pet->Id() : std::string();
}

engine::Vec3 PetSpawner::SpawnPosition() const {
    return _spawnPoint->Position();
}

engine::Vec3 PetSpawner::SpawnDirection() const {
    return _spawnPoint->Forward();
}

void PetSpawner::DeactivateAllPets() {
    for (const engine::Ref<Pet>& reference : _pets) {
        if (Pet* pet = reference.TryGet())
            pet->Owner().SetActive(false);
    }
}

// The current pet is hidden but not forgotten. The flag makes PetIsSpawned false, and that is what
// keeps the pet out of play until another selection clears it.
void PetSpawner::UseNoPet() {
    _noPetsSelected = true;
    DeactivateAllPets();
}

void PetSpawner::CheckCurrentPet() {
    if (PlayerProfile::NoPetsSelected()) {
        UseNoPet();
        return;
    }
    SetAndEnableSelectedPet();
}

void PetSpawner::SetAndEnableSelectedPet() {
    const std::string selected = PlayerProfile::SelectedPetId().value_or("");
    // Leaves a pet already in play with its health and place. After UseNoPet the check fails even
    // for the same id, so choosing that pet again does switch its object back on.
    if (PetIsSpawned() && _currentPet->Id() == selected)
        return;
    for (const engine::Ref<Pet>& reference : _pets) {
        if (Pet* pet = reference.TryGet(); pet && pet->Id() == selected) {
            SetAndEnablePet(*pet);
            return;
        }
    }
    // A saved id that names none of the player's pets (a pet taken out of the game): play without a pet, and
    // leave the record as it is in case the pet comes back.
    engine::Log::Warning("{}no pet '{}' among the player's pets; playing without one", LogPrefix(), selected);
    // UseNoPet would keep the old pet as current, so it is dropped here together with its stun
    // subscription.
    _currentPet = {};
    _petStunEventSub.Dispose();
    UseNoPet();
}

void PetSpawner::SetAndEnablePet(Pet& pet, bool reset) {
    _noPetsSelected = false;
    if (Pet* previous = _currentPet.TryGet(); previous && previous != &pet)
        previous->Owner().SetActive(false);
    _currentPet = engine::Ref<Pet>(&pet);
    // The object is switched on before it is placed, since PlaceOnNavMesh moves nothing unless the
    // agent is at work.
    pet.Owner().SetActive(true);
    if (reset)
        pet.ResetToInitialState();
    PlaceCurrentPet();
    // A pet chosen in a running level joins the fight now; one chosen earlier waits for
    // ResetAndActivate.
    if (_levelStarted)
        pet.EnableAI();
    // The old subscription ends before the new one begins. After choosing pet A and then pet B,
    // only the stuns of B reach the tip, and choosing A twice does not report each stun twice.
    _petStunEventSub.Dispose();
    _petStunEventSub =
        pet.StunnedStateChanged.Subscribe(this, [this](bool stunned) { OnStunnedStateChanged(stunned); });
}

void PetSpawner::PlaceCurrentPet() {
    if (_noPetsSelected)
        return;
    Pet* pet = _currentPet.TryGet();
    if (!pet)
        return;
    pet->Mover().PlaceOnNavMesh(_spawnPoint->Position());
    pet->Mover().SetForward(_spawnPoint->Forward());
}

void PetSpawner::ResetAndPlace() {
    if (_noPetsSelected || !_currentPet)
        return;
    // Completing a level hides every pet but leaves the current one set, and
    // SetAndEnableSelectedPet returns early for it, so the object has to be switched on again
    // here.
    _currentPet->Owner().SetActive(true);
    _currentPet->ResetToInitialState();
    PlaceCurrentPet();
}

// Does not place the pet, which stays where the completed load put it or wherever it has moved
// since.
void PetSpawner::ResetAndActivate() {
    if (_noPetsSelected || !_currentPet)
        return;
    _currentPet->ResetToInitialState();
    _currentPet->EnableAI();
}

void PetSpawner::Activate() {
    if (_noPetsSelected || !_currentPet)
        return;
    if (!_currentPet->IsStunned())
        _currentPet->EnableAI();
}

void PetSpawner::Deactivate() {
    if (_noPetsSelected || !_currentPet)
        return;
    _currentPet->DisableAI();
}

void PetSpawner::MoveCurrentPetToNextPoint() {
    MoveCurrentPetToPoint(true);
}

void PetSpawner::MoveCurrentPetToCurrentPoint() {
    MoveCurrentPetToPoint(false);
}

void PetSpawner::MoveCurrentPetToPoint(bool next) {
    if (_noPetsSelected || !_currentPet)
        return;
    const IPetLevel* level = PetLevel::Current();
    engine::Vec3 position{0};
    // Without a level, or without such a stop, no order is given, and the position is not used.
    if (!level || !level->ControlPointPosition(next, position))
        return;
    _currentPet->AI().MoveToDestination(position);
}

void PetSpawner::StopMovingCurrentPetToPoint() {
    if (_noPetsSelected || !_currentPet)
        return;
    _currentPet->AI().StopMovingToDestination();
}

// Teaches recharging once. The first stun puts the tip at the pet, and recovery hides it and
// records the tutorial as passed, so a second stun shows nothing. A recovery while the tip is not
// up records nothing.
void PetSpawner::OnStunnedStateChanged(bool stunned) {
    engine::SceneObject* tip = _rechargeTip.TryGet();
    if (!tip)
        return;
    if (stunned) {
        if (!PlayerProfile::PetRechargeTutorialPassed() && _currentPet) {
            tip->SetPosition(_currentPet->Position());
            tip->SetActive(true);
        }
        return;
    }
    if (tip->IsActiveSelf()) {
        tip->SetActive(false);
        PlayerProfile::SetPetRechargeTutorialPassed(true);
    }
}

}  // namespace world
