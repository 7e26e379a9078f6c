// The lobby's settings panel: its heights with and without the consent button, the states of opening and closing
// with gear taps ignored while it moves, closing at once when disabled, and the switches following the settings.
#include "screens/settings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tweens.h"
#include "foundation/profile/settings_outputs.h"
#include "publisher_kit/consent/cmp.h"
#include "screens_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// `RunSeconds()` turns seconds into whole frames with this and drops any fraction: 0.05 s is 3
// frames, 0.4 s is 24.
constexpr int kFramesPerSecond = 60;
// Serves both as the panel's `closePanelSize` and as the height the tests expect when it is
// closed. The background built in `MakePanel()` starts at the same 150.
constexpr float kClosedHeight = 150;

// `MakePanel()` builds the panel's objects in code and keeps pointers to them. The tests then tap
// the gear, run frames and read the panel through its two state flags, the background's height and
// the scale of the buttons. The pointers belong to the latest panel, so they must not be used
// after `TearDown()` until another is made.
class SettingsPanelTest : public testing::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Tweens are installed after the base has set up its fresh engine; the panel's opening and
        // closing need them to move.
        engine::Tweens::Install();
        publisher_kit::CMP::Reset();
        foundation::SettingsOutputs::Reset();
    }
    void TearDown() override {
        // The base goes first because it tears the scene down, so no panel is left alive when the
        // consent state and the outputs are reset.
        ScreensTest::TearDown();
        publisher_kit::CMP::Reset();
        foundation::SettingsOutputs::Reset();
    }

    /// The panel as its template builds it, for a player in the country `region`.
    SettingsPanel& MakePanel(const char* region) {
        // The region is set before the panel is enabled, since the consent button must already be
        // shown or hidden when this function returns.
        publisher_kit::RegionIdentifier::region = platform::Regions::Make(region);
        engine::SceneObject& object = Inactive("Settings");
        root = &object.CreateChild("Root");
        // The switches and the two other buttons hang under `Root`, so its state hides or shows
        // them together. The gear and the background are its siblings and stay visible while the
        // panel is closed.
        root->SetActive(false);
        gear = &object.CreateChild("Gear").AddComponent<engine::Button>();
        background = &object.CreateChild("Background").AddComponent<engine::RectTransform>();
        background->SetSizeDelta({150, 150});
        // Builds one switch, returns its component and hands back the `Off` picture through `off`.
        // The switch and its `Button` sit on the same object, so a test can reach the button from
        // the switch's owner.
        auto toggle = [&](const char* name, engine::SceneObject*& off) -> foundation::DisabledStateBtn& {
            engine::SceneObject& button = root->CreateChild(name);
            off = &button.CreateChild("Off");
            SetField(button.AddComponent<foundation::DisabledStateBtn>(), "button",
                     engine::Ref<engine::Button>(&button.AddComponent<engine::Button>()));
            auto& state = *button.GetComponent<foundation::DisabledStateBtn>();
            SetField(state, "offState", engine::Ref<engine::SceneObject>(off));
            return state;
        };
        sound = &toggle("Sound", soundOff);
        vibration = &toggle("Vibration", vibrationOff);
        restore = &root->CreateChild("Restore").AddComponent<engine::Button>();
        consent = &root->CreateChild("Privacy").AddComponent<engine::Button>();
        SettingsPanel& panel = object.AddComponent<SettingsPanel>();
        SetField(panel, "closePanelSize", kClosedHeight);
        SetField(panel, "root", engine::Ref<engine::SceneObject>(root));
        SetField(panel, "settingsBtn", engine::Ref<engine::Button>(gear));
        SetField(panel, "settingsBg", engine::Ref<engine::RectTransform>(background));
        SetField(panel, "vibroButtonTrm", engine::Ref<engine::SceneObject>(&vibration->Owner()));
        SetField(panel, "vibroBtn", engine::Ref<foundation::DisabledStateBtn>(vibration));
        SetField(panel, "soundButtonTrm", engine::Ref<engine::SceneObject>(&sound->Owner()));
        SetField(panel, "soundBtn", engine::Ref<foundation::DisabledStateBtn>(sound));
        SetField(panel, "restorePurchaseButtonTrm", engine::Ref<engine::SceneObject>(&restore->Owner()));
        SetField(panel, "restorePurchaseBtn", engine::Ref<engine::Button>(restore));
        SetField(panel, "consentBtnTrm", engine::Ref<engine::SceneObject>(&consent->Owner()));
        SetField(panel, "consentBtn", engine::Ref<engine::Button>(consent));
        // Enabling comes last, once every reference is filled in.
        object.SetActive(true);
        return panel;
    }
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    float Height() const { return background->SizeDelta().y; }
    static float ScaleOf(const engine::Button& button) { return button.Owner().LocalScale().x; }
    static float ScaleOf(const foundation::DisabledStateBtn& button) { return button.Owner().LocalScale().x; }

    engine::SceneObject* root = nullptr;
    engine::Button* gear = nullptr;
    engine::RectTransform* background = nullptr;
    foundation::DisabledStateBtn* sound = nullptr;
    foundation::DisabledStateBtn* vibration = nullptr;
    engine::SceneObject* soundOff = nullptr;
    engine::SceneObject* vibrationOff = nullptr;
    engine::Button* restore = nullptr;
    engine::Button* consent = nullptr;
};

