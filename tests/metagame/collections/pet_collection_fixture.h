// The pet offer and the pet shop over the game's own templates, in a small scene: the pets manager over the real pet
// list, the game settings, a canvas to put a window on, and a journal of what they announce and ask for.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/game_settings.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "test_paths.h"

namespace metagame::testing {

/// Remote values from one key; every other key keeps its code default.
class OneValueSource final : public foundation::RemoteConfigSource {
public:
    // Compares the whole key, so a flag whose name merely begins the same is not affected.
    std::string GetValue(std::string_view wanted) const override { return wanted == key ? value : std::string(); }
    std::string key;
    std::string value;
};

// Prepares the process-wide state, the managers and the journal, so that a test just picks a
// record and a template: set the level or a remote flag first, then create the window with Window,
// then Press its buttons and compare the journal. The journal is one list for several subjects, so
// it shows the order between different announcements as well as their number.
class PetCollectionTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so this class's own work lies
        // wholly within its lifetime.
        EngineTest::SetUp();
        using foundation::Hub;
        foundation::PlayerProfile::Reset();
        Hub::ClearSubscribers();
        foundation::PetsManager::ResetStatics();
        foundation::CustomRemoteConfigValues::Reset();
        // The content directory must be installed before Managers, which loads the pet list and
        // the game settings from it.
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // The subscriptions come before Managers, so anything the managers announce as they become
        // active is recorded too.
        Note(Hub::PetOfferPopupShown, "PetOfferPopupShown");
        Note(Hub::PetOfferPopupClosed, "PetOfferPopupClosed");
        Hub::PetUnlocked.Subscribe(nullptr, [this](const std::string& id) { journal.push_back("PetUnlocked:" + id); });
        Hub::SelectedPetChanged.Subscribe(
            nullptr, [this](const std::string& id) { journal.push_back("SelectedPetChanged:" + id); });
        Note(Hub::NoPetsSelected, "NoPetsSelected");
        Hub::ShowInterstitial.Subscribe(
            nullptr, [this](const foundation::InterstitialAdRequest&) { journal.push_back("ShowInterstitial"); });
        Hub::ShowRewardedVideo.Subscribe(nullptr, [this](const foundation::RewardedVideoAdRequest& request) {
            // The newest request replaces the one before, while the journal keeps an entry for
            // each. A test plays the advertisement by calling the callbacks of this copy.
            video = request;
            journal.push_back("ShowRewardedVideo");
        });
        Managers();
    }
    void TearDown() override {
        // SwitchOff may have installed a pointer to the remote member, so it is withdrawn before
        // the fixture is destroyed.
        foundation::RemoteConfigSource::Install(nullptr);
        foundation::UpdateSystem::Reset();
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
        foundation::Hub::ClearSubscribers();
        foundation::PetsManager::ResetStatics();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::PlayerProfile::Reset();
        EngineTest::TearDown();
    }

    /// The game's template at `path`, made under a canvas of the persistent scene.
    template <class T>
    T& Window(const std::string& path) {
        // The persistent scene is also where Managers puts its objects, so the window and the
        // managers live side by side.
        engine::Scene& scene = engine::Scenes::Persistent();
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        // Kept inactive until the template hangs under it, so the window becomes active once, with
        // its canvas complete.
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& object = engine::Content::LoadTemplate(path)->Instantiate(&canvas);
        canvas.SetActive(true);
        // The component is looked up on the template's root object, and a wrong type ends the test
        // with the path in the message.
        T* component = object.GetComponent<T>();
        if (!component)
            throw std::logic_error(path + " has no such component");
        return *component;
    }

    /// A player's press: it counts only on an active, interactable button.
    static void Press(engine::SceneObject& root, const std::string& path) {
        // The path is relative to the given root. A missing object throws, so a misspelt path
        // fails the test instead of passing for a press that had no effect.
        engine::SceneObject* object = root.Find(path);
        if (!object)
            throw std::logic_error("no object " + path);
        object->GetComponent<engine::Button>()->Click();
    }

    // The number becomes part of the asset's path: 3 loads "config/pets/pet_3".
    static engine::Ref<foundation::PetConfig> Pet(int number) {
        return engine::Content::Load<foundation::PetConfig>("config/pets/pet_" + std::to_string(number));
    }

    /// Shows the player level number `level` (from 1).
    static void AtLevel(int level) { foundation::PlayerProfile::SetVisualLevelIndex(level - 1); }

    /// Switches a remote flag off, as a fetched configuration would.
    void SwitchOff(const std::string& key) {
        // Key and value must be in place before the fetch, which is when they are read. The source
        // holds a single pair, so a second call overwrites the first key.
        remote.key = key;
        remote.value = "false";
        foundation::RemoteConfigSource::Install(&remote);
        foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
    }

    // A member, so it lasts from the registration in SetUp until TearDown has released the layers.
    app::LocalServices services{false};
    OneValueSource remote;
    std::vector<std::string> journal;
    // Empty until the first request, so a test can also check that no video was asked for.
    std::optional<foundation::RewardedVideoAdRequest> video;  // the last one asked for

private:
    // For subjects that carry no value. The name is captured by copy, because the string passed in
    // is gone once SetUp moves on.
    void Note(foundation::HubSubject<void>& subject, const std::string& name) {
        subject.Subscribe(nullptr, [this, name] { journal.push_back(name); });
    }

    void Managers() {
        using foundation::testing::SetField;
        engine::SceneObject& managers = engine::Scenes::Persistent().CreateObject("Managers");
        // The parent is inactive while the children get their components and data, so both
        // managers become active with their lists already set.
        managers.SetActive(false);
        auto& pets = managers.CreateChild("PetsManager").AddComponent<foundation::PetsManager>();
        SetField(pets, "petsList", engine::Content::Load<foundation::PetConfigList>("config/pet_config_list"));
        auto& settings = managers.CreateChild("SettingsManager").AddComponent<foundation::SettingsManager>();
        SetField(settings, "gameSettings", engine::Content::Load<foundation::GameSettings>("config/game_settings"));
        // Activates both managers together, as the last step of SetUp; from here on a test may
        // create its window.
        managers.SetActive(true);
    }
};

}  // namespace metagame::testing
