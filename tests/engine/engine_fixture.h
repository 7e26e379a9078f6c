// A fresh engine for each test: no scenes, no routines, time at zero.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/process.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() {
        Scenes::Reset();
        Routines::Reset();
        Frame::Reset();
        Time::Reset();
    }

    /// A loaded, active scene to put objects into.
    Scene& TestScene() {
        if (!_scene) {
            _scene = std::make_unique<Scene>("Test");
            _scene->ActivateRoots();
        }
        return *_scene;
    }

    static void RunFrames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i)
            Frame::Run(delta);
    }

    void TearDownScene() { _scene.reset(); }

private:
    std::unique_ptr<Scene> _scene;
};

}  // namespace engine::testing
