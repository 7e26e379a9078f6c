/*
 * Runs audio sources, listeners and sound assets against a silent output, and checks that the
 * game's sound files meet set limits. AudioTest makes a beep in code, puts sources into the test
 * scene and moves time with RunFrames, so playback positions follow from frame counts.
 * AudioContentTest writes small JSON files to a temporary folder and loads them through Content,
 * expecting errors that name the file and field. Its last test points Content at the game's own
 * folder instead and measures the samples of each sound there.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_components.h"
#include "engine/content/content.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "test_paths.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60;

/// A silent audio install, a scene, and a quarter-second beep asset made in code.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Install(AudioOutput::Silent);
        // The beep lasts 0.25 s, which is 15 frames at kFrame. The frame counts in the tests are
        // chosen around that length.
        beep.recipe.voices = {SoundVoice{.frequency = 660, .duration = 0.25f}};
        beep.recipe.duration = 0.25f;
        // Called by hand because this asset does not come through Content. It must follow the
        // recipe, since it prepares the takes from it.
        beep.OnLoaded();
    }
    void TearDown() override {
        // The scene goes first, so sources are destroyed while the audio system they play on is
        // still installed.
        TearDownScene();
        EngineTest::TearDown();
        Audio::Reset();
    }

    AudioSource& MakeSource(std::string name = "Speaker") {
        auto object = std::make_unique<SceneObject>(std::move(name));
        AudioSource& source = object->AddComponent<AudioSource>();
        source.clip = Ref<AudioClipAsset>(&beep);
        // The scene takes over the object, but the object itself does not move in memory, so the
        // source reference stays valid for the caller.
        TestScene().AddRoot(std::move(object));
        return source;
    }

    // A fixture member, so it outlives the sources that refer to it: they are gone by the end of
    // TearDown.
    SoundClipAsset beep;
};

TEST_F(AudioTest, SourcePlaysItsClipAndStopsAtItsEndOnTheGameClock) {
    AudioSource& source = MakeSource();
    Time::SetTimeScale(0.5f);
    source.Play();
    RunFrames(24, kFrame);  // 0.4 s of wall time, 0.2 s of game time
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-3f);
    // Eight more frames at half speed add about 0.067 s, taking the position past the 0.25 s end.
    RunFrames(8, kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.ignoreTimeScale = true;
    source.Play();
    // With the time scale ignored, 12 frames count in full as 0.2 s, though the scale is still
    // 0.5. Play began again from the start.
    RunFrames(12, kFrame);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-3f);
}

TEST_F(AudioTest, ApplicationPauseAndPauseHoldTheSource) {
    AudioSource& source = MakeSource();
    source.Play();
    RunFrames(6);
    Frame::BroadcastPause(true);
    RunFrames(60);
    // An application pause holds the position but leaves the source counted as playing. Six frames
    // gave 0.1 s, and the 60 paused ones add nothing.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    Frame::BroadcastPause(false);
    RunFrames(3);
    EXPECT_NEAR(source.Time(), 0.15f, 1e-3f);

    source.Pause();
    RunFrames(30);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.15f, 1e-3f);
    source.UnPause();
    // Only 0.1 s of the clip is left, so half a second is enough to run it out after the pause.
    RunFrames(30);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, DisabledSourceStopsAndPlaysOnEnableFromTheStart) {
    AudioSource& source = MakeSource();
    source.playOnEnable = true;
    source.Play();
    source.PlayOneShot(Ref<AudioClipAsset>(&beep));
    RunFrames(3);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPlayingOneShot());
    // Play on a disabled source has no effect; the start after SetEnabled(true) comes from
    // playOnEnable.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0);
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SourceFollowsItsObjectAndStartsAtTheTimeSetWhileStopped) {
    AudioSource& source = MakeSource();
    SceneObject& mouth = source.Owner().CreateChild("Mouth");
    source.Owner().SetPosition({2, 0, 0});
    AudioSource& voice = mouth.AddComponent<AudioSource>();
    voice.clip = Ref<AudioClipAsset>(&beep);
    mouth.SetLocalPosition({0, 1, 0});
    // A time set while stopped is kept until Play, which starts there instead of at 0. One frame
    // later the voice is at about 0.217 s, still short of the end.
    voice.SetTime(0.2f);
    voice.Play();
    RunFrames(1);
    // The voice takes the world position: the parent's (2, 0, 0) plus the local (0, 1, 0). Moving
    // the parent alone must carry it along on the next frame.
    EXPECT_EQ(voice.Voice().Position(), Vec3(2, 1, 0));
    EXPECT_NEAR(voice.Time(), 0.2f + kFrame, 1e-3f);
    source.Owner().SetPosition({-3, 0, 4});
    RunFrames(1);
    EXPECT_EQ(voice.Voice().Position(), Vec3(-3, 1, 4));
}

TEST_F(AudioTest, ListenerEnabledLastIsHeard) {
    auto first = std::make_unique<SceneObject>("Camera");
    first->SetPosition({1, 2, 3});
    AudioListener& camera = first->AddComponent<AudioListener>();
    TestScene().AddRoot(std::move(first));
    auto second = std::make_unique<SceneObject>("Cutscene");
    second->SetPosition({0, 5, 0});
    second->SetEulerAngles({0, 90, 0});
    SceneObject& cutscene = *second;
    second->AddComponent<AudioListener>();
    TestScene().AddRoot(std::move(second));
    RunFrames(1);
    EXPECT_EQ(Audio::System().Listener().position, Vec3(0, 5, 0));
    EXPECT_LT(math::Angle(Audio::System().Listener().rotation, cutscene.Rotation()), 0.01f);
    // With the later listener inactive, hearing falls back to the earlier one, which was enabled
    // all along. It is moved first so that its current position is checked, not a remembered one.
    cutscene.SetActive(false);
    camera.Owner().SetPosition({7, 0, 0});
    RunFrames(1);
    EXPECT_EQ(Audio::System().Listener().position, Vec3(7, 0, 0));
}

TEST_F(AudioTest, SoundSettingOutlivesReinstallButNotAProcessReset) {
    AudioSource& source = MakeSource();
    source.Play();
    Audio::SetMasterVolume(0.25f);
    Audio::Install(AudioOutput::Silent);
    EXPECT_FLOAT_EQ(Audio::System().MasterVolume(), 0.25f);
    EXPECT_FALSE(source.IsPlaying());  // its voice belonged to the old system
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    // Reset also forgets the volume, so the next install starts at 1. In between, a source must
    // still answer IsPlaying with no system installed.
    Audio::Reset();
    EXPECT_FALSE(Audio::IsInstalled());
    EXPECT_FALSE(source.IsPlaying());
    Audio::Install(AudioOutput::Silent);
    EXPECT_FLOAT_EQ(Audio::System().MasterVolume(), 1);
}

TEST_F(AudioTest, TakesSpreadInPitchAndNeverRepeatTwiceInARow) {
    SoundClipAsset varied;
    varied.recipe = beep.recipe;
    varied.variations = 3;
    varied.pitchSpread = 0.1f;
    varied.OnLoaded();
    ASSERT_EQ(varied.Takes().size(), 3u);
    // Compares a sample some way in, where takes of different pitch have had time to drift apart.
    EXPECT_NE(varied.Takes()[0]->Samples()[200], varied.Takes()[2]->Samples()[200]);
    auto last = varied.Pick();
    for (int i = 0; i < 30; ++i) {
        auto next = varied.Pick();
        // With three takes there is always another to choose, so no pick may equal the one before
        // it.
        EXPECT_NE(next, last);
        last = next;
    }
}

// Content --------------------------------------------------------------------------------------------------------

/// A content folder of its own under the temporary directory, removed afterwards.
class AudioContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::RegisterContent();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        _folder = std::filesystem::temp_directory_path() / fmt::format("audio_content_{}", ::getpid());
        std::filesystem::create_directories(_folder / "sounds");
    }
    void TearDown() override {
        Content::Reset();
        std::filesystem::remove_all(_folder);
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is closed and fully written at the end of this
        // statement, before anything loads it.
        std::ofstream(_folder / "sounds" / (name + ".json")) << text;
        Content::SetRoot(_folder.string());
    }

private:
    std::filesystem::path _folder;
};

TEST_F(AudioContentTest, BadRecipeIsAContentErrorNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages carry the index of the faulty entry: the empty first voice passes on its defaults,
    // so the error names voices[1]. In the step lists, too, the valid steps before the wrong one
    // are accepted.
    const Case cases[] = {
        {R"({"type": "SoundClip", "voices": [{"frequency": 0}]})", "voices[0].frequency must be positive"},
        {R"({"type": "SoundClip", "voices": [{"waveform": "Hum"}]})", "voices[0].waveform"},
        {R"({"type": "SoundClip", "voices": [{}, {"envelope": {"sustain": 2}}]})", "voices[1].envelope.sustain"},
        {R"({"type": "SoundClip", "voices": []})", "voices must list at least one voice"},
        {R"({"type": "SoundClip", "voices": [{}], "variations": 0})", "variations must be within"},
        {R"({"type": "SoundClip", "voices": [{"duration": 0, "envelope": {"attack": 0, "decay": 0, "release": 0}}]})",
         "has no duration"},
        {R"({"type": "MusicClip", "chords": ["Am", "Hm"]})", "chords[1]: unknown chord 'Hm'"},
        {R"({"type": "MusicClip", "chords": ["C"], "melody": "E5 - Q4"})", "melody: unknown step 'Q4'"},
        {R"({"type": "MusicClip", "chords": ["C"], "bass": "1 2"})", "bass: unknown step '2'"},
    };
    int index = 0;
    for (const Case& broken : cases) {
        // Each case has a file name of its own, so the check below shows that the error names this
        // very file.
        const std::string name = fmt::format("bad{}", index++);
        Write(name, broken.json);
        try {
            Content::Load<AudioClipAsset>("sounds/" + name);
            ADD_FAILURE() << "loaded " << broken.json;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(fmt::format("sounds/{}.json", name))) << broken.json;
            EXPECT_THAT(error.what(), HasSubstr(broken.message)) << broken.json;
        }
    }
}

// Returns the largest distance from zero on either side, or 0 for no samples.
float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

TEST_F(AudioContentTest, EverySoundOfTheGameLoadsSoftAndWithoutClicks) {
    constexpr float kClick = 0.02f;     // a jump at either end louder than this is heard as a click
    constexpr float kMaxEffect = 1.5f;  // seconds: effects stay short
    constexpr float kLoudest = 0.9f;    // nothing reaches full scale
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SCRAPSTORM_CONTENT_DIR) + "/sounds")) {
        const std::string path = "sounds/" + entry.path().stem().string();
        Ref<AudioClipAsset> asset = Content::Load<AudioClipAsset>(path);
        const bool music = dynamic_cast<MusicClipAsset*>(asset.Get()) != nullptr;
        ++count;
        // Limits apply to each take, since variations of one sound can differ in level and length.
        for (const auto& take : asset->Takes()) {
            std::span<const float> samples = take->Samples();
            ASSERT_FALSE(samples.empty()) << path;
            EXPECT_GT(Peak(samples), 0.05f) << path;
            EXPECT_LE(Peak(samples), kLoudest) << path;
            if (music) {
                // Music loops, so what matters is the jump from its last sample back to its first.
                // Effects start from and end in silence, so each of their ends is compared with
                // zero.
                EXPECT_LT(std::abs(samples.back() - samples.front()), kClick) << path << ": the loop seam clicks";
            } else {
                EXPECT_LT(take->Length(), kMaxEffect) << path;
                EXPECT_LT(std::abs(samples.front()), kClick) << path;
                EXPECT_LT(std::abs(samples.back()), kClick) << path;
            }
        }
    }
    // Without this, an empty sounds folder would pass, as the loop would check nothing.
    EXPECT_GE(count, 6);
}

}  // namespace
}  // namespace engine::testing
