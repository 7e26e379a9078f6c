/*
 * Plays sequences of tweens, intervals and callbacks and checks when each part runs and what value
 * it leaves. Most tests write notes stamped with a frame number into a log, so one comparison
 * covers both order and timing. Others sample the tweened float after each frame. Steps of a
 * quarter or half second are exact in binary, so parts end on the expected frame without rounding
 * drift.
 */
#include <string>
#include <vector>

#include "engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SequenceTest : public TweenTest {
protected:
    /// A linear tween that logs its start and end with the frame number.
    TweenHandle Logged(float& value, float duration, std::string name) {
        // The callbacks keep their own copy of the name, because they run long after this call has
        // returned.
        return Linear(value, 1, duration)
            .OnStart(nullptr, [this, name] { Note(name + "+"); })
            .OnComplete(nullptr, [this, name] { Note(name + "-"); });
    }
    void Note(const std::string& what) { log.push_back(std::to_string(frame) + ":" + what); }
    void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so notes made during the first frame carry the number
            // 1. Frames run in another way leave the counter alone.
            ++frame;
            RunFrames(1, delta);
        }
    }

    std::vector<std::string> log;
    int frame = 0;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence sequence = Tweens::CreateSequence();
    // A runs from 0 to 1 s and B beside it from 0 to 0.5 s. The interval moves the end to 1.5 s,
    // where the callback sits. C is inserted from 0.25 to 0.75 s without moving that end, so D
    // runs from 1.5 to 2 s. At 0.25 s a frame, the callback and the start of D both fall in frame
    // 6.
    sequence.Append(Logged(a, 1, "A"))
        .Join(Logged(b, 0.5f, "B"))
        .AppendInterval(0.5f)
        .AppendCallback(nullptr, [this] { Note("call"); })
        .Insert(0.25f, Logged(c, 0.5f, "C"))
        .Append(Logged(d, 0.5f, "D"));
    sequence.OnComplete(nullptr, [this] { Note("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Frames(8, 0.25f);
    EXPECT_THAT(log, ElementsAre("1:A+", "1:B+", "1:C+", "2:B-", "3:C-", "4:A-", "6:call", "6:D+", "8:D-", "8:done"));
    EXPECT_FALSE(sequence.IsActive());

    log.clear();
    float e = 0;
    Sequence late = Tweens::CreateSequence();
    // Prepending moves the tween to 0.5 to 1.5 s, and the callback inserted at 0 fires in the
    // first frame after that. The frame counter goes on from 8, hence "9:first".
    late.Append(Linear(e, 1, 1)).PrependInterval(0.5f).InsertCallback(0, nullptr, [this] { Note("first"); });
    EXPECT_FLOAT_EQ(late.Duration(), 1.5f);
    Frames(2, 0.25f);
    EXPECT_EQ(e, 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(e, 0.5f);
    EXPECT_THAT(log, ElementsAre("9:first"));
}

TEST_F(SequenceTest, OneEaseShapesTheWholeTimeline) {
    float first = 0, second = 0;
    Sequence sequence = Tweens::CreateSequence();
    // Both tweens are linear, so any bend in the values comes from the ease of the sequence.
    sequence.Append(Linear(first, 1, 1)).Append(Linear(second, 1, 1));
    sequence.SetEase(Ease::InQuad);
    Frames(2, 0.5f);  // a quarter of the way at half time: the first tween is half done
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_EQ(second, 0.0f);
    Frames(2, 0.5f);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(SequenceTest, ChainedTweensOfOneValueRestartFromTheFirstStart) {
    float value = 0;
    Sequence sequence = Tweens::CreateSequence();
    // The second tween takes its start value when its turn comes, so it runs from 1 to 3 and
    // passes 2 halfway. The restart goes back to 0, the start of the first tween, and not to the 3
    // reached last.
    sequence.Append(Linear(value, 1, 1)).Append(Linear(value, 3, 1)).AppendCallback(nullptr, [this] { Note("end"); });
    sequence.SetLoops(2, LoopType::Restart);
    EXPECT_THAT(Sample(value, 8, 0.5f), ElementsAre(0.5f, 1, 2, 3, 0.5f, 1, 2, 3));
    // Sample does not advance the frame counter, so the notes are counted, one for each loop, and
    // not compared by text.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, NestedLoopsRestartAndYoyo) {
    struct Case {
        LoopType inner, outer;
        std::vector<float> expected;
    };
    // The inner sequence lasts 2 s with its loops and the outer one 4 s, which makes eight
    // samples. In the second case the way back runs from 2 s to 0: 0.5 at 1.5 s, 1 at the seam
    // between the inner loops, then 0.5 and 0. A yoyo inside reads the same in both directions, so
    // the first and third cases match.
    const Case cases[] = {
        {LoopType::Yoyo, LoopType::Restart, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
        {LoopType::Restart, LoopType::Yoyo, {0.5f, 1, 0.5f, 1, 0.5f, 1, 0.5f, 0}},
        {LoopType::Yoyo, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.inner) * 10 + static_cast<int>(c.outer));
        float value = 0;
        int innerSteps = 0;
        Sequence inner = Tweens::CreateSequence();
        inner.Append(Linear(value, 1, 1)).SetLoops(2, c.inner).OnStepComplete(nullptr, [&] { ++innerSteps; });
        Sequence outer = Tweens::CreateSequence();
        outer.Append(inner).SetLoops(2, c.outer);
        EXPECT_THAT(Sample(value, 8, 0.5f), ElementsAreArray(c.expected));
        EXPECT_FALSE(outer.IsActive());
        EXPECT_GE(innerSteps, 2);  // the inner loops end at least on the way forward
    }
}

TEST_F(SequenceTest, CallbacksFireOnceForEveryPassInBothYoyoDirections) {
    Sequence sequence = Tweens::CreateSequence();
    sequence.AppendCallback(nullptr, [this] { Note("start"); })
        .AppendInterval(1)
        .AppendCallback(nullptr, [this] { Note("end"); })
        .InsertCallback(0.5f, nullptr, [this] { Note("middle"); });
    sequence.SetLoops(2, LoopType::Yoyo);
    Frames(8, 0.25f);
    // The way back passes the middle again in frame 6 and reaches the start in frame 8. The end
    // callback lies on the turning point and fires once there, not once for each direction.
    EXPECT_THAT(log, ElementsAre("1:start", "2:middle", "4:end", "6:middle", "8:start"));
}

TEST_F(SequenceTest, PauseGotoRewindAndCompleteDriveTheWholeTimeline) {
    float a = 0, b = 0;
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(Linear(a, 1, 1)).AppendCallback(nullptr, [this] { Note("half"); }).Append(Linear(b, 1, 1));
    // Without this the sequence would be gone once completed, and IsComplete could not be asked
    // below.
    sequence.SetAutoKill(false);
    Frames(2, 0.25f);
    sequence.Pause();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);

    sequence.Goto(1.5f);  // passes the callback without firing it
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(log.empty());
    sequence.Rewind();
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    sequence.Complete();  // plays the rest at once, callbacks included
    EXPECT_EQ(b, 1.0f);
    // Complete ran the callback outside a frame, so the note carries the number of the last frame
    // run, 4.
    EXPECT_THAT(log, ElementsAre("4:half"));
    EXPECT_TRUE(sequence.IsComplete());
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    float value = 0;
    TweenHandle tween = Linear(value, 1, 1);
    Sequence sequence = Tweens::CreateSequence();
    sequence.Append(tween);
    // Once appended, the tween ignores its own Pause and Kill; the half-way value after two frames
    // shows that it still runs.
    tween.Pause();
    tween.Kill();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(tween.IsActive());
    sequence.Append(Linear(value, 2, 1));  // too late: the sequence has started
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // Ending the sequence ends the nested tween with it.
    sequence.Kill();
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine::testing
