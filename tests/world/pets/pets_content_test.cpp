// The ten pets as content: each with its look, icon, name, preview and upgrade steps, a health stat of 1 to 10
// kills at every level, a tree that builds on the game's own tasks, and previews made on demand.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/pet_tables.h"
#include "foundation/field_setter.h"
#include "test_paths.h"
#include "world/pets/pet.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_previews.h"

namespace world::testing {
namespace {

// The loop below builds ids and template names from 1 to this number, and the list size and name
// count must match it, so adding a pet means raising it together with the content.
constexpr int kPets = 10;
constexpr float kMinKills = 1;
constexpr float kMaxKills = 10;

// Runs against the real content directory with the game's layers registered, so a failure here can
// come from a data file as well as from code. The scene gives the tests a place to instantiate
// what they load.
class PetsContentTest : public ::testing::Test {
protected:
    // Order matters: the engine comes first, the game layers are registered on top of it, and the
    // scene is made last. TearDown undoes these steps in reverse, so the scene's objects go while
    // the layers and the engine still exist.
    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        scene = std::make_unique<engine::Scene>("Test");
        scene->ActivateRoots();
    }
    void TearDown() override {
        scene.reset();
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
    }
    // Handed to RegisterGameLayers and kept as a member, so it outlives the ReleaseGameLayers call
    // in TearDown.
    app::LocalServices services{false};
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(PetsContentTest, EveryPetHasItsLookNamePreviewAndAKillBudgetOfOneToTen) {
    auto list = engine::Content::Load<foundation::PetConfigList>("config/pet_config_list");
    // With exactly ten entries here and ten different ids looked up below, the list has no room
    // for a pet the loop does not visit.
    ASSERT_EQ(list->AllConfigs().size(), static_cast<size_t>(kPets));
    std::set<std::string> names;
    engine::SceneObject& root = scene->CreateObject("Pets");
    for (int n = 1; n <= kPets; ++n) {
        const std::string id = "Pet_" + std::to_string(n);
        engine::Ref<foundation::PetConfig> config = list->GetConfigById(id);
        // An assertion and not an expectation, because the lines below dereference the config.
        ASSERT_TRUE(config) << id;
        EXPECT_TRUE(config->Icon() && config->ShadowIcon()) << id;
        // The set swallows duplicates: two pets with one name leave nine entries, which the size
        // check after the loop reports.
        names.insert(config->Name());
        const foundation::PetUpgradesConfig& upgrades = *config->UpgradesConfig();
        EXPECT_GE(upgrades.BaseHealth(), kMinKills) << id;
        EXPECT_LE(upgrades.BaseHealth(), kMaxKills) << id;
        // A step's value replaces the base stat and is not added to it: with a base of 3 and a
        // step of 5, level 2 counts 5 kills. So a step is held to the same range as the base.
        for (const foundation::StatUpgradeData& step : upgrades.HealthUpgrades()) {
            EXPECT_GE(step.Value, kMinKills) << id << " level " << step.Level;
            EXPECT_LE(step.Value, kMaxKills) << id << " level " << step.Level;
        }

        // The level pet: its tree builds from the game's tasks and shares the variables its owner fills.
        engine::SceneObject& pet = engine::Content::LoadTemplate("pets/pet_" + std::to_string(n))->Instantiate(&root);
        Pet* component = pet.GetComponent<Pet>();
        ASSERT_NE(component, nullptr) << id;
        // The number in the template name, the config id and the id stored on the component must
        // agree, since each is written separately in the content.
        EXPECT_EQ(component->Id(), id);
        engine::BehaviourTree& tree = component->AI().Behaviour();
        // Tasks find these variables by name, so a renamed one would break the binding. Has tests
        // presence, not type, which is why Self gets a typed lookup afterwards.
        for (const char* variable :
             {"Self", "SelfTrm", "Animator", "Mover", "MoveToDestination", "Destination", "Target"})
            EXPECT_TRUE(tree.Variables().Has(variable)) << id << " " << variable;
        EXPECT_TRUE(tree.FindVariable<engine::Ref<Pet>>("Self")) << id << ": Self holds another kind";
        // Looked up as the base Task, so the name is what counts here, not which attack class the
        // pet uses.
        EXPECT_NE(tree.FindTask<engine::Task>("Attack"), nullptr) << id;

        engine::SceneObject& preview =
            engine::Content::LoadTemplate("pets/preview_" + std::to_string(n))->Instantiate(&root);
        ASSERT_NE(preview.GetComponent<PetPreview>(), nullptr) << id;
        EXPECT_EQ(preview.GetComponent<PetPreview>()->PetId(), id);
        EXPECT_NE(preview.GetComponent<PetPreview>()->Animator(), nullptr);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kPets)) << "two pets share a name";
    // These two are loaded but not instantiated; the check covers that their content can be read.
    EXPECT_NO_THROW(engine::Content::LoadTemplate("pets/egg"));
    EXPECT_NO_THROW(engine::Content::LoadTemplate("pets/pets"));
}

TEST_F(PetsContentTest, EveryEggInTheWorldsShowsThePetThatHatchesFromIt) {
    int eggs = 0;
    for (const std::string& name : engine::Content::SceneNames()) {
        std::vector<std::unique_ptr<engine::SceneObject>> roots = engine::Content::BuildScene(name);
        for (const auto& root : roots) {
            // A fresh vector for each root keeps an egg from being counted or checked twice.
            std::vector<PetEgg*> found;
            root->GetComponentsInChildren(found, true);
            for (const PetEgg* egg : found) {
                ++eggs;
                ASSERT_TRUE(egg->PetConfig()) << name << ": " << egg->Owner().Name();
                EXPECT_EQ(egg->Pet().PetId(), egg->PetConfig()->Id()) << name << ": " << egg->Owner().Name();
            }
        }
    }
    // Without this the test would pass with nothing checked if no scene held an egg.
    EXPECT_GT(eggs, 0) << "no world holds an egg";
}

TEST_F(PetsContentTest, PreviewsAreMadeOnDemandAndTheRigForgetsOnlyItsLastBackground) {
    engine::SceneObject& holder = scene->CreateObject("Previews");
    // The holder stays off until the preview list is set, so the spawner first becomes active with
    // its field filled.
    holder.SetActive(false);
    // Away from the origin, so the position check below can tell a preview placed at its holder
    // from one left at zero.
    holder.SetPosition({1, 2, 3});
    auto& spawner = holder.AddComponent<PetPreviewSpawner>();
    PetPreviewSpawner::PetPreviewData entry;
    entry.Config = engine::Content::Load<foundation::PetConfig>("config/pets/pet_2");
    entry.ModelTemplate = engine::Content::LoadTemplate("pets/preview_2");
    // The list holds Pet_2 alone. Pet_7 exists in the game's content but is unknown to this
    // spawner, so asking for it must give null and create no child.
    foundation::testing::SetField(spawner, "allPreviews", std::vector<PetPreviewSpawner::PetPreviewData>{entry});
    holder.SetActive(true);

    EXPECT_EQ(spawner.Spawn("Pet_7"), nullptr);
    EXPECT_EQ(holder.ChildCount(), 0u) << "an unknown pet makes nothing";
    PetPreview* one = spawner.Spawn("Pet_2");
    // A second request for the same pet makes a second object; the spawner does not hand back the
    // first one.
    PetPreview* two = spawner.Spawn("Pet_2");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(holder.ChildCount(), 2u);
    EXPECT_EQ(one->Owner().Position(), holder.Position());

    engine::SceneObject& rig = scene->CreateObject("Rig");
    rig.SetActive(false);
    engine::SceneObject& stage = rig.CreateChild("Stage");
    engine::SceneObject& background = rig.CreateChild("Background");
    auto& chooser = rig.AddComponent<PetPreviewChooser>();
    auto& camera = rig.AddComponent<PetPreviewCamera>();
    foundation::testing::SetField(camera, "root", engine::Ref<engine::SceneObject>(&stage));
    foundation::testing::SetField(camera, "previewChooser", engine::Ref<PetPreviewChooser>(&chooser));
    foundation::testing::SetField(camera, "addBackgroundGOParent", engine::Ref<engine::SceneObject>(&background));
    rig.SetActive(true);
    const engine::Template& backdrop = *engine::Content::LoadTemplate("pets/preview_3");
    engine::SceneObject& first = camera.AddObjectToBackground(backdrop);
    engine::SceneObject& last = camera.AddObjectToBackground(backdrop);
    EXPECT_EQ(background.ChildCount(), 2u);
    // Two backgrounds came from one template, and switching the camera off destroys the later one.
    // The rig remembers a single background, so the earlier stays until something else removes it.
    camera.Toggle(false);
    EXPECT_FALSE(first.IsDestroying());
    EXPECT_TRUE(last.IsDestroying());
    // Destroy first marks an object; its place among the children is freed here, taking the count
    // from 2 to 1.
    engine::Frame::ProcessDestroys();
    EXPECT_EQ(background.ChildCount(), 1u);
}

}  // namespace
}  // namespace world::testing
