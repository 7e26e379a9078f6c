// A fresh engine with input and the interface installed, a 540 x 960 window and helpers to build canvases.
#pragma once

#include <string>

#include "engine/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Input::Reset();
        Ui::Reset();
        Input::Install();
        Ui::Install();
    }
    void TearDown() override {
        TearDownScene();
        Input::Reset();
        Ui::Reset();
        EngineTest::TearDown();
    }

    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject& object = TestScene().CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    /// A child rectangle centred on `centre` (canvas units, relative to the parent's lower-left corner).
    static RectTransform& MakeRect(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(Vec2(0), Vec2(0));
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return rect;
    }

    /// A rectangle stretched over its whole parent.
    static RectTransform& MakeStretched(SceneObject& parent, const std::string& name) {
        SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(Vec2(0), Vec2(1));
        rect.SetSizeDelta(Vec2(0));
        return rect;
    }

    /// A button with an image, counting its clicks.
    Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size = {300, 150}) {
        RectTransform& rect = MakeRect(parent, name, centre, size);
        auto& image = rect.Owner().AddComponent<Image>();
        auto& button = rect.Owner().AddComponent<Button>();
        (void)image;
        button.OnClick().AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return button;
    }

    static Vec2 Viewport(Vec2 canvasPoint) { return canvasPoint / Canvas::kReferenceSize; }
    static Vec2 ScreenPoint(Vec2 canvasPoint) { return Canvas::CanvasToScreen(canvasPoint); }

    /// Presses and releases a finger at a canvas point, one frame each.
    void Tap(Vec2 canvasPoint, int finger = 0) {
        Input::InjectFingerDown(finger, Viewport(canvasPoint));
        RunFrames(1);
        Input::InjectFingerUp(finger);
        RunFrames(1);
    }

    std::vector<std::string> clicks;
};

}  // namespace engine::testing
