/*
 * Drives single tweens frame by frame and checks the values they write, the callbacks they raise
 * and how long they stay alive. Tweens are started through a handle that may be dropped, since the
 * engine's frames advance them and not the handle. By default a tween is killed when it completes,
 * so tests that replay one turn that off first. The later tests cover destroyed targets and
 * owners, reused slots and callbacks that change the set of tweens, followed by rotations and
 * paths. Most frames last a quarter of a second, which keeps the expected values easy to work out.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST_F(TweenTest, OutQuadIsTheDefaultAndTheEndIsExact) {
    float value = 0;
    // No ease is set here, so this shows the default one: 1 - (1 - 0.5)^2 = 0.75 of the way to 10
    // after half a second.
    TweenHandle tween = Tweens::To<float>(
        nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f);
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);  // out-quad at half time is three quarters of the way
    // These frames lead to 1.25 s, past the duration, and the value must still be exactly the end
    // value.
    RunFrames(3, 0.25f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());  // killed on completion by default
}

TEST_F(TweenTest, DelayRelativeFromAndSpeedShapeTheMotion) {
    SceneObject& object = TestScene().CreateObject("object");
    object.SetPosition({2, 0, 0});
    int starts = 0;
    // Relative makes the end 2 + 1 = 3 on the x axis. Without it the object would go to x = 1.
    Tweens::Move(object, {1, 0, 0}, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear).OnStart(nullptr, [&] {
        ++starts;
    });
    RunFrames(1, 0.25f);
    EXPECT_EQ(starts, 0);
    RunFrames(1, 0.25f);  // the delay is over: started, but not moved yet
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(object.Position(), Vec3(2, 0, 0));
    // Time counts from the end of the delay: two frames are half of the move, from 2 to 2.5.
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(object.Position().x, 2.5f);
    RunFrames(2, 0.25f);
    EXPECT_EQ(object.Position(), Vec3(3, 0, 0));

    float value = 5;
    Linear(value, 1, 1.0f).From();  // plays from 1 back to the current 5; the start is written at once
    EXPECT_EQ(value, 1.0f);
    // Halfway from 1 back to 5 is 3.
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);

    SceneObject& runner = TestScene().CreateObject("runner");
    // With SetSpeedBased the 2.0 is a speed and not a duration. After one second at 2 m/s the
    // runner has covered 2 of its 4 m.
    TweenHandle paced = Tweens::MoveLocal(runner, {0, 0, 4}, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    RunFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(paced.Duration(), 2.0f);  // 4 m at 2 m/s
    EXPECT_FLOAT_EQ(runner.LocalPosition().z, 2.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoOrBuildOnEachOther) {
    struct Case {
        LoopType type;
        std::vector<float> expected;
    };
    // A sample taken on a loop's boundary shows the end of the loop that just finished, so Restart
    // gives 1 there and not 0. Incremental starts each loop where the last one ended, which takes
    // the value to 3.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 1, 0.5f, 1, 0.5f, 1}},
        {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        int steps = 0, completions = 0;
        TweenHandle tween = Linear(value, 1, 1.0f)
                                .SetLoops(3, c.type)
                                .OnStepComplete(nullptr, [&] { ++steps; })
                                .OnComplete(nullptr, [&] { ++completions; });
        EXPECT_THAT(Sample(value, 6, 0.5f), ElementsAreArray(c.expected));
        // The last loop raises both callbacks: its own step and the completion of the whole tween.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
    float value = 0;
    TweenHandle tween = Linear(value, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 10.25 s divided by 0.5 s is 20.5, so 20 loops are complete and the value is in the middle of
    // its range.
    RunFrames(41, 0.25f);  // 10.25 s: the 21st half-second loop, going back
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    // Kill leaves the value where it is and does not move it to the end.
    tween.Kill();
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, PauseGotoRewindAndRestartControlPlayback) {
    float value = 0;
    int updates = 0, completions = 0;
    // The tween has to outlive its completion, because it is restarted and completed a second time
    // below.
    TweenHandle tween =
        Linear(value, 1, 1.0f).SetAutoKill(false).OnUpdate(nullptr, [&] { ++updates; }).OnComplete(nullptr, [&] {
            ++completions;
        });
    RunFrames(2, 0.25f);
    tween.Pause();
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.TogglePause();
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // Two frames before the pause and one after it; the paused frames raise no update.
    EXPECT_EQ(updates, 3);

    tween.Goto(0.25f);  // jumps without updates, and stays paused
    EXPECT_FLOAT_EQ(value, 0.25f);
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Jumping to the very end counts as a completion, although no update is raised.
    tween.Goto(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsActive());  // kept for replay
    EXPECT_EQ(updates, 3);

    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    // Restart goes back to 0 and plays on, while Rewind below goes back to 0 and waits, so frames
    // leave the value there.
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    RunFrames(2, 0.25f);
    EXPECT_EQ(value, 0.0f);
    // Complete also works on the waiting tween and raises its completion for the second time.
    tween.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    SceneObject& a = TestScene().CreateObject("a");
    SceneObject& b = TestScene().CreateObject("b");
    float a1 = 0, a2 = 0, b1 = 0;
    std::vector<std::string> log;
    // The callbacks copy the name, which ends with this call, but share the one log, so its order
    // covers all watched tweens.
    auto watch = [&](TweenHandle tween, std::string name) {
        tween.OnComplete(nullptr, [&log, name] { log.push_back(name + " done"); }).OnKill(nullptr, [&log, name] {
            log.push_back(name + " killed");
        });
    };
    watch(Linear(a1, 1, 1, &a), "a1");
    watch(Linear(a2, 2, 1, &a), "a2");
    watch(Linear(b1, 3, 1, &b), "b1");
    RunFrames(1, 0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&a));

    // The count returned is the number of tweens completed. Each one is completed and killed
    // before the next is touched, as the order in the log shows.
    EXPECT_EQ(Tweens::Complete(&a), 2);
    EXPECT_EQ(a1, 1.0f);
    EXPECT_EQ(a2, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    // A plain Kill stops b1 at a quarter of 3, which is 0.75, and raises no completion.
    EXPECT_EQ(Tweens::Kill(&b), 1);
    EXPECT_FLOAT_EQ(b1, 0.75f);
    EXPECT_THAT(log, ElementsAre("a1 done", "a1 killed", "a2 done", "a2 killed", "b1 killed"));

    log.clear();
    watch(Linear(b1, 0, 1, &b), "again");
    // With true, the tween is first taken to its end value and its completion raised, and then it
    // is killed.
    EXPECT_EQ(Tweens::Kill(&b, true), 1);
    EXPECT_EQ(b1, 0.0f);
    EXPECT_THAT(log, ElementsAre("again done", "again killed"));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

/// A value that lives on a scene object, written through a raw pointer as interface code does.
class Gauge final : public Component {
public:
    float level = 0;
};

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensWithoutAnotherSetterCall) {
    SceneObject& object = TestScene().CreateObject("gauge");
    Gauge* gauge = &object.AddComponent<Gauge>();
    int writes = 0;
    // Both tweens get this setter and share its counter, so one extra write by either of them
    // shows. The raw pointer is valid only while the object lives.
    auto setter = [gauge, &writes](const float& v) {
        gauge->level = v;
        ++writes;
    };
    // The target is the component, while Destroy is called on the object that holds it. The tween
    // must end when its component goes with that object.
    TweenHandle alone = Tweens::To<float>(
        gauge, [gauge] { return gauge->level; }, setter, 1.0f, 1.0f);
    float other = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence
        .Append(Tweens::To<float>(
            gauge, [gauge] { return gauge->level; }, setter, 1.0f, 1.0f))
        .Join(Linear(other, 1, 1));
    RunFrames(1, 0.25f);
    object.Destroy();
    RunFrames(1, 0.25f);  // destruction happens at the end of this frame
    // Counted after the frame that destroys the object, since writes up to that point are allowed.
    const int writesBefore = writes;
    // Five frames in all make 1.25 s, enough for the joined one-second tween and its sequence to
    // finish.
    RunFrames(3, 0.25f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_EQ(other, 1.0f);  // the sequence itself plays on
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, CallbacksOfADestroyedOwnerAreNotCalled) {
    SceneObject& gone = TestScene().CreateObject("gone");
    SceneObject& kept = TestScene().CreateObject("kept");
    float x = 0, y = 0;
    std::vector<std::string> log;
    // The first argument ties the callback to an object. The tween itself has no target, so it
    // does not depend on that object.
    Linear(x, 1, 1).OnComplete(&gone, [&] { log.push_back("gone"); });
    Linear(y, 1, 1).OnComplete(&kept, [&] { log.push_back("kept"); });
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendInterval(1).AppendCallback(&gone, [&] { log.push_back("gone step"); }).AppendCallback(&kept, [&] {
        log.push_back("kept step");
    });
    // Destroyed before the first frame, so the object is gone well before the callbacks fall due
    // at one second.
    gone.Destroy();
    RunFrames(4, 0.25f);
    EXPECT_EQ(x, 1.0f);  // the tween itself ran: only its callback belonged to the destroyed object
    EXPECT_THAT(log, ElementsAre("kept", "kept step"));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndInactiveObjectsStillMove) {
    SceneObject& menu = TestScene().CreateObject("menu");
    menu.SetActive(false);
    Time::SetTimeScale(0);
    float scaled = 0;
    Linear(scaled, 1, 1);
    // SetUpdate(true) runs this tween on unscaled time, so it covers half of its 4 units in two
    // frames while the tween above stands still.
    Tweens::MoveLocal(menu, {0, 4, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
    RunFrames(2, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(menu.LocalPosition().y, 2.0f);
    // At double speed one frame of 0.25 s counts as 0.5 s for the scaled tween.
    Time::SetTimeScale(2);
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenTest, AHandleToAFinishedTweenNeverReachesItsSlotsNextTween) {
    float first = 0, second = 0;
    TweenHandle old = Linear(first, 1, 1);
    old.Kill();
    TweenHandle fresh = Linear(second, 1, 1);
    EXPECT_EQ(old.Index(), fresh.Index());  // the slot is reused
    // These calls go through the old handle to a slot that now holds the new tween. If one of them
    // got through, the new tween would be paused, killed or delayed by 5 s, and would not be
    // halfway after two frames.
    old.Pause();
    old.Kill();
    old.SetDelay(5);
    RunFrames(2, 0.25f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndCompleteTweens) {
    float a = 0, b = 0, c = 0;
    // Declared before it is assigned, because the callback captures the handle by reference. It
    // holds the real tween by the time a frame runs the callback.
    TweenHandle selfKilling;
    selfKilling = Linear(a, 1, 1).OnUpdate(nullptr, [&] { selfKilling.Kill(); });
    TweenHandle spawned;
    // This tween lasts a single frame, so its completion creates the next one while tweens are
    // being updated. That one ends two frames later by calling KillAll from its own completion.
    Linear(b, 1, 0.25f).OnComplete(nullptr, [&] {
        spawned = Linear(c, 1, 0.5f).OnComplete(nullptr, [] { Tweens::KillAll(true); });
    });
    RunFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FALSE(selfKilling.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    RunFrames(2, 0.25f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrSpinThroughEveryAngle) {
    SceneObject& spinner = TestScene().CreateObject("spinner");
    SceneObject& turner = TestScene().CreateObject("turner");
    // A full turn ends in the orientation it began with, so the short way would not move at all.
    // FastBeyond360 goes through every angle and is at 180 after half a second.
    Tweens::Rotate(spinner, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::RotateLocal(turner, {0, 270, 0}, 1).SetEase(Ease::Linear);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(spinner.EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(turner.LocalEulerAngles().y, 315.0f, 1e-3f);  // -45: a quarter turn the short way round, halfway
    Tweens::Scale(spinner, 3, 1).SetEase(Ease::Linear);
    // The turn ends during these frames at 360, which reads as 0, and the single number given to
    // Scale is used for all three axes.
    RunFrames(4, 0.25f);
    EXPECT_NEAR(spinner.EulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(spinner.LocalScale(), Vec3(3));
}

TEST_F(TweenTest, PathsRunAtAnEvenSpeedAndCanFaceTheirWay) {
    SceneObject& walker = TestScene().CreateObject("walker");
    // The path begins at the walker's own place, the origin, and is 2 + 2 = 4 m long. At an even
    // speed it is 1 m along after 0.25 s and 3 m along after 0.75 s, halfway up the second leg.
    Tweens::Path(walker, {{2, 0, 0}, {2, 2, 0}}, 1, {PathType::Linear, false, true}).SetEase(Ease::Linear);
    RunFrames(1, 0.25f);
    EXPECT_NEAR(glm::length(walker.Position() - Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(walker.Forward() - Vec3(1, 0, 0)), 0, 1e-4f);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(glm::length(walker.Position() - Vec3(2, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(walker.Forward() - Vec3(0, 1, 0)), 0, 1e-4f);

    SceneObject& flyer = TestScene().CreateObject("flyer");
    const std::vector<Vec3> points = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    Tweens::Path(flyer, points, 1, {PathType::CatmullRom}).SetEase(Ease::Linear);
    // Starts far larger than any real distance, so the first frame replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    for (int frame = 0; frame < 200; ++frame) {
        RunFrames(1, 1.0f / 200);
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], glm::length(flyer.Position() - points[i]));
        // A smooth curve: never far off the straight segments between its points.
        EXPECT_LT(flyer.Position().y, 1.3f);
        EXPECT_GT(flyer.Position().y, -0.3f);
    }
    // The path is a little over 4.2 m long, so 200 steps are about 0.02 m apart. A curve that
    // really passes through a point has a sample within about half a step of it.
    for (float distance : nearest)
        EXPECT_LT(distance, 0.03f);
    RunFrames(1, 1.0f / 200);  // two hundred single-precision steps fall just short of a second
    EXPECT_EQ(flyer.Position(), points.back());
}

}  // namespace
}  // namespace engine::testing
