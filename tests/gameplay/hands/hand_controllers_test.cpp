// The calling contract every hand relies on: when an aiming hand is reset, starts, aims, ends and is switched off;
// where a drag puts the aim and the hand; and how the rig chooses, hides and shows the hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/player/player_controller.h"

namespace gameplay::testing {
namespace {

using engine::Input;
using engine::Vec2;
using engine::Vec3;
using foundation::testing::SetField;

/// Writes down every call the controllers make, with what the aim and the hand's pose were at that moment.
class RecordingHand final : public AimHand {
public:
    std::string Id() const override { return id; }
    bool IsSyncCompatible() const override { return false; }
    void ResetToInitialState() override {
        calls.push_back("Reset");
        AimHand::ResetToInitialState();
    }
    void StartAiming(Aim& aim) override {
        calls.push_back("Start");
        savedAtStart = aim.SavedPos();
        targetAtStart = aim.Target().LocalPosition();
    }
    void EndAiming(Aim&) override { calls.push_back("End"); }
    void TakeAim(Aim& aim, float deltaTime) override {
        calls.push_back("Take");
        target = aim.Target().LocalPosition();
        pose = Owner().LocalPosition();
        forward = Owner().Forward();
        lastDelta = deltaTime;
    }
    void SimulateBeam(Aim&, Vec3&, Vec3&) override {}

    std::string id = "Recording";
    std::vector<std::string> calls;
    Vec3 savedAtStart{0}, targetAtStart{0}, target{0}, pose{0}, forward{0};
    float lastDelta = 0;
};

/// A tap hand that counts its taps.
class CountingTapHand final : public TapHand {
public:
    std::string Id() const override { return id; }
    void Tap(const engine::Ray&) override { ++taps; }
    std::string id = "Tapping";
    int taps = 0;
};

class HandControllersTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Tweens::Install();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        engine::SceneObject& canvas = MakeCanvas();
        left = &MakeArea(canvas, "Left", {0, 0}, {0.5f, 1});
        right = &MakeArea(canvas, "Right", {0.5f, 0}, {1, 1});
        engine::SceneObject& fullObject = TestScene().CreateObject("Full");
        fullObject.SetActive(false);
        full = &fullObject.AddComponent<FullScreenInput>();
        SetField(*full, "inputs", std::vector<engine::Ref<HandInput>>{left, right});
        fullObject.SetActive(true);
        aim = &MakeAim(TestScene().CreateObject("Aim"), {4, 3, 0});
    }
    void TearDown() override {
        ControlHub::Reset();
        foundation::UpdateSystem::Reset();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        engine::Tweens::Reset();
        UiTest::TearDown();
    }

    HandInput& MakeArea(engine::SceneObject& canvas, const std::string& name, Vec2 min, Vec2 max) {
        engine::RectTransform& rect = MakeStretched(canvas, name);
        rect.SetAnchors(min, max);
        rect.Owner().AddComponent<engine::Image>();
        auto& input = rect.Owner().AddComponent<HandInput>();
        SetField(input, "rectTransform", engine::Ref<engine::RectTransform>(&rect));
        return input;
    }

    static Aim& MakeAim(engine::SceneObject& object, Vec3 radius) {
        object.SetActive(false);
        engine::SceneObject& target = object.CreateChild("Target");
        auto& result = object.AddComponent<Aim>();
        SetField(result, "target", engine::Ref<engine::SceneObject>(&target));
        SetField(result, "radius", radius);
        object.SetActive(true);
        return result;
    }

    /// An aiming controller on its own object with the hand on a child, created inactive and wired as the rig does.
    AimHandController& MakeAimController(engine::SceneObject& parent, const std::string& id, bool wire = true) {
        engine::SceneObject& object = parent.CreateChild(id);
        object.SetActive(false);
        auto& hand = object.CreateChild("Hand").AddComponent<RecordingHand>();
        hand.id = id;
        auto& controller = object.AddComponent<AimHandController>();
        SetField(controller, "hand", engine::Ref<AimHand>(&hand));
        if (wire) {
            controller.SetAim(aim);
            controller.SetInput(left);
        }
        object.SetActive(true);
        return controller;
    }

    static RecordingHand& HandOf(const HandController& controller) {
        return *controller.Owner().Find("Hand")->GetComponent<RecordingHand>();
    }

    void Down(int finger, Vec2 at) {
        Input::InjectFingerDown(finger, Viewport(at));
        RunFrames(1);
    }
    void Move(int finger, Vec2 at) {
        Input::InjectFingerMove(finger, Viewport(at));
        RunFrames(1);
    }
    void Up(int finger) {
        Input::InjectFingerUp(finger);
        RunFrames(1);
    }

