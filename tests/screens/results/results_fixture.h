// Result screens built in code as their templates build them: a screen object with its stage player and fader, a
// root with the shared background and a few stages that a test steers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/ab_canvas_fader.h"
#include "screens/results/result_screens.h"
#include "screens/screens_fixture.h"

namespace screens::testing {

/// A stage that takes part while `take` says so and completes when the test says so.
class FakeStage final : public ScreenStage {
public:
    bool ShouldBeShown() const override { return take ? take() : true; }
    void Initialize() override { ++initializations; }
    void Show() override {
        ScreenStage::Show();
        if (shown)
            shown->push_back(ObjectName());
    }
    void SetOwnBackground(bool own) { _hasOwnBackground = own; }

    std::function<bool()> take;
    int initializations = 0;
    std::vector<std::string>* shown = nullptr;
};

class ResultsTest : public ScreensTest {
protected:
    static constexpr int kFramesPerSecond = 60;

    /// A hidden screen of type S with `stageCount` fake stages named Stage0, Stage1, ...
    template <class S>
    S& MakeScreen(int stageCount, const std::string& name = "Screen") {
        using foundation::testing::SetField;
        stages.clear();
        engine::SceneObject& object = Inactive(name);
        root = &object.CreateChild("Root");
        root->AddComponent<engine::CanvasGroup>();
        background = &root->CreateChild("Background");
        auto& backgroundImage = background->AddComponent<engine::Image>();
        std::vector<engine::Ref<ScreenStage>> list;
        for (int i = 0; i < stageCount; ++i) {
            FakeStage& stage = root->CreateChild("Stage" + std::to_string(i)).AddComponent<FakeStage>();
            stage.shown = &shownStages;
            stages.push_back(&stage);
            list.emplace_back(&stage);
        }
        player = &object.AddComponent<ScreenStagesPlayer>();
        SetField(*player, "stages", list);
        auto& fader = object.AddComponent<foundation::ABCanvasFader>();
        SetField(fader, "cg", engine::Ref<engine::CanvasGroup>(root->GetComponent<engine::CanvasGroup>()));
        SetField(fader, "cgGO", engine::Ref<engine::SceneObject>(root));
        SetField(fader, "aState", 0.0f);
        SetField(fader, "disableGOOnA", true);
        SetField(fader, "bState", 1.0f);
        SetField(fader, "enableGOOnB", true);
        SetField(fader, "durationSpeedToA", 0.3f);
        SetField(fader, "durationSpeedToB", 0.3f);
        S& screen = object.AddComponent<S>();
        SetField(screen, "root", engine::Ref<engine::SceneObject>(root));
        SetField(screen, "fadeTweener", engine::Ref<foundation::ABTweener>(&fader));
        SetField(screen, "background", engine::Ref<engine::Image>(&backgroundImage));
        SetField(screen, "stagesPlayer", engine::Ref<ScreenStagesPlayer>(player));
        object.SetActive(true);
        return screen;
    }

    /// The level that loaded last, as the level spawner announces it.
    static void Loaded(bool special, int32_t visualLevelIndex = 3) {
        foundation::LevelMetaData meta;
        meta.VisualLevelIndex = visualLevelIndex;
        meta.IsSpecial = special;
        foundation::Hub::LevelLoadingCompleted.Publish(meta);
    }

    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* background = nullptr;
    ScreenStagesPlayer* player = nullptr;
    std::vector<FakeStage*> stages;
    std::vector<std::string> shownStages;
};

}  // namespace screens::testing
