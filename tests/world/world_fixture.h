// A fresh world for each test: physics, the dispatcher, a pooler whose templates are built in code, the
// dynamic-object registry and the projectile registry.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/engine_fixture.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "foundation/util/material_block_lookup.h"
#include "world/environment/dynamic_objects_handler.h"
#include "world/projectiles/projectiles_handler.h"

namespace world::testing {

using foundation::testing::SetField;

/// Builds each test template's copies with the function registered for it.
class CodeTemplates final : public foundation::TemplateInstantiator {
public:
    using Build = std::function<void(engine::SceneObject&)>;

    /// A template whose copies `build` fills; the template lives as long as the fixture.
    const engine::Template& Add(std::string name, Build build) {
        auto source = std::make_unique<engine::Template>();
        source->SetName(name);
        const engine::Template& result = *source;
        // The key is the template's address, so two templates may share a name. Moving the
        // unique_ptr into the list below does not move the template, and the key stays valid.
        _builds[&result] = std::move(build);
        _templates.push_back(std::move(source));
        return result;
    }
    engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) override {
        engine::SceneObject& copy = parent.CreateChild(prefab.Name());
        // The copy is inactive while its build function fills it, and goes back to the caller that
        // way unless the function activates it.
        copy.SetActive(false);
        // A prefab that did not come from Add has no entry, and at() throws std::out_of_range.
        _builds.at (&prefab)(copy);
        ++copies;
        return copy;
    }
    // References handed out by Add dangle after this; the count of copies is kept.
    void Clear() {
        _builds.clear();
        _templates.clear();
    }
    int copies = 0;

private:
    std::map<const engine::Object*, Build> _builds;
    std::vector<std::unique_ptr<engine::Template>> _templates;
};

class WorldTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::Reset();
        engine::Physics::Install();
        engine::Tweens::Install();
        foundation::Hub::ClearSubscribers();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        foundation::MaterialBlockLookup::Reset();
        foundation::PoolingExt::Reset();
        // The pooling code now holds a pointer into this fixture, which TearDown takes back before
        // the templates go.
        foundation::PoolingExt::SetInstantiator(&templates);
        engine::SceneObject& services = TestScene().CreateObject("World");
        pooler = &services.AddComponent<foundation::GenericPooler>();
        registry = &services.AddComponent<DynamicObjectsHandler>();
        projectiles = &services.AddComponent<ProjectilesHandler>();
    }
    void TearDown() override {
        // The scene goes first and its pending destroys are processed while the pools, hub, tweens
        // and physics are still set up; the resets follow.
        TearDownScene();
        engine::Frame::ProcessDestroys();
        foundation::PoolingExt::Reset();
        foundation::PoolingExt::SetInstantiator(nullptr);
        foundation::UpdateSystem::Reset();
        foundation::Hub::ClearSubscribers();
        engine::Tweens::Reset();
        engine::Physics::Reset();
        // Templates are freed only after the pools are reset and the instantiator is detached.
        templates.Clear();
        EngineTest::TearDown();
    }

    /// Runs frames until `seconds` of game time have passed.
    static void RunSeconds(float seconds, float delta = 1.0f / 50.0f) {
        // Adding 0.5 rounds to the nearest whole frame: 0.035 s at 0.02 s gives 1.75 + 0.5, cut to
        // 2 frames. Less than half a frame runs none.
        const int frames = static_cast<int>(seconds / delta + 0.5f);
        RunFrames(frames, delta);
    }

    // The source should come from templates.Add, since a new copy is built by looking up its
    // address there.
    template <class T>
    T& Take(const engine::Template& source) {
        return foundation::PoolingExt::Pool<T>(source);
    }

    CodeTemplates templates;
    // These three point at components of the "World" scene object, which owns them; use them only
    // between SetUp and TearDown.
    foundation::GenericPooler* pooler = nullptr;
    DynamicObjectsHandler* registry = nullptr;
    ProjectilesHandler* projectiles = nullptr;
};

}  // namespace world::testing
