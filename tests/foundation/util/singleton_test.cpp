// Scene singletons: found in the loaded scenes, also before their own create has run, and searched again once gone.
#include "foundation/util/singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"

namespace foundation {
namespace {

/// The manager under test.
class Manager final : public Singleton<Manager> {};

/// Asks for the manager from its own create, before the manager's object (later in the scene) is created.
class EarlyAsker final : public engine::Component {
public:
    static inline bool foundInCreate = false;

protected:
    void OnCreate() override { foundInCreate = static_cast<bool>(Manager::Instance()); }
};

/// Builds "Game": an asker first, then the manager.
class GameSource final : public engine::SceneSource {
public:
    std::vector<std::string> SceneNames() const override { return {"Game"}; }
    std::vector<std::unique_ptr<engine::SceneObject>> Build(const std::string&, engine::Scene&) override {
        std::vector<std::unique_ptr<engine::SceneObject>> roots;
        roots.push_back(std::make_unique<engine::SceneObject>("Asker"));
        roots.back()->AddComponent<EarlyAsker>();
        roots.push_back(std::make_unique<engine::SceneObject>("Managers"));
        roots.back()->AddComponent<Manager>();
        return roots;
    }
};

class SingletonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::SetSource(&_source);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Scenes::SetSource(nullptr);
    }

private:
    GameSource _source;
};

TEST_F(SingletonTest, IsMissingUntilTheSceneLoadsAndIsFoundBeforeItsOwnCreate) {
    EarlyAsker::foundInCreate = false;
    EXPECT_FALSE(Manager::Instance());
    EXPECT_FALSE(Manager::ObjectExists());

    engine::Scenes::Load("Game");
    EXPECT_TRUE(EarlyAsker::foundInCreate);
    engine::Ref<Manager> manager = Manager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->ObjectName(), "Managers");
    EXPECT_TRUE(Manager::ObjectExists());
}

TEST_F(SingletonTest, SearchesAgainOnceTheCachedInstanceIsDestroyed) {
    engine::Scenes::Load("Game");
    Manager* first = Manager::Instance().TryGet();
    ASSERT_NE(first, nullptr);

    engine::Scenes::Load("Game");  // a single load: the old scene goes at the end of the frame
    RunFrames(1);
    EXPECT_FALSE(Manager::ObjectExists());
    engine::Ref<Manager> second = Manager::Instance();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(Manager::InstanceNoVerbose().TryGet(), second.TryGet());
}

}  // namespace
}  // namespace foundation
