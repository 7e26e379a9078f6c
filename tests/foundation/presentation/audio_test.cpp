// Sounds: clip choice without repeats, fitting, delays, fades of pooled audio objects (also before the source has
// started), pool reclaim, loop-sound pauses and scene music.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/pooling/generic_pooler.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/presentation/music_player.h"
#include "foundation/update/update_system.h"

namespace foundation {
namespace {

// Steps a silent audio setup frame by frame and checks pitch, volume and playing state instead of
// sound. The base fixture resets shared static state, writes a small content folder and gives the
// event two quarter-second beeps. Tests play the event on a source or through PoolPlay, which
// hands back a pooled object whose MimicSource is read some frames later. Frames count as
// sixtieths of a second, so 15 of them are 0.25 s. The music fixture adds sound, event and
// settings files to the same folder.
constexpr float kFrame = 1.0f / 60;

/// A silent audio install, the dispatcher, an automatic pooler whose audio-object template comes from a small
/// content folder, and events over beeps made in code.
class AudioEventTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Audio::Install(engine::AudioOutput::Silent);
        UpdateSystem::Reset();
        UpdateSystem::Init();
        PoolingExt::Reset();
        PoolingExt::SetInstantiator(nullptr);
        // The folder carries the test's name, so tests run side by side do not write into or
        // delete each other's files.
        _root = std::filesystem::temp_directory_path() /
                ("audio_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::files::WriteDurably((_root / "templates" / "audio_object.json").string(),
                                    R"({"components": [{"type": "AudioSource"}, {"type": "AudioObject"}]})");
        engine::Audio::RegisterContent();
        engine::Content::RegisterComponent<AudioObject>("AudioObject");
        engine::Content::SetRoot(_root.string());
        AutoPooler& pooler = TestScene().CreateObject("AutoPooler").AddComponent<AutoPooler>();
        pooler.AudioObjectPrefab = engine::Content::LoadTemplate("audio_object");
        short1 = MakeBeep(0.25f);
        short2 = MakeBeep(0.25f);
        event.Clips = {engine::Ref<engine::AudioClipAsset>(short1.get()),
                       engine::Ref<engine::AudioClipAsset>(short2.get())};
    }
    // The scene goes first, while the pools, dispatcher and content its components use still
    // stand; the folder is removed last, after Content has been reset.
    void TearDown() override {
        TearDownScene();
        PoolingExt::Reset();
        UpdateSystem::Reset();
        EngineTest::TearDown();
        engine::Content::Reset();
        engine::Audio::Reset();
        std::filesystem::remove_all(_root);
    }
    static std::unique_ptr<engine::SoundClipAsset> MakeBeep(float seconds) {
        auto beep = std::make_unique<engine::SoundClipAsset>();
        beep->recipe.voices = {engine::SoundVoice{.frequency = 440, .duration = seconds}};
        beep->recipe.duration = seconds;
        // The clip is built by hand instead of being loaded by Content, so OnLoaded is called
        // here, once the recipe is complete.
        beep->OnLoaded();
        return beep;
    }
    engine::AudioSource& MakeSource() {
        return TestScene().CreateObject("Speaker").AddComponent<engine::AudioSource>();
    }

