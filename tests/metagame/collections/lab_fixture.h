// The laboratory as its template builds it, with the lobby's laboratory button, over the real hand list; a record
// whose hands a test sets; and journals of the advertisement requests and the hand changes announced.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "metagame/collections/hand_menu.h"
#include "metagame/collections/lab_ui.h"
#include "metagame/tutorials/lab_tutorial.h"
#include "test_paths.h"

namespace metagame::testing {

// Runs the laboratory window and its lobby button on a real engine while the tests steer it
// through the profile, the hub and simulated frames. The engine, hub, profile, remote values and
// update system are process-wide, so SetUp clears them before filling them and TearDown clears
// them again. A test first writes the record it needs, then calls MakeLab, then Open; the lookups
// from Root downwards dereference what they find and work only after MakeLab. Hub subscriptions
// fill the counters and journals, which start empty with each test.
class LabTest : public ::testing::Test {
protected:
    // The fixed step of simulated time: sixty frames make a second however long the test itself
    // takes to run.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        // Takes the services member by reference to this fixture's own object, which outlives the
        // release of the layers in TearDown.
        app::RegisterGameLayers(services);
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // The record of a player who has played a few levels: the starting hands worn, the first pair owned.
        for (const char* id : {"LightHand", "WaterHand", "FireHand", "KnifeHand"})
            foundation::PlayerProfile::UnlockedHandIds().insert(id);
        // The worn hands are set before the journals below subscribe, so nothing from this
        // preparation can land in changes.
        foundation::PlayerProfile::SetSelectedLeftHandId(std::string("LightHand"));
        foundation::PlayerProfile::SetSelectedRightHandId(std::string("WaterHand"));
        // The lambdas hold this, so TearDown has to clear the hub's subscribers before the fixture
        // is destroyed.
        foundation::Hub::ShowInterstitial.Subscribe(
            nullptr, [this](const foundation::InterstitialAdRequest&) { ++interstitials; });
        foundation::Hub::ShowRewardedVideo.Subscribe(
            nullptr, [this](const foundation::RewardedVideoAdRequest& request) { videos.push_back(request); });
        foundation::Hub::LeftHandChanged.Subscribe(nullptr,
                                                   [this](const std::string& id) { changes.push_back("L:" + id); });
        foundation::Hub::RightHandChanged.Subscribe(nullptr,
                                                    [this](const std::string& id) { changes.push_back("R:" + id); });
    }
    void TearDown() override {
        // The engine goes down before the resets, so whatever its shutdown still writes to the
        // profile or the hub is wiped before the next test.
        engine::Engine::Shutdown();
        app::ReleaseGameLayers();
        foundation::UpdateSystem::Reset();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
    }

    /// The window and the lobby button on a canvas, created as the scene creates them.
    LabUI& MakeLab() {
        engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("Canvas");
        // The canvas stays inactive until both templates hang under it, so the window and the
        // button become active together, under a finished canvas.
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& window = engine::Content::LoadTemplate("meta/lab_window")->Instantiate(&canvas);
        engine::SceneObject& button = engine::Content::LoadTemplate("meta/lab_button")->Instantiate(&canvas);
        canvas.SetActive(true);
        lab = window.GetComponent<LabUI>();
        labButton = &button;
        // One frame passes before the test sees the window, so work that waits for the first
        // update is done.
        Frames(1);
        return *lab;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(kFrame);
    }
    // Rounds up to whole frames: 0.1 takes six, 0.11 takes seven. A wait meant to outlast an
    // animation needs some time to spare.
    static void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            engine::Frame::Run(kFrame);
    }
    void Open() {
        foundation::Hub::ToggleLab.Publish(true);
        Frames(1);
    }
    // No frame passes here, unlike in Open, so a check right after Close sees what the window did
    // within the publish itself.
    void Close() { foundation::Hub::ToggleLab.Publish(false); }

    // The child that opening and closing switch on and off; the object that carries LabUI is its
    // parent.
    engine::SceneObject& Root() const { return *lab->Owner().Find("Root"); }
    HandMenu& Menu(const char* side) const {
        return *Root().Find(std::string("Menus/") + side + "Menu")->GetComponent<HandMenu>();
    }
    /// A tab by side ("Left", "Right") and name ("Basic", "Super").
    HandTab& Tab(const char* side, const char* tab) const {
        return *Root().Find(std::string("Menus/") + side + "Menu/" + tab + "/List")->GetComponent<HandTab>();
    }
    // A fatal ASSERT needs a void function, so the EXPECT here just puts the id in the log. The id
    // must be one that this tab lists.
    HandItem& Item(const char* side, const char* tab, const std::string& id) const {
        HandItem* item = Tab(side, tab).GetItemById(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    LabTutorial& Tutorial() const { return *Root().Find("Tutorial")->GetComponent<LabTutorial>(); }
    engine::SceneObject& Marker() const { return *Root().Find("TutorialMarker"); }
    engine::SceneObject& Blocker() const { return *Root().Find("InputBlocker"); }
    gameplay::PreviewHandChooser& Preview(const char* side) const {
        return *Root()
                    .Find(std::string("Preview/View/Models/") + side + "HandChooser")
                    ->GetComponent<gameplay::PreviewHandChooser>();
    }
    /// The id of the one preview hand a chooser shows, or "" when it shows none.
    static std::string Shown(const gameplay::PreviewHandChooser& chooser) {
        // Looks at each hand's own active flag, so the answer does not depend on whether the
        // window above it is open.
        for (const engine::Ref<gameplay::PreviewHand>& hand : chooser.Hands()) {
            if (hand->Owner().IsActiveSelf())
                return hand->Id();
        }
        return {};
    }
    static void Press(HandItem& item) { item.SelectButton().Click(); }

    app::LocalServices services{false};
    // Null until MakeLab has run, as is labButton.
    engine::Ref<LabUI> lab;
    engine::SceneObject* labButton = nullptr;
    int interstitials = 0;
    // The requests are kept whole, callbacks included, so a test can play the advertisement's part
    // by calling them.
    std::vector<foundation::RewardedVideoAdRequest> videos;
    // Hand changes in the order announced, the side before the id: "L:LightHand", "R:FireHand".
    std::vector<std::string> changes;
};

}  // namespace metagame::testing
