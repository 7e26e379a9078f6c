/*
 * Feeds an AudioSystem hand-made clock steps and checks what its voices report afterwards. No real
 * time passes: a voice moves through its clip only when Update is given scaled and unscaled
 * seconds, so every expected position is a sum of steps times pitch. Most tests run in silent mode
 * and read state straight from the SoundSource handles. The last two render through OpenAL's
 * loopback device, and are skipped where there is none, to check that sound and state agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Half-amplitude sine, so its RMS is about 0.35, well above the 0.05 that the loopback test asks
// for. The length is rounded to the nearest sample rather than cut, so a value such as 0.3f, which
// floats can't hold exactly, does not lose one.
std::shared_ptr<const AudioClip> Tone(float seconds) {
    const int count = static_cast<int>(std::lround(seconds * kAudioSampleRate));
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / kAudioSampleRate);
    return std::make_shared<const AudioClip>("tone", std::move(samples));
}

/// A silent system with one voice on a one-second clip.
struct OneVoice : ::testing::Test {
    AudioSystem audio{{.output = AudioOutput::Silent}};
    SoundSource voice{audio};
    OneVoice() { voice.SetClip(Tone(1)); }
    // Passes the same step to both clocks, as at time scale 1.
    void Run(int frames, float delta = kFrame) {
        for (int i = 0; i < frames; ++i)
            audio.Update(delta, delta);
    }
};

TEST_F(OneVoice, DoublePitchEndsAfterHalfASecondOfGameTime) {
    voice.SetPitch(2);
    voice.Play();
    // 15 frames of 1/60 s at pitch 2 cover 0.5 s of the clip.
    Run(15);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-4f);
    // 29 frames reach 58/60 s, just short of the end. The next step adds two frames, to 62/60 s,
    // because frame 30 would land exactly on the end, where float rounding would decide the
    // result.
    Run(14);
    EXPECT_TRUE(voice.IsPlaying());
    Run(2);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0);
}

TEST_F(OneVoice, PitchZeroHoldsInPlaceAndStillPlays) {
    voice.Play();
    Run(6);
    voice.SetPitch(0);
    // Ten seconds of game time, ten times the clip's length, must neither move the voice from 6/60
    // = 0.1 s nor end it.
    Run(600);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.1f, 1e-4f);
    voice.SetPitch(1);
    Run(6);
    EXPECT_NEAR(voice.Time(), 0.2f, 1e-4f);
}

TEST_F(OneVoice, OffsetStartsThereAndStopRewinds) {
    voice.SetTime(0.75f);
    EXPECT_EQ(voice.TimeSamples(), static_cast<int>(0.75f * kAudioSampleRate));
    voice.Play();
    audio.Update(0.1f, 0.1f);
    EXPECT_NEAR(voice.Time(), 0.85f, 1e-5f);
    // 0.85 + 0.2 passes the one-second end, so the voice stops by itself.
    audio.Update(0.2f, 0.2f);
    EXPECT_FALSE(voice.IsPlaying());
    // The offset makes the restart visible: the first Play starts a quarter of a second in, and
    // only the second one can bring the time back to 0.
    voice.SetTimeSamples(kAudioSampleRate / 4);
    voice.Play();
    voice.Play();  // a second play restarts at the start
    EXPECT_EQ(voice.Time(), 0);
}

TEST_F(OneVoice, LoopingWrapsAndKeepsPlaying) {
    voice.SetLooping(true);
    voice.Play();
    // Three steps of 0.6 s make 1.8 s. The position goes 0.6, 0.2, 0.8, so it must wrap and keep
    // the remainder instead of restarting at 0.
    for (int i = 0; i < 3; ++i)
        audio.Update(0.6f, 0.6f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.8f, 1e-5f);
    // A seek beyond the end of a looping voice wraps in the same way: 2.25 becomes 0.25.
    voice.SetTime(2.25f);
    EXPECT_NEAR(voice.Time(), 0.25f, 1e-6f);
}

TEST_F(OneVoice, ScaledOrUnscaledClockAndBothKindsOfPause) {
    SoundSource interface(audio);
    interface.SetClip(Tone(1));
    interface.SetUsesUnscaledTime(true);
    voice.Play();
    interface.Play();
    audio.Update(0, 0.1f);  // time scale 0: only the unscaled voice moves
    EXPECT_EQ(voice.Time(), 0);
    EXPECT_NEAR(interface.Time(), 0.1f, 1e-6f);

    audio.SetApplicationPaused(true);
    audio.Update(0.1f, 0.1f);
    // An application pause freezes time but leaves IsPlaying true, unlike the voice's own Pause
    // below, which turns it false and sets IsPaused.
    EXPECT_TRUE(voice.IsPlaying());
    // Before the pause the two voices stood at 0 and 0.1. Neither time can go down while playing
    // forwards, so an unchanged sum shows that both clocks were held.
    EXPECT_NEAR(voice.Time() + interface.Time(), 0.1f, 1e-6f);
    audio.SetApplicationPaused(false);

    voice.Pause();
    audio.Update(0.1f, 0.1f);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_EQ(voice.Time(), 0);
    voice.UnPause();
    audio.Update(0.1f, 0.1f);
    EXPECT_NEAR(voice.Time(), 0.1f, 1e-6f);
}

TEST_F(OneVoice, GainFollowsGroupsMasterDistanceAndBlend) {
    struct Case {
        float blend;
        Vec3 position;
        AudioGroup group;
        float gain;
    };
    // Expected gain is master times group times a mix of flat and distance gain. At blend 0.5 and
    // distance 4 that is 0.5 * 0.8 * (0.5 + 0.5 / 4) = 0.25. Nearer than 1 the gain stays at its
    // full value instead of rising, and at 600 it is exactly 0.
    const Case cases[] = {
        {0, {0, 0, 40}, AudioGroup::Effects, 0.5f * 0.8f},  // flat: distance does not matter
        {1, {0, 0, 0.5f}, AudioGroup::Effects, 0.5f * 0.8f},
        {1, {0, 0, 4}, AudioGroup::Effects, 0.5f * 0.8f / 4},
        {0.5f, {0, 0, 4}, AudioGroup::Effects, 0.5f * 0.8f * (0.5f + 0.5f / 4)},
        {1, {0, 0, 600}, AudioGroup::Effects, 0},
        {0, {0, 0, 0}, AudioGroup::Music, 0.5f * 0.25f},
    };
    audio.SetMasterVolume(0.5f);
    audio.SetGroupVolume(AudioGroup::Effects, 0.8f);
    audio.SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_EQ(voice.Gain(), 0) << "a stopped voice is silent";
    voice.Play();
    // No Update runs between the setters and Gain, so the gain has to be worked out from the
    // current settings and not from the last frame.
    for (const Case& c : cases) {
        voice.SetSpatialBlend(c.blend);
        voice.SetPosition(c.position);
        voice.SetGroup(c.group);
        EXPECT_NEAR(voice.Gain(), c.gain, 1e-6f) << c.blend << " " << c.position.z;
    }
}

TEST(AudioSystemChannels, MoreVoicesThanChannelsPlayUnheardAndPriorityWins) {
    AudioSystem audio({.output = AudioOutput::Silent, .channelCount = 2});
    // Growing the vector may relocate its elements, so a SoundSource has to keep its clip and its
    // playback through that.
    std::vector<SoundSource> voices;
    for (int i = 0; i < 3; ++i) {
        voices.emplace_back(audio);
        voices.back().SetClip(Tone(1));
        voices.back().Play();
    }
    audio.Update(0.1f, 0.1f);
    EXPECT_TRUE(voices[0].HasChannel());
    EXPECT_TRUE(voices[1].HasChannel());
    EXPECT_FALSE(voices[2].HasChannel());
    EXPECT_NEAR(voices[2].Time(), 0.1f, 1e-6f) << "an unheard voice keeps the game's time";

    // A lower number is more important: 0 beats the default that the other two share. Between
    // those equals, the one that started later loses its channel.
    voices[2].SetPriority(0);
    audio.Update(0.1f, 0.1f);
    EXPECT_TRUE(voices[2].HasChannel());
    EXPECT_FALSE(voices[1].HasChannel()) << "the least important, latest holder gives way";

    // Only 0.2 s of each one-second clip has played by now, so Stop is what frees the channel, not
    // a clip running out.
    voices[0].Stop();
    audio.Update(0.1f, 0.1f);
    EXPECT_TRUE(voices[1].HasChannel()) << "a freed channel goes to a waiting voice";
}

TEST(AudioSystemLifetime, SourcesOutlivingTheirSystemAreHarmless) {
    SoundSource orphan;
    {
        // The inner scope destroys the system while the handle lives on. Afterwards calls on the
        // handle must do nothing and read as a stopped voice.
        AudioSystem audio({.output = AudioOutput::Silent});
        orphan = SoundSource(audio);
        orphan.SetClip(Tone(1));
        orphan.Play();
        EXPECT_TRUE(orphan.IsPlaying());
    }
    orphan.Play();
    EXPECT_FALSE(orphan.IsPlaying());
    EXPECT_EQ(orphan.Gain(), 0);
}

// Root mean square, which measures loudness whatever the wave's phase. The span must not be empty,
// since the sum is divided by its size.
float Rms(std::span<const float> frames) {
    double sum = 0;
    for (float f : frames)
        sum += f * f;
    return static_cast<float>(std::sqrt(sum / frames.size()));
}

/// What a script of plays, pitches, seeks and pauses leaves in a voice, frame by frame.
std::vector<std::tuple<bool, float, bool, float>> RunScript(AudioSystem& audio) {
    std::vector<SoundSource> voices;
    for (int i = 0; i < 3; ++i)
        voices.emplace_back(audio);
    voices[0].SetClip(Tone(0.5f));
    voices[1].SetClip(Tone(1));
    voices[1].SetLooping(true);
    voices[2].SetClip(Tone(0.3f));
    std::vector<std::tuple<bool, float, bool, float>> states;
    // With the clock below, the first voice ends near frame 63, so from frame 60 three voices
    // briefly compete for the two channels both callers set. The second voice, sent to 0.9 s at
    // frame 30, wraps soon after the pause ends at frame 50.
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 0)
            voices[0].Play();
        if (frame == 5)
            voices[1].Play();
        if (frame == 10)
            voices[0].SetPitch(0);
        if (frame == 20)
            voices[0].SetPitch(1.5f);
        if (frame == 30)
            voices[1].SetTime(0.9f);
        if (frame == 40)
            audio.SetApplicationPaused(true);
        if (frame == 50)
            audio.SetApplicationPaused(false);
        if (frame == 60)
            voices[2].Play();
        // Scaled time runs at half the unscaled, so a mode that took the wrong clock would drift
        // away from the other.
        audio.Update(kFrame * 0.5f, kFrame);
        for (const SoundSource& voice : voices) {
            states.emplace_back(voice.IsPlaying(), voice.Time(), voice.HasChannel(), voice.Gain());
        }
    }
    return states;
}

TEST(AudioSystemDevice, SilentModeKeepsTheSameStateAsADevice) {
    AudioSystem device({.output = AudioOutput::Loopback, .channelCount = 2});
    if (!device.HasDevice())
        GTEST_SKIP() << "OpenAL has no loopback device here";
    AudioSystem silent({.output = AudioOutput::Silent, .channelCount = 2});
    // The floats are compared exactly, so both modes must reach their state by the same arithmetic
    // and never read positions back from the device.
    EXPECT_EQ(RunScript(device), RunScript(silent));
}

TEST(AudioSystemDevice, TheDeviceSoundsOnlyWhileTheGameSaysSo) {
    AudioSystem audio({.output = AudioOutput::Loopback});
    if (!audio.HasDevice())
        GTEST_SKIP() << "OpenAL has no loopback device here";
    std::vector<float> frames(2 * 2048);
    SoundSource voice(audio);
    voice.SetClip(Tone(1));
    voice.SetLooping(true);
    voice.Play();
    audio.Update(kFrame, kFrame);
    audio.RenderLoopback(frames);
    EXPECT_GT(Rms(frames), 0.05f);

    audio.SetApplicationPaused(true);
    audio.Update(kFrame, kFrame);
    audio.RenderLoopback(frames);  // the device's own short fade
    audio.RenderLoopback(frames);
    EXPECT_LT(Rms(frames), 1e-4f);

    audio.SetApplicationPaused(false);
    voice.SetPitch(0);
    audio.Update(kFrame, kFrame);
    // The first buffer may still hold the fade from the earlier state. The second call overwrites
    // it, and only that one is measured.
    audio.RenderLoopback(frames);
    audio.RenderLoopback(frames);
    EXPECT_LT(Rms(frames), 1e-4f) << "pitch 0 holds the device too";

    voice.SetPitch(1);
    audio.SetGroupVolume(AudioGroup::Effects, 0.5f);
    audio.Update(kFrame, kFrame);
    audio.RenderLoopback(frames);
    audio.RenderLoopback(frames);
    const float half = Rms(frames);
    audio.SetGroupVolume(AudioGroup::Effects, 1);
    audio.Update(kFrame, kFrame);
    audio.RenderLoopback(frames);
    audio.RenderLoopback(frames);
    // A ratio of two renders is checked, so the clip's own level and the device's scaling cancel
    // out.
    EXPECT_NEAR(half / Rms(frames), 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