    // The fixture owns the clips and the event refers to them; being declared before it, they are
    // destroyed after it.
    std::unique_ptr<engine::SoundClipAsset> short1, short2;
    SimpleAudioEvent event;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

TEST_F(AudioEventTest, TwoClipsNeverRepeatAndOutOfRangeIndicesPlayTheFirst) {
    engine::AudioSource& source = MakeSource();
    // -1 stands for no clip played yet. With two clips, barring a repeat forces strict
    // alternation, and thirty rounds make it very unlikely that a free random choice would pass.
    int previous = -1;
    for (int i = 0; i < 30; ++i) {
        int chosen = event.Setup(source, previous);
        ASSERT_NE(chosen, previous);
        ASSERT_EQ(source.clip.TryGet(), event.Clips[static_cast<size_t>(chosen)].TryGet());
        previous = chosen;
    }
    struct Case {
        int index;
        size_t expectedClip;
    };
    // Two clips make 0 and 1 the valid indices: 2 is one past the end and falls back to clip 0
    // like the negatives.
    for (Case c : {Case{-1, 0}, Case{-7, 0}, Case{2, 0}, Case{1, 1}}) {
        event.PlayExact(source, c.index);
        EXPECT_EQ(source.clip.TryGet(), event.Clips[c.expectedClip].TryGet()) << c.index;
        EXPECT_TRUE(source.IsPlaying());
    }
    // The source still holds clip 1 from the last case, so an empty event must clear it as well as
    // return -1.
    SimpleAudioEvent empty;
    EXPECT_EQ(empty.Setup(source, -1), -1);
    EXPECT_FALSE(source.clip);
}

TEST_F(AudioEventTest, FittingHalfTheClipTimeDoublesThePitchAndADelayHoldsItSilent) {
    // The fit counts both clips, 0.25 + 0.25 = 0.5 s; counting the chosen clip alone would give a
    // pitch of 1.
    AudioObject* fitted = AudioEventExt::PoolPlay(&event, engine::Vec3(0), -1, nullptr, 0, true, 0.25f);
    ASSERT_NE(fitted, nullptr);
    RunFrames(1);
    EXPECT_FLOAT_EQ(fitted->MimicSource().pitch, 2);  // 0.5 s of clips fill 0.25 s

    testing::SetField(event, "delayBeforePlaying", 0.2f);
    AudioObject* delayed = AudioEventExt::PoolPlay(&event);
    ASSERT_NE(delayed, nullptr);
    ASSERT_NE(delayed, fitted);
    // The 0.2 s delay is 12 frames: after 6 the pitch is still held at 0, and after 18 it is back
    // at 1.
    RunFrames(6);
    EXPECT_FLOAT_EQ(delayed->MimicSource().pitch, 0);
    RunFrames(12);
    EXPECT_FLOAT_EQ(delayed->MimicSource().pitch, 1);
}

TEST_F(AudioEventTest, AFadeOutReturnsTheObjectEvenBeforeItsSoundHasStarted) {
    struct Case {
        const char* name;
        float delay;
        float fade;
        int framesBeforeFade;
    };
    // The delayed case runs 2 + 3 + 12 = 17 frames, short of its 30-frame delay, so its object
    // must come back before the sound was due to start.
    const Case cases[] = {
        {"at once", 0, 0.1f, 0},     // told to fade in the same frame it was asked to play
        {"delayed", 0.5f, 0.1f, 2},  // still waiting out its delay
        {"playing", 0, 0.1f, 5},
        {"zero fade", 0, 0, 1},  // a zero fade is a finished one, not NaN
    };
    for (const Case& c : cases) {
        testing::SetField(event, "delayBeforePlaying", c.delay);
        testing::SetField(event, "fadeOutDuration", c.fade);
        AudioObject* object = AudioEventExt::PoolPlay(&event);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->UpdateRunning()) << c.name << ": a sound about to start is not finished";
        RunFrames(c.framesBeforeFade);
        object->DelayedDecommission();
        // Three frames are 0.05 s, half of a 0.1 s fade, so those objects are still out while the
        // zero fade has already returned.
        RunFrames(3);
        EXPECT_TRUE(object->IsCommissioned() == (c.fade > 0)) << c.name;
        EXPECT_FALSE(std::isnan(object->MimicSource().volume)) << c.name;
        RunFrames(12);
        EXPECT_FALSE(object->IsCommissioned()) << c.name;
        EXPECT_FALSE(object->MimicSource().IsPlaying()) << c.name;
    }
}

TEST_F(AudioEventTest, LoopingObjectsAreReclaimableOnlyAfterTheirTimeLimit) {
    testing::SetField(event, "isLooping", true);
    // The fifth argument is the time limit: 0 sets none, and 0.5 s is 30 frames. Both objects are
    // held at frame 12; by frame 42 the limited one may be taken back.
    AudioObject* endless = AudioEventExt::PoolPlay(&event, engine::Vec3(0), -1, nullptr, 0);
    AudioObject* limited = AudioEventExt::PoolPlay(&event, engine::Vec3(0), -1, nullptr, 0.5f);
    ASSERT_TRUE(endless && limited);
    RunFrames(12);
    EXPECT_FALSE(endless->IsAvailable());
    EXPECT_FALSE(limited->IsAvailable());
    RunFrames(30);
    EXPECT_FALSE(endless->IsAvailable());
    EXPECT_TRUE(limited->IsAvailable());

    testing::SetField(event, "isLooping", false);
    AudioObject* once = AudioEventExt::PoolPlay(&event);
    RunFrames(6);
    EXPECT_FALSE(once->IsAvailable());
    RunFrames(24);  // past the quarter-second beep
    EXPECT_TRUE(once->IsAvailable());
    EXPECT_TRUE(once->IsCommissioned()) << "finished objects wait for the pool to reclaim them";
}

