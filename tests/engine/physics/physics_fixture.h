// A fresh engine with the physics world installed, and builders for the scenery the tests share.
#pragma once

#include <memory>

#include "engine/engine_fixture.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::Reset();
        Physics::Install();
    }
    void TearDown() override {
        TearDownScene();
        Physics::Reset();
        EngineTest::TearDown();
    }

    /// A static box floor whose top face lies at y = `top`.
    SceneObject& Floor(float top = 0) {
        SceneObject& floor = TestScene().CreateObject("Floor");
        floor.SetPosition({0, top - 0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        return floor;
    }

    /// A dynamic sphere of `radius` and `mass` at a position.
    Rigidbody& Ball(const Vec3& position, float radius = 0.25f, float mass = 1) {
        SceneObject& ball = TestScene().CreateObject("Ball");
        ball.SetPosition(position);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetMass(mass);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return body;
    }

    static void Steps(int count) { RunFrames(count, Time::kFixedDeltaTime); }
};

}  // namespace engine::testing
