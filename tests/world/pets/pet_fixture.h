// A world with a flat navigation mesh, a stand-in level of targets and pets built in code the way their template
// builds them: agent, tree, pet, mover and tree owner on one object, with their upgrade steps.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "foundation/data/table_builders.h"
#include "foundation/profile/player_profile.h"
#include "world/pets/pet.h"
#include "world/pets/pet_level.h"
#include "world/pets/pet_tasks.h"
#include "world/test_targets.h"
#include "world/world_fixture.h"

namespace world::testing {

/// A target of the stand-in level: a TestTarget that a pet can find and aim at.
class TestTargetable final : public engine::Component, public foundation::ITargetable {
public:
    engine::Ref<foundation::IDamagable> DamagableTarget() const override {
        return engine::Ref<foundation::IDamagable>(Owner().GetComponent<TestTarget>());
    }
    engine::Vec3 Position() const override { return Owner().Position(); }
};

/// The level as the pet sees it, set by the test.
class FakePetLevel final : public IPetLevel {
public:
    bool IsLevelReady() const override { return ready; }
    void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) const override {
        buffer = targets;
    }
    bool ControlPointPosition(bool next, engine::Vec3& position) const override {
        if (!hasPoints)
            return false;
        position = next ? nextPoint : currentPoint;
        return true;
    }

    bool ready = true;
    std::vector<engine::Ref<foundation::ITargetable>> targets;
    bool hasPoints = true;
    engine::Vec3 currentPoint{0};
    engine::Vec3 nextPoint{0, 0, 8};
};

class PetTest : public WorldTest {
protected:
    static constexpr float kFloorHalf = 20;

    void SetUp() override {
        WorldTest::SetUp();
        foundation::PlayerProfile::Reset();
        RegisterPetTasks();
        engine::TaskRegistry::Register<engine::CompareSharedBool>("CompareSharedBool");
        engine::NavMesh::Clear();
        engine::NavMesh::SetGeometrySource(nullptr);
        engine::NavGeometry floor;
        floor.AddBox({0, -0.5f, 0}, {kFloorHalf, 0.5f, kFloorHalf});
        ASSERT_TRUE(engine::NavMesh::Build(floor, {}));
        PetLevel::Install(&level);
    }
    void TearDown() override {
        PetLevel::Install(nullptr);
        engine::NavMesh::Clear();
        WorldTest::TearDown();
        foundation::PlayerProfile::Reset();
    }

    /// Upgrade steps with a base of `kills` kills; health level 2 reads `levelTwoKills`.
    engine::Ref<foundation::PetUpgradesConfig> Upgrades(int32_t kills, float levelTwoKills = 0) {
        auto& upgrades = tables.Keep<foundation::PetUpgradesConfig>();
        SetField(upgrades, "baseAttack", 30.0f);
        SetField(upgrades, "baseHealth", kills);
        std::vector<foundation::StatUpgradeData> steps;
        if (levelTwoKills > 0)
            steps.push_back({2, levelTwoKills, 100, 0.5f});
        SetField(upgrades, "healthUpgrades", steps);
        return engine::Ref<foundation::PetUpgradesConfig>(&upgrades);
    }

    engine::Ref<foundation::PetConfig> Config(const std::string& id, int32_t kills = 3) {
        engine::Ref<foundation::PetConfig> config = tables.Pet(id);
        SetField(*config, "upgradesConfig", Upgrades(kills));
        return config;
    }

    /// A pet at `position`, created and switched on, whose tree is `tree` (none: an empty selector).
    Pet& MakePet(const std::string& id, const engine::Vec3& position = {0, 0, 0},
                 engine::TreeNodeDef tree = {"Selector"}) {
        return MakePet(Config(id), position, std::move(tree));
    }
    Pet& MakePet(engine::Ref<foundation::PetConfig> config, const engine::Vec3& position = {0, 0, 0},
                 engine::TreeNodeDef tree = {"Selector"}) {
        engine::SceneObject& object = TestScene().CreateObject(config->Id());
        object.SetActive(false);
        object.SetPosition(position);
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.speed = 6;
        agent.acceleration = 40;
        auto& behaviour = object.AddComponent<engine::BehaviourTree>();
        behaviour.SetTree(std::move(tree));
        auto& pet = object.AddComponent<Pet>();
        auto& mover = object.AddComponent<PetMover>();
        auto& ai = object.AddComponent<PetAI>();
        SetField(pet, "config", config);
        SetField(pet, "ai", engine::Ref<PetAI>(&ai));
        SetField(pet, "mover", engine::Ref<PetMover>(&mover));
        SetField(mover, "agent", engine::Ref<engine::NavMeshAgent>(&agent));
        SetField(ai, "behaviour", engine::Ref<engine::BehaviourTree>(&behaviour));
        SetField(ai, "self", engine::Ref<Pet>(&pet));
        SetField(ai, "mover", engine::Ref<PetMover>(&mover));
        object.SetActive(true);
        return pet;
    }

    /// A living target of the level at `position`.
    TestTarget& AddTarget(const engine::Vec3& position, float health = 100,
                          foundation::TargetType type = foundation::TargetType::Creature) {
        engine::SceneObject& object = TestScene().CreateObject("Target");
        object.SetPosition(position);
        auto& target = object.AddComponent<TestTarget>();
        target.health = health;
        target.type = type;
        level.targets.emplace_back(&object.AddComponent<TestTargetable>());
        return target;
    }

public:
    /// A tree node of a task, its fields bound to variables or given as text.
    static engine::TreeNodeDef Task(std::string type, std::vector<std::pair<std::string, std::string>> bindings,
                                    std::vector<std::pair<std::string, std::string>> values = {}) {
        engine::TreeNodeDef node;
        node.type = type;
        node.name = std::move(type);
        for (auto& [field, variable] : bindings)
            node.fields.push_back({field, variable, ""});
        for (auto& [field, value] : values)
            node.fields.push_back({field, "", value});
        return node;
    }

protected:
    static foundation::ITargetable* TargetOf(const Pet& pet) {
        auto variable = pet.AI().Behaviour().FindVariable<foundation::TargetableReference>("Target");
        return variable ? variable->value.Value.TryGet() : nullptr;
    }

    foundation::testing::TableBuilder tables;
    FakePetLevel level;
};

}  // namespace world::testing
