// The game's own content with every layer's types registered, for tests that read or load real content.
#pragma once

#include <gtest/gtest.h>

#include "app/assembly.h"
#include "engine/engine.h"
#include "test_paths.h"

namespace testing_support {

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
    }
    void TearDown() override {
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
    }
    app::LocalServices services{false};
};

}  // namespace testing_support
