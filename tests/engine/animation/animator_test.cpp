/*
 * Steps an Animator by hand over clips and controllers built in code, and compares a child
 * object's position, the state info and the clip events with worked values. The fixture holds a
 * Rig with the Animator and a child Arm. Clip makes a curve on Arm's x, StateOf wraps it in a
 * state, and Controller builds a one-layer controller and sets it. A test then changes parameters,
 * calls Advance with a chosen step and reads ArmX or CurrentStateInfo. Only the phase test lets
 * running frames move the animator; the others depend solely on the seconds they pass in.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

/// Counts the clip events it takes, as a relay on an animated model would.
class EventProbe final : public Component {
public:
    int shots = 0;
    int starts = 0;
    float lastNumber = 0;

    // Clip events name their receiver by text, so these strings must match the names used in the
    // events. Registration here is also what makes the private methods reachable.
    void Describe(Fields& fields) override {
        fields.Method("Shoot", this, &EventProbe::Shoot);
        fields.Method("Start", this, &EventProbe::Start);
        fields.Method("Aim", this, &EventProbe::Aim);
    }

private:
    void Shoot() { ++shots; }
    void Start() { ++starts; }
    void Aim(float number) { lastNumber = number; }
};

/// A component with one animatable float, reached through a registered binding.
class Glow final : public Component {
public:
    // The accessors are public because the binding test passes them to
    // AnimatedProperties::Register; the component describes no fields itself.
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

private:
    float _intensity = 1;
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _rig = &TestScene().CreateObject("Rig");
        _arm = &_rig->CreateChild("Arm");
        _animator = &_rig->AddComponent<Animator>();
    }

    /// A clip that moves Arm's x along the given keys.
    AnimationClip& Clip(std::vector<Keyframe> keys, WrapMode wrap = WrapMode::Loop, float length = 0) {
        // With length left at 0 the clip lasts until its last key: keys at 0 and 2 give two
        // seconds, so 0.5 s in is a normalized time of 0.25.
        auto clip = std::make_unique<AnimationClip>();
        // The path is relative to the object that carries the Animator, so "Arm" means the direct
        // child of Rig.
        clip->curves.push_back({"Arm", "position.x", Curve{std::move(keys)}});
        clip->wrap = wrap;
        clip->length = length;
        _clips.push_back(std::move(clip));
        return *_clips.back();
    }
    // Two equal keys hold x still, so ArmX shows which states contribute and by how much, not how
    // far a clip has run.
    AnimationClip& Constant(float x, float length = 1) { return Clip({{0, x}, {length, x}}); }

    AnimatorState StateOf(std::string name, AnimationClip& clip) {
        AnimatorState state;
        state.name = std::move(name);
        state.clip = Ref<AnimationClip>(clip);
        return state;
    }

    /// A one-layer controller with these states, transitions and parameters, set on the animator.
    AnimatorController& Controller(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions = {},
                                   std::vector<AnimatorParameter> parameters = {}) {
        _controller = std::make_unique<AnimatorController>();
        _controller->parameters = std::move(parameters);
        AnimatorLayer layer;
        layer.name = "Base";
        // No default state is named, and the tests rely on the animator starting in the first one
        // listed. Put the starting state first.
        layer.states = std::move(states);
        layer.transitions = std::move(transitions);
        _controller->layers.push_back(std::move(layer));
        _animator->SetController(Ref<RuntimeAnimatorController>(_controller.get()));
        return *_controller;
    }

    float ArmX() const { return _arm->LocalPosition().x; }

    // Borrowed pointers: the test scene creates these objects, and SetUp fetches them anew for
    // each test.
    SceneObject* _rig = nullptr;
    SceneObject* _arm = nullptr;
    Animator* _animator = nullptr;
    // Each clip sits behind its own pointer, so references returned by Clip stay valid when the
    // vector grows, and clips live as long as the fixture.
    std::vector<std::unique_ptr<AnimationClip>> _clips;
    std::unique_ptr<AnimatorController> _controller;
};

TEST(CurveTest, TangentsShapeTheSegmentBetweenKeys) {
    struct Case {
        Tangent tangent;
        float time;
        float expected;
    };
    // Smooth eases in and out: at 0.25 it gives 3t² - 2t³ = 0.15625 of the rise of 10, thus
    // 1.5625. Step holds the left key's value until the next key. Times before the first or after
    // the last key take that key's value.
    const Case cases[] = {
        {Tangent::Linear, 0.25f, 2.5f}, {Tangent::Step, 0.75f, 0.0f},   {Tangent::Smooth, 0.25f, 1.5625f},
        {Tangent::Smooth, 0.5f, 5.0f},  {Tangent::Linear, -1.0f, 0.0f}, {Tangent::Linear, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Curve curve{{{0, 0, c.tangent}, {1, 10, c.tangent}}};
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << static_cast<int>(c.tangent) << " at " << c.time;
    }
}

TEST_F(AnimatorTest, SamplesAChildPathAndLoopsOrClamps) {
    struct Case {
        WrapMode wrap;
        float seconds;
        float expectedX;
    };
    // Looping wraps the sampled time, so 1.25 s into a one-second clip reads x at 0.25 s, which is
    // 2.5. Clamping stays at the last key.
    const Case cases[] = {
        {WrapMode::Loop, 0.5f, 5},
        {WrapMode::Loop, 1.25f, 2.5f},
        {WrapMode::Clamp, 1.25f, 10},
        {WrapMode::Clamp, 7, 10},
    };
    for (const Case& c : cases) {
        AnimationClip& clip = Clip({{0, 0}, {1, 10}}, c.wrap);
        Controller({StateOf("Move", clip)});
        _animator->Play("Move");
        _animator->Advance(c.seconds);
        EXPECT_NEAR(ArmX(), c.expectedX, 1e-4f) << (c.wrap == WrapMode::Loop ? "loop" : "clamp") << " " << c.seconds;
        // Normalized time counts whole passes and is not wrapped or capped: 7 s into a one-second
        // clamped clip reads 7.
        EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, c.seconds, 1e-4f);
    }
}

TEST_F(AnimatorTest, RunsInTheAnimationPhaseAndAnimatesRotationAndActivity) {
    // Hooks animators into the frame, so RunFrames moves them without a call to Advance.
    Animators::Install();
    auto& clip = Clip({{0, 0}, {1, 10}}, WrapMode::Clamp);
    clip.curves.push_back({"Arm", "rotation.y", Curve{{{0, 0}, {1, 90}}}});
    // Activity is a float curve with 1 for active and 0 for inactive. Step tangents keep it from
    // passing through values in between, so Arm switches off at 0.5 s.
    clip.curves.push_back({"Arm", "active", Curve{{{0, 1, Tangent::Step}, {0.5f, 0, Tangent::Step}}}});
    Controller({StateOf("Move", clip)});
    // 15 frames of 1/60 s make 0.25 s: a quarter of 10 is 2.5 and a quarter of 90 degrees is 22.5.
    // The next 30 frames reach 0.75 s, past the switch.
    RunFrames(15, 1.0f / 60.0f);
    EXPECT_NEAR(ArmX(), 2.5f, 1e-3f);
    EXPECT_NEAR(math::Angle(_arm->LocalRotation(), math::Euler({0, 22.5f, 0})), 0, 0.05f);
    EXPECT_TRUE(_arm->IsActiveSelf());
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(_arm->IsActiveSelf());
}

TEST_F(AnimatorTest, AnimatesRegisteredFloatBindings) {
    // The registered name must equal the curve's property text, or the curve has nothing to drive.
    AnimatedProperties::Register<Glow>("Glow.intensity", &Glow::Intensity, &Glow::SetIntensity);
    Glow& glow = _arm->AddComponent<Glow>();
    auto clip = std::make_unique<AnimationClip>();
    // The line runs from value 2 at time 0 to 4 at time 1, so half a second in it gives 3, which
    // differs from Glow's initial 1.
    clip->curves.push_back({"Arm", "Glow.intensity", Curve::Line(0, 2, 1, 4)});
    Controller({StateOf("Pulse", *clip)});
    _animator->Advance(0.5f);
    EXPECT_NEAR(glow.Intensity(), 3, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForItsMoment) {
    // Exit time is in normalized units; the clip lasts one second, so 0.7 s is too early and 0.8 s
    // is past 0.75. A zero duration switches state within the same step.
    AnimatorTransition done{.from = "Attack", .to = "Idle", .duration = 0, .hasExitTime = true, .exitTime = 0.75f};
    Controller({StateOf("Attack", Constant(10)), StateOf("Idle", Constant(0))}, {done});
    _animator->Advance(0.7f);
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Attack"));
    _animator->Advance(0.1f);
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TransitionCrossFadesOverItsDuration) {
    AnimatorTransition go{.from = "Idle", .to = "Run", .duration = 0.5f};
    go.conditions.push_back({"Go", ConditionMode::If});
    Controller({StateOf("Idle", Constant(0)), StateOf("Run", Constant(10))}, {go}, {{"Go", ParameterType::Bool}});
    _animator->Advance(0.1f);
    EXPECT_EQ(ArmX(), 0);
    _animator->SetBool("Go", true);
    // This step only starts the fade and adds none of its own 0.1 s to it. The next 0.25 s is
    // therefore exactly half of the 0.5 s fade and gives x = 5; counting the 0.1 s would give 7.
    _animator->Advance(0.1f);
    EXPECT_TRUE(_animator->IsInTransition(0));
    EXPECT_TRUE(_animator->NextStateInfo(0).IsName("Run"));
    _animator->Advance(0.25f);
    EXPECT_NEAR(ArmX(), 5, 1e-4f);
    _animator->Advance(0.25f);
    EXPECT_NEAR(ArmX(), 10, 1e-4f);
    EXPECT_FALSE(_animator->IsInTransition(0));
    EXPECT_EQ(_animator->CurrentStateInfo(0).nameHash, Animator::StringToHash("Run"));
}

TEST_F(AnimatorTest, IntConditionsCompareTheIntegerParameter) {
    struct Case {
        ConditionMode mode;
        int32_t value;
        bool moves;
    };
    // The threshold is 2 in each case. Greater and Less are strict, so the equal value moves
    // neither, and -2 shows that NotEqual does not ignore the sign.
    const Case cases[] = {
        {ConditionMode::Greater, 2, false},  {ConditionMode::Greater, 3, true},   {ConditionMode::Less, 2, false},
        {ConditionMode::Less, 1, true},      {ConditionMode::Equals, 3, false},   {ConditionMode::Equals, 2, true},
        {ConditionMode::NotEqual, 2, false}, {ConditionMode::NotEqual, -2, true},
    };
    for (const Case& c : cases) {
        AnimatorTransition pick{.from = "Idle", .to = "Combo", .duration = 0};
        pick.conditions.push_back({"Step", c.mode, 2});
        Controller({StateOf("Idle", Constant(0)), StateOf("Combo", Constant(10))}, {pick},
                   {{.name = "Step", .type = ParameterType::Int, .defaultInt = 2}});
        // The declared default must be in place before any Set call. It also shows that the value
        // set in the previous case does not carry over to the new controller.
        EXPECT_EQ(_animator->GetInteger("Step"), 2);
        _animator->SetInteger("Step", c.value);
        _animator->Advance(0.1f);
        EXPECT_EQ(_animator->CurrentStateInfo(0).IsName("Combo"), c.moves)
            << static_cast<int>(c.mode) << " " << c.value;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    // An empty source name lets the transition start from any state, including Hit itself, because
    // canTransitionToSelf is set. That makes a trigger left standing visible as a restart.
    AnimatorTransition hit{.from = "", .to = "Hit", .duration = 0, .canTransitionToSelf = true};
    hit.conditions.push_back({"Hit", ConditionMode::If});
    Controller({StateOf("Idle", Constant(0)), StateOf("Hit", Constant(10, 2))}, {hit},
               {{"Hit", ParameterType::Trigger}});
    _animator->Advance(0.1f);

    _animator->SetTrigger("Hit");
    _animator->ResetTrigger("Hit");
    _animator->Advance(0.1f);
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Idle")) << "a reset trigger fires nothing";

    _animator->SetTrigger("Hit");
    _animator->Advance(0.1f);
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Hit"));
    EXPECT_FALSE(_animator->GetBool("Hit"));
    // The step that entered Hit left it at time 0, so these two steps make 1 s of the two-second
    // clip, a normalized time of 0.5.
    _animator->Advance(0.5f);
    _animator->Advance(0.5f);
    // Had the trigger stayed set, the self transition would have restarted the state every step.
    EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingStartsOverInTheDefaultState) {
    AnimatorTransition run{.from = "Idle", .to = "Run", .duration = 0};
    run.conditions.push_back({"Go", ConditionMode::If});
    Controller({StateOf("Idle", Constant(0)), StateOf("Run", Constant(10))}, {run}, {{"Go", ParameterType::Bool}});
    _animator->SetBool("Go", true);
    _animator->Advance(0.1f);
    ASSERT_TRUE(_animator->CurrentStateInfo(0).IsName("Run"));
    _rig->SetActive(false);
    _rig->SetActive(true);
    // Deactivating the object puts parameters back to their defaults. If Go stayed true, the
    // Advance below would be free to leave Idle again.
    EXPECT_FALSE(_animator->GetBool("Go"));
    EXPECT_FALSE(_animator->CurrentStateInfo(0).IsName("Run"));
    _animator->Advance(0.1f);
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, UpperLayerOverridesByItsWeight) {
    Controller({StateOf("Base", Constant(0))});
    AnimatorLayer upper;
    upper.name = "Upper";
    upper.weight = 0.25f;
    upper.states.push_back(StateOf("Aim", Constant(8)));
    // Added after the animator took the controller, so the first Advance has to pick up the new
    // layer and its weight.
    _controller->layers.push_back(upper);

    // An upper layer blends over the base by its weight: 0 + (8 - 0) * 0.25 = 2. Zero comes after
    // 1 to show that the base shows through again.
    const float weights[] = {0.25f, 1, 0, 0.5f};
    for (float weight : weights) {
        // The first pass sets no weight, so it checks the one stored in the layer itself.
        if (weight != 0.25f)
            _animator->SetLayerWeight(_animator->LayerIndex("Upper"), weight);
        _animator->Advance(0.1f);
        EXPECT_NEAR(ArmX(), 8 * weight, 1e-4f) << "weight " << weight;
    }
}

TEST_F(AnimatorTest, OverrideControllerSwapKeepsStateAndNormalizedTime) {
    // The clips differ in both length and slope, so a swap that kept seconds instead of normalized
    // time would give other numbers.
    AnimationClip& walk = Clip({{0, 0}, {2, 20}});
    AnimationClip& heavyWalk = Clip({{0, 0}, {4, 80}});
    AnimatorController& base = Controller({StateOf("Walk", walk)});
    AnimatorOverrideController shield;
    shield.controller = Ref<AnimatorController>(base);
    shield.overrides.push_back({Ref<AnimationClip>(walk), Ref<AnimationClip>(heavyWalk)});

    _animator->Advance(0.5f);
    EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    // The state keeps its place at 0.25, now a quarter of the four-second clip, which is 1 s. One
    // more second reaches 2 s of 4: normalized 0.5 and x = 40.
    _animator->SetController(Ref<RuntimeAnimatorController>(shield));
    EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(_animator->CurrentStateInfo(0).length, 4, 1e-5f);
    _animator->Advance(1.0f);
    EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_NEAR(ArmX(), 40, 1e-3f);
    _animator->SetController(Ref<RuntimeAnimatorController>(base));
    EXPECT_TRUE(_animator->CurrentStateInfo(0).IsName("Walk"));
    EXPECT_NEAR(_animator->CurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ClipEventFiresOncePerPassIncludingWrapAndLongSteps) {
    struct Case {
        const char* what;
        std::vector<float> steps;
        int shots;
        int starts;
    };
    // An event at the exact end of a step belongs to that step, and the one at time 0 fires at the
    // start and at each wrap. A 2.9 s step passes Shoot at 0.5, 1.5 and 2.5, and Start at 0, 1 and
    // 2. Steps of 0.125 and 0.5 add up without rounding, so the boundary case is exact.
    const Case cases[] = {
        {"small steps within one pass", {0.125f, 0.125f, 0.125f, 0.125f, 0.125f}, 1, 1},
        {"across a wrap", std::vector<float>(14, 0.125f), 2, 2},
        {"one long step", {2.9f}, 3, 3},
        {"an event exactly at a step end", {0.5f, 0.5f}, 1, 2},
    };
    for (const Case& c : cases) {
        EventProbe& probe = _rig->AddComponent<EventProbe>();
        AnimationClip& clip = Clip({{0, 0}, {1, 1}});
        clip.events = {{0, "Start"}, {0.5f, "Shoot"}, {0.75f, "Aim", 2.5f}};
        Controller({StateOf("Fire", clip)});
        _animator->Play("Fire");
        for (float step : c.steps)
            _animator->Advance(step);
        EXPECT_EQ(probe.shots, c.shots) << c.what;
        EXPECT_EQ(probe.starts, c.starts) << c.what;
        // Destroy is carried out by ProcessDestroys. Both calls are needed so that the next case
        // starts with a single probe on the rig.
        probe.Destroy();
        Frame::ProcessDestroys();
    }
}

TEST_F(AnimatorTest, ClampedClipEventFiresOnlyOnceAndPassesItsNumber) {
    EventProbe& probe = _rig->AddComponent<EventProbe>();
    AnimationClip& clip = Clip({{0, 0}, {1, 1}}, WrapMode::Clamp);
    clip.events = {{0.5f, "Shoot"}, {0.75f, "Aim", 2.5f}};
    Controller({StateOf("Fire", clip)});
    // Four seconds over a one-second clip: time runs on past the end, but a clamped clip makes no
    // second pass, so nothing fires again.
    for (int i = 0; i < 40; ++i)
        _animator->Advance(0.1f);
    EXPECT_EQ(probe.shots, 1);
    EXPECT_EQ(probe.lastNumber, 2.5f);
}

TEST_F(AnimatorTest, BlendStateMixesClipsByParameter) {
    AnimatorState blend;
    blend.name = "Locomotion";
    blend.blendParameter = "Speed";
    blend.blend = {{Ref<AnimationClip>(Constant(0)), 0},
                   {Ref<AnimationClip>(Constant(10)), 1},
                   {Ref<AnimationClip>(Constant(30)), 2}};
    Controller({blend}, {}, {{"Speed", ParameterType::Float}});
    // Speed picks the two neighbouring clips and mixes them linearly: 1.5 is midway between 10 and
    // 30, giving 20. Values outside 0 to 2 take the nearest end clip.
    const std::pair<float, float> cases[] = {{-1, 0}, {0.5f, 5}, {1.5f, 20}, {5, 30}};
    for (auto [speed, expected] : cases) {
        _animator->SetFloat("Speed", speed);
        _animator->Advance(0.1f);
        EXPECT_NEAR(ArmX(), expected, 1e-4f) << "speed " << speed;
    }
}

}  // namespace
}  // namespace engine::testing
