// The debug panel built from its own template: F1 opens it with a row for every entry under its category's title,
// its buttons and its − and + use the same entries the driver does, and F1 closes it again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "store/debug/debug_options.h"
#include "store/debug/debug_panel.h"

namespace store {
namespace {

using foundation::PlayerProfile;

/// An empty scene for the panel to join, as the game's first scene is when the app makes it.
class EmptySceneSource final : public engine::SceneSource {
public:
    // The name has to match the one SetUp loads.
    std::vector<std::string> SceneNames() const override { return {"Empty"}; }
    std::vector<std::unique_ptr<engine::SceneObject>> Build(const std::string&, engine::Scene&) override { return {}; }
};

// Runs the real panel over an empty scene and drives it with injected keys and touches, frame by
// frame. The panel works on the shared DebugOptions and PlayerProfile, so both are reset before
// and after each test.
class DebugPanelTest : public testing_support::GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        foundation::Hub::ClearSubscribers();
        PlayerProfile::Reset();
        DebugOptions::ResetInstance();
        // The source must be set before Load asks it for the scene. It is a member, so it stays
        // alive for the whole test.
        engine::Scenes::SetSource(&source);
        engine::Scenes::Load("Empty");
        DebugPanel::Create();
        RunFrames(1);
    }
    void TearDown() override {
        DebugOptions::ResetInstance();
        PlayerProfile::Reset();
        foundation::Hub::ClearSubscribers();
        GameContentTest::TearDown();
    }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(1.0f / 60.0f);
    }
    static void PressF1() {
        // Down and up each get a frame of their own. The key is therefore seen as pressed once and
        // is released again before the next press.
        engine::Input::InjectKeyDown(engine::Key::F1);
        RunFrames(1);
        engine::Input::InjectKeyUp(engine::Key::F1);
        RunFrames(1);
    }
    static void Touch(const engine::SceneObject& object) {
        const engine::Rect rect = object.GetComponent<engine::RectTransform>()->ScreenRect();
        // Touches are given as fractions of the screen, so the rectangle's centre is divided by
        // the screen size: x 100 and width 40 on a 1000 wide screen give 0.12.
        const engine::Vec2 viewport((rect.x + rect.width / 2) / engine::Screen::Width(),
                                    (rect.y + rect.height / 2) / engine::Screen::Height());
        // The finger id is arbitrary, but the release has to use the same one.
        engine::Input::InjectFingerDown(7, viewport);
        RunFrames(1);
        engine::Input::InjectFingerUp(7);
        RunFrames(1);
    }
    static DebugPanel& Panel() {
        // The panel is looked up among the persistent scene's roots, not in the loaded "Empty"
        // scene.
        for (engine::SceneObject* root : engine::Scenes::Persistent().Roots()) {
            if (auto* panel = root->GetComponent<DebugPanel>())
                return *panel;
        }
        throw std::runtime_error("no debug panel");
    }
    static engine::SceneObject& List() { return *Panel().Owner().Find("Root/List/Viewport/Content"); }

    EmptySceneSource source;
};

TEST_F(DebugPanelTest, F1OpensARowForEachEntryUnderItsCategoryWhoseControlsUseTheEntries) {
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(List().Children().size(), 0u) << "nothing is built before the first opening";
    PressF1();
    ASSERT_TRUE(Panel().IsOpen());

    const std::vector<DebugEntry> entries = DebugOptions::Instance().Entries();
    std::vector<std::string> expected;
    std::string category;
    // Rebuilds the expected rows from the entries themselves: a title before each change of
    // category, then the entry's name. With the present list that is 29 entries in 12 categories,
    // 41 rows.
    for (const DebugEntry& entry : entries) {
        if (entry.category != category)
            expected.push_back("DebugCategory");
        category = entry.category;
        expected.push_back(entry.name);
    }
    std::vector<std::string> names;
    for (const engine::SceneObject* row : List().Children())
        names.push_back(row->Name());
    EXPECT_EQ(names, expected);

    engine::SceneObject& add = *List().Find("AddThousandSoftCurrency");
    Touch(add);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1000);
    // The buttons step by one from the default of 1, so plus gives 2 and minus gives 0.
    Touch(*List().Find("ForwardDays/Plus"));
    EXPECT_EQ(DebugOptions::Instance().ForwardDays, 2);
    Touch(*List().Find("ForwardHours/Minus"));
    EXPECT_EQ(DebugOptions::Instance().ForwardHours, 0);
    // One more frame runs before the text is read, so the field can catch up with the changed
    // option.
    RunFrames(1);
    EXPECT_EQ(List().Find("ForwardHours/Field/Text")->GetComponent<engine::Text>()->GetText(), "0");

    PressF1();
    EXPECT_FALSE(Panel().IsOpen());
}

}  // namespace
}  // namespace store