    HandInput* left = nullptr;
    HandInput* right = nullptr;
    FullScreenInput* full = nullptr;
    Aim* aim = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(HandControllersTest, AHeldDragStartsAimsEveryFrameAndEndsOnceInThatOrder) {
    AimHandController& controller = MakeAimController(TestScene().CreateObject("Side"), "Beam");
    RecordingHand& hand = HandOf(controller);
    EXPECT_EQ(hand.calls, Calls{"Reset"}) << "reset when created";

    Down(0, {200, 600});
    RunFrames(15);
    EXPECT_EQ(hand.calls, Calls{"Reset"}) << "a hold while control is off does nothing";
    Up(0);

    controller.ToggleControl(true);
    aim->Target().SetLocalPosition({1, 1, 0});
    Down(0, {200, 600});
    Move(0, {254, 600});
    RunFrames(3);
    ASSERT_GE(hand.calls.size(), 3u);
    EXPECT_EQ(hand.calls[1], "Start");
    EXPECT_EQ(hand.savedAtStart, Vec3(1, 1, 0)) << "the aim is saved before the hand starts";
    EXPECT_EQ(hand.targetAtStart, Vec3(1, 1, 0));
    EXPECT_TRUE(controller.IsWorking());
    const size_t takes = hand.calls.size() - 2;
    EXPECT_EQ(takes, 4u) << "one aim a frame from the first drag frame";
    EXPECT_FLOAT_EQ(hand.lastDelta, 1.0f / 60);
    EXPECT_NEAR(hand.target.x, 1 + 0.1f * 9, 1e-3f) << "a tenth of the area's width moves the aim 0.9";
    Up(0);
    RunFrames(2);
    EXPECT_EQ(hand.calls.back(), "End");
    EXPECT_EQ(std::count(hand.calls.begin(), hand.calls.end(), "End"), 1);
    EXPECT_FALSE(controller.IsWorking());

    // Switched off in the middle of a hold: one end, through the reset of control, and nothing at the release.
    hand.calls.clear();
    Down(0, {200, 600});
    Move(0, {210, 600});
    controller.ToggleControl(false);
    Up(0);
    RunFrames(3);
    EXPECT_EQ(std::count(hand.calls.begin(), hand.calls.end(), "End"), 1);
    EXPECT_EQ(hand.calls.back(), "End");
    EXPECT_FALSE(controller.IsWorking());
}

TEST_F(HandControllersTest, ADragMovesTheAimFromItsSavedPointInsideTheBoxAndLeansTheHand) {
    struct Case {
        Vec2 drag;  // in area widths
        Vec3 target;
        Vec3 pose;
    };
    AimHandController& controller = MakeAimController(TestScene().CreateObject("Side"), "Beam");
    RecordingHand& hand = HandOf(controller);
    controller.ToggleControl(true);
    for (const Case& c : {Case{{1.2f, 1.2f}, {4, 3, 0}, {0.2f, 0.2f, 0}}, Case{{-0.5f, 0}, {-4, 0, 0}, {-0.15f, 0, 0}},
                          Case{{0.25f, -0.25f}, {2.25f, -1.5f, 0}, {0.1125f, -0.1f, 0}}}) {
        SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
        aim->Target().SetLocalPosition(Vec3(0));
        const Vec2 press{400, 900};
        Down(0, press);
        Move(0, press + c.drag * 540.0f);
        RunFrames(1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hand.target[axis], c.target[axis], 1e-4f) << axis;
            EXPECT_NEAR(hand.pose[axis], c.pose[axis], 1e-4f) << axis;
        }
        const Vec3 toTarget = glm::normalize(aim->TargetPosition() - hand.Owner().Position());
        EXPECT_GT(glm::dot(hand.forward, toTarget), 0.9999f) << "the hand faces the aim";
        Up(0);
    }
    // Back at the press point of a hold, the aim is back at the saved point.
    aim->Target().SetLocalPosition({1, -1, 0});
    Down(0, {300, 900});
    RunFrames(12);
    Move(0, {500, 900});
    Move(0, {300, 900});
    EXPECT_NEAR(hand.target.x, 1, 1e-4f);
    Up(0);
}

TEST_F(HandControllersTest, ATapReachesTheTapHandOnlyWhileItsControlIsOn) {
    engine::SceneObject& object = TestScene().CreateObject("Tapper");
    object.SetActive(false);
    auto& hand = object.CreateChild("Hand").AddComponent<CountingTapHand>();
    auto& controller = object.AddComponent<TapHandController>();
    SetField(controller, "hand", engine::Ref<TapHand>(&hand));
    controller.SetInput(full);
    object.SetActive(true);
    Down(0, {800, 600});
    Up(0);
    EXPECT_EQ(hand.taps, 0);
    controller.ToggleControl(true);
    Down(0, {800, 600});
    Up(0);
    Down(1, {200, 600});
    Up(1);
    EXPECT_EQ(hand.taps, 2) << "a tap on either half";
    controller.ToggleControl(false);
    Down(0, {800, 600});
    Up(0);
    EXPECT_EQ(hand.taps, 2);
}

