// A fresh engine, hub and player record for each screens test, and components set up in code as content would.
#pragma once

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "screens/screen_seams.h"

namespace screens::testing {

class ScreensTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        ResetScreenSeams();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
    }
    void TearDown() override {
        TearDownScene();
        EngineTest::TearDown();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        ResetScreenSeams();
        foundation::UpdateSystem::Reset();
    }

    /// An inactive object of the test scene; activate it once its fields are set.
    engine::SceneObject& Inactive(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = parent ? parent->CreateChild(name) : TestScene().CreateObject(name);
        object.SetActive(false);
        return object;
    }

    /// Appends the subject's name to `journal` at every publish from now on.
    template <class S>
    void Record(S& subject, const std::string& name) {
        subject.Subscribe(nullptr, [this, name](const auto&...) { journal.push_back(name); });
    }

    std::vector<std::string> journal;
};

}  // namespace screens::testing
