// A lobby scene built in code with the managers over the player record, a fresh record, and a journal of what the
// managers announced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/table_builders.h"
#include "foundation/hub/hub.h"
#include "foundation/hub/hub_journal.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"

namespace foundation::testing {

/// Builds the "Lobby" scene from roots a test prepared.
class PreparedSource final : public engine::SceneSource {
public:
    std::vector<std::string> SceneNames() const override { return {"Lobby"}; }
    std::vector<std::unique_ptr<engine::SceneObject>> Build(const std::string&, engine::Scene&) override {
        return std::move(roots);
    }
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
};

class ManagersTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        PetsManager::ResetStatics();
        engine::Random::Seed(3);
        engine::Scenes::SetSource(&_source);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Scenes::SetSource(nullptr);
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        PetsManager::ResetStatics();
    }

    /// An inactive object with one component, whose fields the test sets before the scene loads.
    template <class T>
    T& Prepare(const std::string& name) {
        _source.roots.push_back(std::make_unique<engine::SceneObject>(name));
        return _source.roots.back()->AddComponent<T>();
    }
    void LoadLobby() { engine::Scenes::Load("Lobby"); }

    /// Writes "Subject:value" for each publish of the subject from now on.
    void Record(HubSubject<std::string>& subject, const std::string& name) { testing::Record(journal, subject, name); }
    void Record(HubSubject<void>& subject, const std::string& name) { testing::Record(journal, subject, name); }

    TableBuilder tables;
    std::vector<std::string> journal;

private:
    PreparedSource _source;
};

}  // namespace foundation::testing