// Each region goes through a full opening and closing. The closed state, the start of the movement
// and its end are checked separately, because the two flags change at different moments.
TEST_F(SettingsPanelTest, ItOpensTo400WithTwoSwitchesAndTo500WithTheConsentButtonWhereConsentIsAsked) {
    struct Case {
        const char* region;
        float height;
        bool consent;
    };
    for (const Case& c :
         {Case{"US", 400, false}, Case{"DE", 500, true}, Case{"FR", 500, true}, Case{"JP", 400, false}}) {
        // Each case gets a fresh engine, profile and consent state. The framework's own `SetUp()`
        // and `TearDown()` still run around the whole loop, so both must bear being run twice in a
        // row.
        SetUp();
        SCOPED_TRACE(c.region);
        SettingsPanel& panel = MakePanel(c.region);
        EXPECT_EQ(Height(), kClosedHeight);
        EXPECT_EQ(ScaleOf(*sound), 0);
        // The consent button's own active flag is settled at creation, while `Root` is still off.
        // Whether it is really visible is checked after the opening, through the hierarchy.
        EXPECT_EQ(consent->Owner().IsActiveSelf(), c.consent);
        EXPECT_FALSE(restore->Owner().IsActiveSelf());

        gear->Click();
        EXPECT_TRUE(panel.IsTweening());
        EXPECT_FALSE(panel.IsActive()) << "open only once the buttons have popped";
        EXPECT_TRUE(root->IsActiveSelf());
        // The 24 frames are enough for the background to grow and the buttons to pop; a longer
        // opening animation needs a longer wait here and in the tests below.
        RunSeconds(0.4f);
        EXPECT_TRUE(panel.IsActive());
        EXPECT_FALSE(panel.IsTweening());
        EXPECT_NEAR(Height(), c.height, 0.01f);
        EXPECT_NEAR(ScaleOf(*sound), 1, 1e-4f);
        EXPECT_NEAR(ScaleOf(*vibration), 1, 1e-4f);
        EXPECT_EQ(consent->Owner().IsActiveInHierarchy(), c.consent);
        if (c.consent) {
            EXPECT_NEAR(ScaleOf(*consent), 1, 1e-4f);
        }
        EXPECT_FALSE(restore->Owner().IsActiveSelf()) << "the restore button never shows";

        gear->Click();
        // Closing is not the mirror of opening: `IsActive()` turns false on the tap itself,
        // whereas on opening it turns true only at the end.
        EXPECT_FALSE(panel.IsActive());
        EXPECT_TRUE(panel.IsTweening());
        RunSeconds(0.4f);
        EXPECT_FALSE(panel.IsTweening());
        EXPECT_NEAR(Height(), kClosedHeight, 0.01f);
        EXPECT_NEAR(ScaleOf(*sound), 0, 1e-4f);
        TearDown();
    }
}

// The extra taps come 3 frames into each movement, well inside the 24 that it is given. A tap that
// was stored and played afterwards would leave the panel in the wrong state at the final checks.
TEST_F(SettingsPanelTest, GearTapsWhileItMovesAreIgnoredAndDisablingClosesItAtOnce) {
    SettingsPanel& panel = MakePanel("US");
    gear->Click();
    RunSeconds(0.05f);
    gear->Click();
    gear->Click();
    RunSeconds(0.4f);
    EXPECT_TRUE(panel.IsActive()) << "the taps during the opening did nothing";
    gear->Click();
    RunSeconds(0.05f);
    gear->Click();
    RunSeconds(0.4f);
    EXPECT_FALSE(panel.IsActive()) << "nor those during the closing";
    EXPECT_NEAR(Height(), kClosedHeight, 0.01f);
}