class PlayerHandsTest : public HandControllersTest {
protected:
    void SetUp() override {
        HandControllersTest::SetUp();
        ControlHub::LeftHandInput = left;
        ControlHub::RightHandInput = right;
        ControlHub::FullScreenInput = full;
        rig = &TestScene().CreateObject("Hands");
        rig->SetActive(false);
        rightSide = &rig->CreateChild("Right");
        beam = &MakeAimController(*rightSide, "Beam", false);
        other = &MakeAimController(*rightSide, "Other", false);
        engine::SceneObject& tapObject = rightSide->CreateChild("Tapper");
        auto& tapHand = tapObject.CreateChild("Hand").AddComponent<CountingTapHand>();
        tapper = &tapObject.AddComponent<TapHandController>();
        SetField(*tapper, "hand", engine::Ref<TapHand>(&tapHand));
        animation = &rig->AddComponent<PlayerHandsAnimation>();
        SetField(*animation, "handsParent", engine::Ref<engine::SceneObject>(rig));
        SetField(*animation, "finalHandsMove", Vec3(0, -1, 0));
        hands = &rig->AddComponent<PlayerHandsController>();
        SetField(*hands, "handsAnimation", engine::Ref<PlayerHandsAnimation>(animation));
        SetField(*hands, "leftAim", engine::Ref<Aim>(aim));
        SetField(*hands, "rightAim", engine::Ref<Aim>(aim));
        SetField(*hands, "leftHands", std::vector<engine::Ref<HandController>>{});
        SetField(*hands, "rightHands", std::vector<engine::Ref<HandController>>{beam, other, tapper});
        foundation::PlayerProfile::SetSelectedRightHandId(std::string("Beam"));
    }

    engine::SceneObject* rig = nullptr;
    engine::SceneObject* rightSide = nullptr;
    AimHandController* beam = nullptr;
    AimHandController* other = nullptr;
    TapHandController* tapper = nullptr;
    PlayerHandsAnimation* animation = nullptr;
    PlayerHandsController* hands = nullptr;
};

TEST_F(PlayerHandsTest, AHandChangeBeforeStartUpWaitsAndStartUpChoosesTheRecordsHand) {
    rig->SetActive(true);  // created, not yet started
    foundation::Hub::RightHandChanged.Publish("Other");
    foundation::Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    EXPECT_FALSE(other->IsControlEnabled()) << "no aim or input to give it yet";
    RunFrames(1);
    ASSERT_TRUE(hands->IsWired());
    EXPECT_EQ(hands->RightHandController(), beam);
    EXPECT_TRUE(beam->Owner().IsActiveSelf());
    EXPECT_TRUE(beam->IsControlEnabled());
    EXPECT_FALSE(other->Owner().IsActiveSelf());
    EXPECT_FALSE(tapper->Owner().IsActiveSelf());

    // The wired controller aims from the right half.
    Down(0, {800, 600});
    Move(0, {820, 600});
    RunFrames(1);
    EXPECT_TRUE(beam->IsWorking());
    Up(0);
}

TEST_F(PlayerHandsTest, ChoosingByIdSwitchesTheSideAndUnknownIdsLeaveTheChoiceAlone) {
    rig->SetActive(true);
    RunFrames(1);
    foundation::Hub::RightHandChanged.Publish("Other");
    EXPECT_EQ(hands->RightHandController(), other);
    EXPECT_EQ(hands->SyncRightController(), other);
    EXPECT_FALSE(beam->IsControlEnabled());

    foundation::Hub::RightHandChanged.Publish("Tapping");
    EXPECT_EQ(hands->RightHandController(), tapper);
    EXPECT_EQ(hands->SyncRightController(), nullptr) << "a tap hand takes no part in the merge";
    EXPECT_TRUE(tapper->IsControlEnabled());

    foundation::Hub::RightHandChanged.Publish("Nobody");
    EXPECT_EQ(hands->RightHandController(), tapper) << "the choice keeps its last value";
    for (HandController* controller : std::vector<HandController*>{beam, other, tapper}) {
        EXPECT_FALSE(controller->Owner().IsActiveSelf());
        EXPECT_FALSE(controller->IsControlEnabled());
    }
}

TEST_F(PlayerHandsTest, HidingMovesTheHandsAwayWithoutControlAndShowingCompletesTheMoveFirst) {
    rig->SetActive(true);
    RunFrames(1);
    foundation::Hub::PlayerDied.Publish();
    EXPECT_FALSE(beam->IsControlEnabled());
    RunFrames(30);
    const float halfway = rig->LocalPosition().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -1);
    foundation::Hub::RevivePlayer.Publish();
    EXPECT_EQ(rig->LocalPosition(), Vec3(0));
    RunFrames(120);
    EXPECT_EQ(rig->LocalPosition(), Vec3(0)) << "the finished move does not carry on";
    EXPECT_TRUE(beam->IsControlEnabled()) << "the record's hand is chosen again";
}

}  // namespace
}  // namespace gameplay::testing
