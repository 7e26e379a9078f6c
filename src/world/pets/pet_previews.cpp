/*
 * Switches display models of pets on and off by pet id, or makes one from a template. The preview
 * rig passes the id to its chooser, which compares it with the configuration of each model, while
 * the spawner looks it up in a list of its own. The rig also remembers one added background
 * object, which goes when the rig is hidden.
 */
#include "world/pets/pet_previews.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace world {

void PetPreview::Describe(engine::Fields& fields) {
    fields.Required("petConfig", _petConfig);
    fields.Optional("animator", _animator);
}

const std::string& PetPreview::PetId() const {
    return _petConfig->Id();
}

engine::Animator* PetPreview::Animator() const {
    return _animator.TryGet();
}

void PetPreviewChooser::Describe(engine::Fields& fields) {
    fields.Optional("allPreviews", _allPreviews);
}

// Each model is set either way, so the one shown before is hidden in the same pass, and two
// previews of one pet both show.
void PetPreviewChooser::Choose(std::string_view petId) {
    for (const engine::Ref<PetPreview>& reference : _allPreviews) {
        if (PetPreview* preview = reference.TryGet())
            preview->Owner().SetActive(preview->PetId() == petId);
    }
}

void PetPreviewChooser::DisableAll() {
    for (const engine::Ref<PetPreview>& reference : _allPreviews) {
        if (PetPreview* preview = reference.TryGet())
            preview->Owner().SetActive(false);
    }
}

void PetPreviewCamera::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("previewChooser", _previewChooser);
    fields.Required("addBackgroundGOParent", _addBackgroundGOParent);
}

void PetPreviewCamera::OnCreate() {
    Toggle(false);
}

// Showing the rig leaves the background object alone, but hiding it destroys that object, so it
// has to be added again for the next showing.
void PetPreviewCamera::Toggle(bool state) {
    _root->SetActive(state);
    if (!state)
        RemoveObjectFromBackground();
}

void PetPreviewCamera::ChooserPetPreview(std::string_view petId) {
    _previewChooser->Choose(petId);
}

engine::SceneObject& PetPreviewCamera::AddObjectToBackground(const engine::Template& source) {
    engine::SceneObject& added = source.Instantiate(&*_addBackgroundGOParent);
    _addBackgroundGO = engine::Ref<engine::SceneObject>(&added);
    return added;
}

void PetPreviewCamera::RemoveObjectFromBackground() {
    if (engine::SceneObject* added = _addBackgroundGO.TryGet())
        added->Destroy();
    // Emptied so that a second call finds nothing to destroy.
    _addBackgroundGO = {};
}

void PetPreviewSpawner::PetPreviewData::Describe(engine::Fields& fields) {
    fields.Required("config", Config);
    fields.Required("modelTemplate", ModelTemplate);
}

void PetPreviewSpawner::Describe(engine::Fields& fields) {
    fields.Optional("allPreviews", _allPreviews);
}

PetPreview* PetPreviewSpawner::Spawn(std::string_view petId) {
    for (const PetPreviewData& entry : _allPreviews) {
        // The empty check comes first, as an entry without a config has no id to compare.
        if (!entry.Config || entry.Config->Id() != petId)
            continue;
        engine::SceneObject& model = entry.ModelTemplate->Instantiate(&Owner(), Owner().Position(), Owner().Rotation());
        return model.GetComponentInChildren<PetPreview>(true);
    }
    return nullptr;
}

}  // namespace world