TEST_F(AudioEventTest, LoopSoundFadesToSilenceThenPausesAndPlayCancelsTheFade) {
    engine::SceneObject& object = TestScene().CreateObject("Beam");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::Ref<engine::AudioClipAsset>(short1.get());
    source.loop = true;
    LoopSoundPlayer& loop = object.AddComponent<LoopSoundPlayer>();
    loop.Play(0.8f);
    RunFrames(3);
    loop.SmoothPause();
    RunFrames(15);  // a quarter second into the half-second fade
    // Half the fade takes 0.8 down to 0.4. One frame changes the volume by about 0.027, so the
    // tolerance allows a frame either way.
    EXPECT_NEAR(source.volume, 0.4f, 0.03f);
    loop.Play(0.8f);
    // Forty frames outlast the 30-frame fade, so a fade left running would have paused the sound
    // by now.
    RunFrames(40);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.8f);

    loop.SmoothPause();
    RunFrames(32);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
}

/// The music player over a settings file that gives two scenes one track and leaves a third without.
class MusicTest : public AudioEventTest {
protected:
    void SetUp() override {
        AudioEventTest::SetUp();
        Write("sounds/tune.json", R"({"type": "SoundClip", "duration": 0.5,
                                      "voices": [{"frequency": 330, "duration": 0.5}]})");
        // Equal ends pin the volume range to 0.5, which lets the tests expect exact levels;
        // looping keeps the half-second tune going throughout.
        Write("audio/tune.json", R"({"type": "SimpleAudioEvent", "clips": ["sounds/tune"], "isLooping": true,
                                     "volume": {"minValue": 0.5, "maxValue": 0.5}})");
        Write("MusicPlayer/MusicPlayerSettings.json",
              R"({"type": "MusicSettings", "trackFadeoutTime": 1, "musicSceneList": [
                   {"sceneId": "streets", "musicTrack": "audio/tune"},
                   {"sceneId": "streets", "musicTrack": "audio/other"},
                   {"sceneId": "rooftops", "musicTrack": "audio/tune"}]})");
        // A second, separate event, so that picking the wrong "streets" entry would give a
        // different pointer.
        Write("audio/other.json", R"({"type": "SimpleAudioEvent", "clips": ["sounds/tune"]})");
        engine::Content::RegisterAsset<SimpleAudioEvent>("SimpleAudioEvent");
        engine::Content::RegisterAsset<MusicSettings>("MusicSettings");
    }
    void Write(const std::string& path, const std::string& text) {
        engine::files::WriteDurably((Root() / path).string(), text);
    }
};

TEST_F(MusicTest, TheSameTrackPlaysOnAndASceneWithoutOneFadesToSilence) {
    engine::SceneObject& object = TestScene().CreateObject("Music");
    MusicPlayer& player = object.AddComponent<MusicPlayer>();
    ASSERT_NE(player.Settings(), nullptr);
    AudioEvent* tune = player.Settings()->GetAudioForCurrentScene("streets");
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune, engine::Content::Load<AudioEvent>("audio/tune").TryGet()) << "the first entry of a scene wins";

    player.OnSceneLoaded("streets");
    RunFrames(90);
    ASSERT_EQ(player.CurrentlyPlaying(), tune);
    EXPECT_NEAR(player.Source()->volume, 0.5f, 1e-4f);

    player.OnSceneLoaded("rooftops");
    // Checked frame by frame, because a fade out and back in could end at 0.5 again and go
    // unnoticed.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        ASSERT_NEAR(player.Source()->volume, 0.5f, 1e-4f) << "frame " << i << ": the same track does not fade";
    }
    player.OnSceneLoaded("lobby");
    // Half of the one-second fade takes 0.5 to 0.25; the 40 frames after it run past the end.
    RunFrames(30);
    EXPECT_NEAR(player.Source()->volume, 0.25f, 0.03f);
    RunFrames(40);
    EXPECT_EQ(player.CurrentlyPlaying(), nullptr);
    EXPECT_FLOAT_EQ(player.Source()->volume, 0);
}

}  // namespace
}  // namespace foundation
