// The calling contract every hand relies on: when an aiming hand is reset, starts, aims, ends and is switched off;
// where a drag puts the aim and the hand; how the rig chooses, hides and shows the hands; and when two crossing
// beams merge.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/hands/sync_processor.h"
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
    // Returns a field rather than a constant, so that several recording hands can stand in one rig
    // and each be chosen by its own id.
    std::string Id() const override { return id; }
    bool IsSyncCompatible() const override { return false; }
    void ResetToInitialState() override {
        calls.push_back("Reset");
        AimHand::ResetToInitialState();
    }
    // Copies both positions at the moment of the call. The target moves in later frames, so
    // reading it afterwards could not show whether the aim had been saved before the hand was
    // started.
    void StartAiming(Aim& aim) override {
        calls.push_back("Start");
        savedAtStart = aim.SavedPos();
        targetAtStart = aim.Target().LocalPosition();
    }
    void EndAiming(Aim&) override { calls.push_back("End"); }
    // Each call overwrites the values of the one before, so the fields hold the latest frame,
    // while the number of calls can be read from the log.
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
    // Process-wide state is emptied before the first component is made, so that no subscriber,
    // profile value or update entry of an earlier test reaches this one. TearDown empties it again
    // before the base class takes the scene down.
    void SetUp() override {
        UiTest::SetUp();
        engine::Tweens::Install();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        engine::SceneObject& canvas = MakeCanvas();
        // The two areas meet at the middle of a canvas 1080 units wide: a press at x 200 falls on
        // the left one and a press at x 800 on the right one.
        left = &MakeArea(canvas, "Left", {0, 0}, {0.5f, 1});
        right = &MakeArea(canvas, "Right", {0.5f, 0}, {1, 1});
        engine::SceneObject& fullObject = TestScene().CreateObject("Full");
        // Switched off while it is wired, so that the component becomes active only once its list
        // of inputs is in place.
        fullObject.SetActive(false);
        full = &fullObject.AddComponent<FullScreenInput>();
        SetField(*full, "inputs", std::vector<engine::Ref<HandInput>>{left, right});
        fullObject.SetActive(true);
        // The radius is the half size of the box that holds the aim: 4 to either side, 3 up and
        // down, and no depth.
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

    // The object is off until target and radius are set, so the aim goes live with both. An object
    // that was on before the call is switched off for a moment as well.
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
        // With wire false the aim and the input stay unset. The rig tests use this, because there
        // PlayerHandsController has to hand them over. A wired controller listens to the left half
        // whichever parent it gets.
        if (wire) {
            controller.SetAim(aim);
            controller.SetInput(left);
        }
        object.SetActive(true);
        return controller;
    }

    // Finds the hand by the child name MakeAimController gives it and doesn't check the results,
    // so it suits only controllers made there. A controller whose hand is a CountingTapHand has no
    // RecordingHand to return.
    static RecordingHand& HandOf(const HandController& controller) {
        return *controller.Owner().Find("Hand")->GetComponent<RecordingHand>();
    }

    // Each finger helper injects one event and runs one frame, so events are handled one at a
    // time. That frame counts: a test that expects a number of calls has to include the frames
    // spent in these helpers.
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

