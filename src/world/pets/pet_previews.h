// Pets shown outside the fight: a display model without health, AI or navigation, a chooser that shows one model
// of a set, a preview rig around a chooser, and a spawner that makes a model for a pet on demand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "foundation/data/pet_tables.h"

namespace engine {
class Animator;
}

namespace world {

/// A pet's display model (pet shop, pet offer, a breaking egg, the finish of a level).
class PetPreview final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    const std::string& PetId() const;
    engine::Animator* Animator() const;

private:
    engine::Ref<foundation::PetConfig> _petConfig;
    engine::Ref<engine::Animator> _animator;
};

/// Shows one preview of a fixed set.
class PetPreviewChooser final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Shows exactly the previews of that pet; an id no preview has hides them all.
    void Choose(std::string_view petId);
    void DisableAll();

private:
    std::vector<engine::Ref<PetPreview>> _allPreviews;
};

/// A preview rig (camera and stage) with a chooser and a background that popups may add one object to.
class PetPreviewCamera final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Toggle(bool state);
    void ChooserPetPreview(std::string_view petId);
    /// Makes an object from the template under the background; an object added before stays.
    engine::SceneObject& AddObjectToBackground(const engine::Template& source);
    /// Destroys the object added last, if any.
    void RemoveObjectFromBackground();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<PetPreviewChooser> _previewChooser;
    engine::Ref<engine::SceneObject> _addBackgroundGOParent;
    engine::Ref<engine::SceneObject> _addBackgroundGO;
};

/// Makes a pet's display model on demand, at the spawner and under it.
class PetPreviewSpawner final : public engine::Component {
public:
    /// A pet and the template of its display model.
    struct PetPreviewData {
        engine::Ref<foundation::PetConfig> Config;
        engine::Ref<engine::Template> ModelTemplate;
        void Describe(engine::Fields& fields);
    };

    void Describe(engine::Fields& fields) override;
    /// A new model of the first entry for that pet, or nullptr (and nothing made) when the list has none.
    PetPreview* Spawn(std::string_view petId);

private:
    std::vector<PetPreviewData> _allPreviews;
};

}  // namespace world
