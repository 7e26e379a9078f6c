/*
 * Connects the pet classes to the content system by name, adds the behaviour-tree tasks, and hooks
 * the spawner's static state into the process reset.
 */
#include "world/pets/register_pet_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "world/pets/pet.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_previews.h"
#include "world/pets/pet_spawner.h"
#include "world/pets/pet_tasks.h"

namespace world {

void RegisterPetTypes() {
    using engine::Content;
    // Content refers to a component by this string, so renaming the C++ class must leave it
    // unchanged.
    Content::RegisterComponent<Pet>("Pet");
    Content::RegisterComponent<PetMover>("PetMover");
    Content::RegisterComponent<PetAI>("PetAI");
    Content::RegisterComponent<PetEgg>("PetEgg");
    Content::RegisterComponent<PetSpawner>("PetSpawner");
    Content::RegisterComponent<PetPreview>("PetPreview");
    Content::RegisterComponent<PetPreviewChooser>("PetPreviewChooser");
    Content::RegisterComponent<PetPreviewCamera>("PetPreviewCamera");
    Content::RegisterComponent<PetPreviewSpawner>("PetPreviewSpawner");
    RegisterPetTasks();
    // Statics outlive the objects of a run, so they need this explicit reset.
    engine::Process::AddReset("PetSpawner", [] { PetSpawner::ResetStatics(); });
}

}  // namespace world