// Three holds are compared: one with control off, one with control on until the release, and one
// that loses control halfway. The log shows the order of calls, and the counts show that a hold
// ends once however it ends.
TEST_F(HandControllersTest, AHeldDragStartsAimsEveryFrameAndEndsOnceInThatOrder) {
    AimHandController& controller = MakeAimController(TestScene().CreateObject("Side"), "Beam");
    RecordingHand& hand = HandOf(controller);
    EXPECT_EQ(hand.calls, Calls{"Reset"}) << "reset when created";

    Down(0, {200, 600});
    // 15 frames at 60 a second are 0.25 s, long enough for the press to become a hold. The missing
    // Start is therefore due to the control being off and not to a press that was too short.
    RunFrames(15);
    EXPECT_EQ(hand.calls, Calls{"Reset"}) << "a hold while control is off does nothing";
    Up(0);

    controller.ToggleControl(true);
    // A target away from zero lets the saved point be told apart from the zero that savedAtStart
    // begins with.
    aim->Target().SetLocalPosition({1, 1, 0});
    Down(0, {200, 600});
    // 54 units are a tenth of the 540 unit area. The move also turns the press into a hold in this
    // very frame, so the first aim falls here and the next three in the frames below, which makes
    // four.
    Move(0, {254, 600});
    RunFrames(3);
    ASSERT_GE(hand.calls.size(), 3u);
    EXPECT_EQ(hand.calls[1], "Start");
    EXPECT_EQ(hand.savedAtStart, Vec3(1, 1, 0)) << "the aim is saved before the hand starts";
    EXPECT_EQ(hand.targetAtStart, Vec3(1, 1, 0));
    EXPECT_TRUE(controller.IsWorking());
    // Takes away the one Reset and the one Start; the rest of the log is aims, as the finger is
    // still down.
    const size_t takes = hand.calls.size() - 2;
    EXPECT_EQ(takes, 4u) << "one aim a frame from the first drag frame";
    EXPECT_FLOAT_EQ(hand.lastDelta, 1.0f / 60);
    // The drag of 0.1 is multiplied by 9 and added to the saved x of 1, which gives 1.9, well
    // inside the box limit of 4.
    EXPECT_NEAR(hand.target.x, 1 + 0.1f * 9, 1e-3f) << "a tenth of the area's width moves the aim 0.9";
    Up(0);
    RunFrames(2);
    EXPECT_EQ(hand.calls.back(), "End");
    EXPECT_EQ(std::count(hand.calls.begin(), hand.calls.end(), "End"), 1);
    EXPECT_FALSE(controller.IsWorking());

    // Switched off in the middle of a hold: one end, through the reset of control, and nothing at the release.
    hand.calls.clear();
    Down(0, {200, 600});
    // The move makes the press a running hold at once. Without it the control would go off during
    // a mere press, and there would be no aiming to end.
    Move(0, {210, 600});
    controller.ToggleControl(false);
    Up(0);
    RunFrames(3);
    EXPECT_EQ(std::count(hand.calls.begin(), hand.calls.end(), "End"), 1);
    EXPECT_EQ(hand.calls.back(), "End");
    EXPECT_FALSE(controller.IsWorking());
}

