/*
 * Runs a stop whose goal is to break a pet egg. The egg is invulnerable from Initialize until
 * Play, and breaking it starts a timed routine that passes the stop, sends the pet to its spawn
 * place and then selects it. If the pet is already owned, the egg is hidden and the stop marked to
 * be skipped.
 */
#include "gameplay/levels/egg_control_point.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_spawner.h"

namespace gameplay {

using foundation::Hub;

void EggControlPoint::Describe(engine::Fields& fields) {
    ControlPoint::Describe(fields);
    fields.Required("egg", _egg);
}

world::PetEgg& EggControlPoint::Egg() const {
    return *_egg;
}

// An egg without a pet config counts as not owned, so it is not skipped.
bool EggControlPoint::PetIsOwned() const {
    const foundation::PetConfig* pet = _egg->PetConfig().TryGet();
    return pet && foundation::PetsManager::IsUnlocked(*pet);
}

void EggControlPoint::SkipEgg() {
    _egg->Owner().SetActive(false);
    _shouldBeSkipped = true;
}

void EggControlPoint::Initialize(const engine::Camera& mainCamera) {
    ControlPoint::Initialize(mainCamera);
    _egg->SetInvulnerabiltiy(true);
    if (PetIsOwned()) {
        SkipEgg();
        return;
    }
    _petUnlockedSub.Dispose();
    // The pet may be unlocked elsewhere after this check, so the stop keeps listening and skips
    // itself when the matching id arrives.
    _petUnlockedSub = Hub::PetUnlocked.Subscribe(this, [this](const std::string& id) {
        if (const foundation::PetConfig* pet = _egg->PetConfig().TryGet(); pet && pet->Id() == id)
            SkipEgg();
    });
}

void EggControlPoint::Play() {
    _isActivated = true;
    // Covers a stop played despite an owned pet: it passes at once instead of waiting for an egg
    // to break.
    if (PetIsOwned()) {
        _isPassed = true;
        Passed.Publish();
        return;
    }
    _egg->SetInvulnerabiltiy(false);
    _eggBrokenEventSub.Dispose();
    _eggBrokenEventSub =
        _egg->Broken.Subscribe(this, [this](const engine::Ref<foundation::PetConfig>& config) { OnEggBroken(config); });
}

void EggControlPoint::Stop() {
    _isActivated = false;
    _eggBrokenEventSub.Dispose();
}

void EggControlPoint::GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) {
    buffer.clear();
    buffer.emplace_back(_egg.TryGet());
}

void EggControlPoint::OnEggBroken(const engine::Ref<foundation::PetConfig>& config) {
    _eggBrokenEventSub.Dispose();
    Hub::PetFound.Publish(config);
    StartRoutine(HandOver(config));
}

// The config is taken by value so the coroutine keeps its own reference across the waits. The stop
// passes after the first delay, before the pet has finished its run.
engine::Routine EggControlPoint::HandOver(engine::Ref<foundation::PetConfig> config) {
    co_await engine::Seconds(kPassDelay);
    _isPassed = true;
    Passed.Publish();
    if (world::PetSpawner* spawner = world::PetSpawner::Instance().TryGet()) {
        engine::Vec3 target = spawner->SpawnPosition();
        engine::NavHit hit;
        // Snaps the target to the navigation mesh; if no point is found, the spawner's own
        // position is used.
        if (engine::NavMesh::SamplePosition(target, engine::NavMesh::kAnyDistance, hit))
            target = hit.position;
        _egg->MovePetTo(target, spawner->SpawnDirection(), kRunToSpawnSeconds, kTurnSeconds);
    }
    co_await engine::Seconds(kHandOverDelay);
    _egg->TogglePet(false);
    if (const foundation::PetConfig* pet = config.TryGet())
        Hub::TemporarySelectPet.Publish(pet->Id());
}

}  // namespace gameplay