TEST_F(SettingsPanelTest, DisablingItMidOpeningOrOpenClosesItAtOnceWithNoButtonLeftStanding) {
    // The lobby going away leaves the panel closed, and a cut animation does not open it later. The consent button
    // hangs below the closed background, so it must be shrunk with the switches or it stays there, tappable.
    for (const char* region : {"US", "DE"}) {
        // 0.1 s is 6 frames, in the middle of the opening; 0.5 s is 30 frames, when the panel
        // stands fully open. Disabling must lead to the same closed state from both.
        for (float openFor : {0.1f, 0.5f}) {
            SetUp();
            SCOPED_TRACE(std::string(region) + " after " + std::to_string(openFor) + " s");
            SettingsPanel& panel = MakePanel(region);
            EXPECT_EQ(ScaleOf(*consent), 0) << "not standing before the first opening either";
            gear->Click();
            RunSeconds(openFor);
            panel.Owner().SetActive(false);
            EXPECT_FALSE(panel.IsActive());
            EXPECT_FALSE(panel.IsTweening());
            // No frame runs between the disabling and these checks, so the values have to be set
            // directly and not tweened. That is also why they are compared exactly, unlike those
            // at the end of an animation.
            EXPECT_EQ(Height(), kClosedHeight);
            EXPECT_EQ(ScaleOf(*sound), 0);
            EXPECT_EQ(ScaleOf(*vibration), 0);
            EXPECT_EQ(ScaleOf(*consent), 0);
            panel.Owner().SetActive(true);
            // Half a second is longer than a whole opening, so a tween that survived the disabling
            // would have time to show itself here.
            RunSeconds(0.5f);
            EXPECT_FALSE(panel.IsActive());
            EXPECT_EQ(Height(), kClosedHeight);
            EXPECT_EQ(ScaleOf(*consent), 0);
            gear->Click();
            RunSeconds(0.4f);
            EXPECT_TRUE(panel.IsActive()) << "it opens again on the next tap";
            // Disabling shrank this button to zero, so the next opening has to bring its scale
            // back as well. For US it is inactive and its scale is not checked.
            if (std::string(region) == "DE") {
                EXPECT_NEAR(ScaleOf(*consent), 1, 1e-4f) << "and the consent button pops in with the switches";
            }
            TearDown();
        }
    }
}

// The link is checked in both directions: a tap must change the profile, and a change in the
// profile must change the `Off` picture. The vibration setting is saved before the panel exists,
// so the first look must come from the profile too.
TEST_F(SettingsPanelTest, TheSwitchesWriteTheSettingsAndTheirLooksFollowTheSettings) {
    PlayerProfile::SetVibroDisabled(true);
    MakePanel("US");
    EXPECT_TRUE(vibrationOff->IsActiveSelf()) << "the saved setting at creation";
    EXPECT_FALSE(soundOff->IsActiveSelf());
    gear->Click();
    RunSeconds(0.4f);
    sound->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(PlayerProfile::SoundDisabled());
    EXPECT_TRUE(soundOff->IsActiveSelf());
    // No frame is run after the tap, so the volume has to change within the click itself.
    EXPECT_EQ(foundation::SettingsOutputs::ListenerVolume(), 0) << "muted at once";
    sound->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PlayerProfile::SoundDisabled());
    EXPECT_EQ(foundation::SettingsOutputs::ListenerVolume(), 1);
    // Vibration began disabled, so this first tap enables it, where the first tap on sound
    // disabled it.
    vibration->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PlayerProfile::VibroDisabled());
    EXPECT_FALSE(vibrationOff->IsActiveSelf());
    // A change made elsewhere shows too.
    PlayerProfile::SetSoundDisabled(true);
    EXPECT_TRUE(soundOff->IsActiveSelf());

    int restores = 0;
    Hub::RestorePurchases.Subscribe(nullptr, [&restores] { ++restores; });
    // The panel keeps this button off, so the test switches it on itself before pressing it.
    restore->Owner().SetActive(true);
    restore->Click();
    EXPECT_EQ(restores, 1) << "the hidden restore button is still wired";
}

}  // namespace
}  // namespace screens