// The expected target is the saved point plus the drag, times 9 along x and 6 along y, held inside
// the box. For the drag 0.25, -0.25 that is 2.25 and -1.5. For -0.5 along x it would be -4.5,
// which stops at -4.
TEST_F(HandControllersTest, ADragMovesTheAimFromItsSavedPointInsideTheBoxAndLeansTheHand) {
    struct Case {
        Vec2 drag;  // in area widths
        Vec3 target;
        // The lean follows the aim's share of the box: 2.25 of 4 times 0.2 is 0.1125, and -1.5 of
        // 3 times 0.2 is -0.1. Fully to the left it is expected to stop at -0.15, short of the 0.2
        // reached on the right.
        Vec3 pose;
    };
    AimHandController& controller = MakeAimController(TestScene().CreateObject("Side"), "Beam");
    RecordingHand& hand = HandOf(controller);
    controller.ToggleControl(true);
    for (const Case& c : {Case{{1.2f, 1.2f}, {4, 3, 0}, {0.2f, 0.2f, 0}}, Case{{-0.5f, 0}, {-4, 0, 0}, {-0.15f, 0, 0}},
                          Case{{0.25f, -0.25f}, {2.25f, -1.5f, 0}, {0.1125f, -0.1f, 0}}}) {
        SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
        // The aim starts from where it was left, so each case puts it back in the centre.
        // Otherwise the end point of the last case would be added to this one.
        aim->Target().SetLocalPosition(Vec3(0));
        const Vec2 press{400, 900};
        Down(0, press);
        // With the drag of 1.2 the finger ends at x 1048, over the right half. The left area still
        // measures it, because the press began there.
        Move(0, press + c.drag * 540.0f);
        RunFrames(1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hand.target[axis], c.target[axis], 1e-4f) << axis;
            EXPECT_NEAR(hand.pose[axis], c.pose[axis], 1e-4f) << axis;
        }
        const Vec3 toTarget = glm::normalize(aim->TargetPosition() - hand.Owner().Position());
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; above 0.9999 means less than about 0.8 degrees apart.
        EXPECT_GT(glm::dot(hand.forward, toTarget), 0.9999f) << "the hand faces the aim";
        Up(0);
    }
    // Back at the press point of a hold, the aim is back at the saved point.
    aim->Target().SetLocalPosition({1, -1, 0});
    Down(0, {300, 900});
    RunFrames(12);
    // 200 units would carry the aim 3.33 to the right, from 1 to 4.33, and the box stops it at 4.
    // Going back to the press point must still give 1; adding up the steps from the stopped point
    // would give 0.67.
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
    // The tap controller gets the merged input, so one hand hears taps on both halves. It needs no
    // aim.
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
    // The rig is built switched off and left so, which lets each test decide what happens before,
    // between and after activation and the first frame. The inputs are put in ControlHub
    // beforehand, and the base TearDown resets it.
    void SetUp() override {
        HandControllersTest::SetUp();
        ControlHub::LeftHandInput = left;
        ControlHub::RightHandInput = right;
        ControlHub::FullScreenInput = full;
        rig = &TestScene().CreateObject("Hands");
        rig->SetActive(false);
        rightSide = &rig->CreateChild("Right");
        // Made without aim or input, under a parent that is still off. Both have to come from
        // PlayerHandsController, which is what the start-up test looks at.
        beam = &MakeAimController(*rightSide, "Beam", false);
        other = &MakeAimController(*rightSide, "Other", false);
        engine::SceneObject& tapObject = rightSide->CreateChild("Tapper");
        auto& tapHand = tapObject.CreateChild("Hand").AddComponent<CountingTapHand>();
        tapper = &tapObject.AddComponent<TapHandController>();
        SetField(*tapper, "hand", engine::Ref<TapHand>(&tapHand));
        animation = &rig->AddComponent<PlayerHandsAnimation>();
        SetField(*animation, "handsParent", engine::Ref<engine::SceneObject>(rig));
        // Hidden hands travel one unit down from the rig's resting place at zero, so a y between
        // -1 and 0 means the move is under way.
        SetField(*animation, "finalHandsMove", Vec3(0, -1, 0));
        hands = &rig->AddComponent<PlayerHandsController>();
        SetField(*hands, "handsAnimation", engine::Ref<PlayerHandsAnimation>(animation));
        SetField(*hands, "leftAim", engine::Ref<Aim>(aim));
        SetField(*hands, "rightAim", engine::Ref<Aim>(aim));
        // With no hands on the left, the tests follow the right side alone, and one aim can serve
        // as both.
        SetField(*hands, "leftHands", std::vector<engine::Ref<HandController>>{});
        SetField(*hands, "rightHands", std::vector<engine::Ref<HandController>>{beam, other, tapper});
        // The hand in the player's record is the first in the list and differs from the one the
        // tests ask for by event, so it is clear which source made a choice.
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

// Both events arrive after activation but before the first frame has run the start-up. They must
// neither switch a hand on nor be remembered: start-up takes Beam from the record, although Other
// was published last.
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

// A change by id acts at once, with no frame in between. An unknown id hides the whole side and
// takes control from each hand, yet RightHandController still returns the last known choice, so
// that value alone does not tell that a hand is showing.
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
    // The list is typed by the base class because it mixes two aim controllers with a tap
    // controller.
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
    // Control goes with the event itself, while the move takes time: after these 30 frames, half a
    // second, the rig must be somewhere between its two ends.
    RunFrames(30);
    const float halfway = rig->LocalPosition().y;
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -1);
    // The revival comes in the middle of the move, and the position is checked before another
    // frame runs. The two seconds that follow would reveal a hiding move that was still alive and
    // pulling the hands down again.
    foundation::Hub::RevivePlayer.Publish();
    EXPECT_EQ(rig->LocalPosition(), Vec3(0));
    RunFrames(120);
    EXPECT_EQ(rig->LocalPosition(), Vec3(0)) << "the finished move does not carry on";
    EXPECT_TRUE(beam->IsControlEnabled()) << "the record's hand is chosen again";
}

// The merge of two beams ---------------------------------------------------------------------------------------

