// The real game scene under the playtest driver for checking how screens look: readable text, fingertip touch
// targets, nothing outside the view. SCRAPSTORM_SCREENS_SHOTS=DIR keeps the pictures taken.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playtest/driver.h"

namespace screens::testing {

constexpr float kMinTextHeight = 32;    // canvas units
constexpr float kMinTouchTarget = 110;  // canvas units
constexpr float kSlack = 1;             // rounding of the layout, canvas units

class ScreensLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("scrapstorm_screens_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        Launch();
    }
    /// Starts the game on the data folder, or starts it again there (the first is closed as its window would be).
    void Launch() {
        _driver.reset();
        playtest::DriverSettings settings;
        settings.dataDir = (_folder / "data").string();
        settings.clock = "2026-03-02T12:00:00Z";
        _driver = std::make_unique<playtest::Driver>(settings);
        // The game opens in the kit's first scene; these tests start where the game scene comes in.
        constexpr int kGameSceneLimitFrames = 1800;
        for (int frame = 0; frame < kGameSceneLimitFrames && !engine::Scenes::Find("game"); ++frame)
            _driver->Step();
        ASSERT_NE(engine::Scenes::Find("game"), nullptr) << "the game scene did not come in";
        Run("wait 3");
        // The title screen of the start stands in for the lobby until the level flow shows this one.
        if (engine::SceneObject* title = engine::Scenes::Active()->Find("Canvas/Lobby"))
            title->SetActive(false);
    }
    /// Starts the game again on a record at the second level, whose lobby waits for a tap on play: the first level
    /// starts by itself as soon as it has loaded.
    void LaunchOnTheSecondLevel() {
        Run("level 2");
        Run("pause");
        Launch();
    }
    void TearDown() override {
        _driver.reset();
        std::filesystem::remove_all(_folder);
    }
    void Run(const std::string& command) {
        const auto answer = nlohmann::json::parse(_driver->Execute(command));
        ASSERT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
    }
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("SCRAPSTORM_SCREENS_SHOTS"))
            Run("shot " + (std::filesystem::path(folder) / (name + ".png")).string());
    }
    static engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = engine::Scenes::Active()->Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }
    static engine::Rect RectOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->CanvasRect();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
               b.y + kSlack < a.y + a.height;
    }

    /// Whether a rectangle mask above `object` clips it away whole, as it does the rows of a list out of its window.
    static bool MaskedAway(const engine::SceneObject& object) {
        const engine::Rect rect = RectOf(object);
        for (const engine::SceneObject* above = object.Parent(); above; above = above->Parent()) {
            const engine::RectMask* mask = above->GetComponent<engine::RectMask>();
            if (mask && mask->IsEnabled() && !Overlap(rect, RectOf(*above)))
                return true;
        }
        return false;
    }

    /// Every visible text and button under `root` is readable, large enough to press and inside the view.
    static void ExpectReadableAndInView(const engine::SceneObject& root) {
        std::vector<engine::Text*> texts;
        root.GetComponentsInChildren(texts);
        for (const engine::Text* text : texts) {
            if (!text->Owner().IsActiveInHierarchy() || text->GetText().empty() || MaskedAway(text->Owner()))
                continue;
            const engine::Rect rect = RectOf(text->Owner());
            const std::string where = text->Owner().Path() + " '" + text->GetText() + "'";
            const float scale = text->Owner().LossyScale().y;
            EXPECT_GE(text->FontSize() * scale + kSlack, kMinTextHeight) << where;
            EXPECT_GE(rect.x, -kSlack) << where;
            EXPECT_GE(rect.y, -kSlack) << where;
            EXPECT_LE(rect.x + rect.width, engine::Canvas::kReferenceSize.x + kSlack) << where;
            EXPECT_LE(rect.y + rect.height, engine::Canvas::kReferenceSize.y + kSlack) << where;
            if (!text->Style().wrap && !text->Style().bestFit) {
                const float needed = text->PreferredSize(std::numeric_limits<float>::infinity()).x * scale;
                EXPECT_LE(needed, rect.width + kSlack) << where << " is clipped";
            }
        }
        std::vector<engine::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        for (const engine::Button* button : buttons) {
            if (!button->Owner().IsActiveInHierarchy())
                continue;
            const engine::Rect rect = RectOf(button->Owner());
            EXPECT_GE(std::min(rect.width, rect.height) + kSlack, kMinTouchTarget) << button->Owner().Path();
        }
    }

    std::filesystem::path _folder;
    std::unique_ptr<playtest::Driver> _driver;
};

}  // namespace screens::testing