TEST(SyncCrossingTest, BeamsMergeOnlyWhereTheyCrossSeenFromAboveAtNearlyOneHeight) {
    struct Case {
        const char* name;
        Vec3 s1, e1, s2, e2;
        bool crosses;
        Vec3 point;
    };
    // The point is checked for beams that do not merge too: it is the crossing of the two lines
    // with the mean of both heights, or zero for parallel ones. The first beam of the x case has
    // no extent along x, so its height is read as that of its start, 1, and the mean with 1.2 is
    // 1.1.
    const Case cases[] = {
        {"heights 0.35 apart", {-2, 1, 0}, {2, 1, 4}, {2, 1.35f, 0}, {-2, 1.35f, 4}, true, {0, 1.175f, 2}},
        {"heights 0.5 apart", {-2, 1, 0}, {2, 1, 4}, {2, 1.5f, 0}, {-2, 1.5f, 4}, false, {0, 1.25f, 2}},
        {"parallel", {-2, 1, 0}, {-2, 1, 4}, {2, 1, 0}, {2, 1, 4}, false, {0, 0, 0}},
        {"lines cross past one end", {-2, 1, 0}, {-1, 1, 1}, {2, 1, 0}, {-2, 1, 4}, false, {0, 1, 2}},
        {"heights read along x", {0, 1, 0}, {0, 3, 4}, {-2, 1.2f, 2}, {2, 1.2f, 2}, true, {0, 1.1f, 2}},
        {"crossing at an end counts", {-2, 1, 0}, {0, 1, 2}, {2, 1, 0}, {-2, 1, 4}, true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a value that no case expects, so a point that was left unwritten would show,
        // even in the parallel case that expects zeros.
        Vec3 point{-9};
        EXPECT_EQ(SyncProcessor::GetIntersectionPoint(c.s1, c.e1, c.s2, c.e2, SyncProcessor::kDefaultToleranceY, point),
                  c.crosses);
        EXPECT_NEAR(point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(point.y, c.point.y, 1e-5f);
        EXPECT_NEAR(point.z, c.point.z, 1e-5f);
    }
}

/// A hand whose beam is a fixed segment, and which writes down its merges.
class MergingHand final : public AimHand {
public:
    std::string Id() const override { return "Merging"; }
    bool IsSyncCompatible() const override { return compatible; }
    void StartAiming(Aim&) override {}
    void EndAiming(Aim&) override {}
    void TakeAim(Aim&, float) override {}
    void StartSynchronization() override {
        calls.push_back("StartSync");
        AimHand::StartSynchronization();
    }
    void EndSynchronization() override {
        calls.push_back("EndSync");
        AimHand::EndSynchronization();
    }
    // Ignores the aim, so a test lays the beams where it wants them, wherever the fingers are.
    void SimulateBeam(Aim&, Vec3& simulatedStart, Vec3& simulatedEnd) override {
        simulatedStart = start;
        simulatedEnd = end;
    }

    bool compatible = true;
    Vec3 start{0}, end{0};
    std::vector<std::string> calls;
};

class SyncProcessorTest : public HandControllersTest {
protected:
    void SetUp() override {
        HandControllersTest::SetUp();
        leftHand = &MakeController(*left, leftController);
        rightHand = &MakeController(*right, rightController);
        // Two beams that cross 2 m ahead, at one height.
        leftHand->start = {-2, 1, 0};
        leftHand->end = {2, 1, 4};
        rightHand->start = {2, 1, 0};
        rightHand->end = {-2, 1, 4};
        // The controllers are handed to the processor directly, with no rig, so merging depends
        // only on what the tests set here.
        sync.LeftHandController = leftController;
        sync.RightHandController = rightController;
    }

    // Returns the hand and passes the controller out through the reference to a pointer. Both
    // sides share the fixture's aim, which does no harm here because the beams are fixed.
    MergingHand& MakeController(HandInput& input, AimHandController*& controller) {
        engine::SceneObject& object = TestScene().CreateObject("Side");
        object.SetActive(false);
        auto& hand = object.CreateChild("Hand").AddComponent<MergingHand>();
        controller = &object.AddComponent<AimHandController>();
        SetField(*controller, "hand", engine::Ref<AimHand>(&hand));
        controller->SetAim(aim);
        controller->SetInput(&input);
        object.SetActive(true);
        // Without control a hold would not set the controller working, and the processor would
        // treat the hand as idle.
        controller->ToggleControl(true);
        return hand;
    }

    /// Holds a finger on each half, which sets both controllers working.
    void HoldBoth() {
        Down(0, {200, 600});
        Down(1, {800, 600});
        // Moving each finger ten units turns the press into a hold at once, without waiting for
        // the click time to pass.
        Move(0, {210, 600});
        Move(1, {790, 600});
        // A failed ASSERT in a helper leaves only the helper. The calling test runs on, so later
        // failures there may just follow from this one.
        ASSERT_TRUE(leftController->IsWorking() && rightController->IsWorking());
    }

public:
    // Public because the lambdas in the test below reach these members through a SyncProcessorTest
    // reference, which protected access does not allow from a derived test class.
    AimHandController* leftController = nullptr;
    AimHandController* rightController = nullptr;
    MergingHand* leftHand = nullptr;
    MergingHand* rightHand = nullptr;
    SyncProcessor sync;
};

TEST_F(SyncProcessorTest, CrossingBeamsOfTwoWorkingHandsMergeOnceAndReleasingOneEndsItForBoth) {
    sync.Update();
    EXPECT_FALSE(sync.Synchronized()) << "idle hands do not merge";
    HoldBoth();
    // Updated twice to show that a merge already running is not started again; the end of the
    // merge is checked the same way further down.
    sync.Update();
    sync.Update();
    ASSERT_TRUE(sync.Synchronized());
    for (MergingHand* hand : {leftHand, rightHand}) {
        EXPECT_EQ(hand->calls, Calls{"StartSync"}) << "one start, left before right";
        EXPECT_TRUE(hand->IsSynchronized);
        EXPECT_EQ(hand->SyncPoint, Vec3(0, 1, 2));
        // The mean of two unit directions, not made unit again.
        EXPECT_NEAR(hand->SyncDirection.x, 0, 1e-5f);
        // The left beam points along (0.707, 0, 0.707) and the right one along (-0.707, 0, 0.707).
        // The x parts cancel, and the mean keeps a z of 0.707, the root of one half.
        EXPECT_NEAR(hand->SyncDirection.z, std::sqrt(0.5f), 1e-5f);
    }

    // Only the right finger lifts. The left hand is still aiming, and its merge must end all the
    // same.
    Up(1);
    sync.Update();
    sync.Update();
    EXPECT_FALSE(sync.Synchronized());
    for (MergingHand* hand : {leftHand, rightHand}) {
        EXPECT_EQ(hand->calls, (Calls{"StartSync", "EndSync"})) << "one end for both";
        EXPECT_FALSE(hand->IsSynchronized);
    }
    Up(0);
}

TEST_F(SyncProcessorTest, AHandThatCannotMergeOrBeamsThatNoLongerCrossEndTheMergeAndATapSideLeavesIt) {
    struct Case {
        const char* name;
        std::function<void(SyncProcessorTest&)> change;
        bool synchronized;
    };
    // The first three changes end the merge: an incompatible hand, a beam at x 3 that the left
    // one, reaching x 2, cannot meet, and heights 0.5 apart. The last empties the right side, and
    // there the merge is left as it was.
    const Case cases[] = {
        {"a hand that cannot merge", [](SyncProcessorTest& t) { t.rightHand->compatible = false; }, false},
        {"beams apart", [](SyncProcessorTest& t) { t.rightHand->start.x = t.rightHand->end.x = 3; }, false},
        {"beams at heights too far apart",
         [](SyncProcessorTest& t) { t.rightHand->start.y = t.rightHand->end.y = 1.5f; }, false},
        {"a tap hand on the right", [](SyncProcessorTest& t) { t.sync.RightHandController = {}; }, true},
    };
    HoldBoth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the change of the case before and updates once, so each case starts from a
        // running merge. The fingers stay down throughout, hence the single HoldBoth above the
        // loop.
        sync.RightHandController = rightController;
        rightHand->compatible = true;
        rightHand->start = {2, 1, 0};
        rightHand->end = {-2, 1, 4};
        sync.Update();
        ASSERT_TRUE(sync.Synchronized());
        leftHand->calls.clear();
        c.change(*this);
        sync.Update();
        EXPECT_EQ(sync.Synchronized(), c.synchronized);
        EXPECT_EQ(leftHand->calls, c.synchronized ? Calls{} : Calls{"EndSync"});
        EXPECT_EQ(leftHand->IsSynchronized, c.synchronized);
    }
    Up(0);
    Up(1);
}

}  // namespace
}  // namespace gameplay::testing
