// The in-level display: when it shows and hides over a level, the boss alert's minimum time, the level bar's
// numbers, the super-power button's threshold and the trailing fill of an enemy's health bar.
#include "screens/game_screen.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "foundation/presentation/ab_canvas_fader.h"
#include "screens_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Holds pointers into the display that MakeDisplay built last. A test that builds one per pass
// must call MakeDisplay again before it reads them.
class GameScreenTest : public testing::ScreensTest {
protected:
    // Builds the whole tree under an inactive object and switches it on last, so that the
    // display's components wake with their references already set. Reversing that order would let
    // them wake with empty ones.
    GameScreen& MakeDisplay() {
        engine::SceneObject& object = Inactive("Display");
        engine::SceneObject& root = object.CreateChild("Root");
        object.AddComponent<engine::CanvasGroup>();
        auto& fader = object.AddComponent<foundation::ABCanvasFader>();
        alertObject = &root.CreateChild("Alert");
        // The alert's own object is off while BossAlert is added and goes back on once alertGO is
        // set. The banner is a child of its own, so a test can see it hide while the alert
        // component stays active.
        alertObject->SetActive(false);
        alert = &alertObject->AddComponent<BossAlert>();
        alertBanner = &alertObject->CreateChild("Banner");
        SetField(*alert, "alertGO", engine::Ref<engine::SceneObject>(alertBanner));
        alertObject->SetActive(true);
        bar = &MakeLevelBar(root);
        GameScreen& display = object.AddComponent<GameScreen>();
        SetField(display, "root", engine::Ref<engine::SceneObject>(&root));
        SetField(display, "fadeTweener", engine::Ref<foundation::ABTweener>(&fader));
        SetField(display, "bossAlert", engine::Ref<BossAlert>(alert));
        SetField(display, "progressBar", engine::Ref<LevelProgressBarSingle>(bar));
        // One second is 60 frames here, so the 70 frames run after a special level's end are
        // enough to pass it.
        SetField(display, "hideDelay", 1.0f);
        object.SetActive(true);
        // One frame runs before a test gets the display, so its first update is over when the
        // first subject is published.
        RunFrames(1);
        return display;
    }
    // Sets fill, current and next as it goes, since the bar's own fields are filled through
    // SetField and the tests read the widgets directly.
    LevelProgressBarSingle& MakeLevelBar(engine::SceneObject& parent) {
        engine::SceneObject& object = Inactive("LevelBar", &parent);
        fill = &object.CreateChild("Fill").AddComponent<engine::Image>();
        auto& progress = object.AddComponent<foundation::ProgressBarUI>();
        SetField(progress, "progressBar", engine::Ref<engine::Image>(fill));
        current = &object.CreateChild("Current").AddComponent<engine::Text>();
        next = &object.CreateChild("Next").AddComponent<engine::Text>();
        auto& levelBar = object.AddComponent<LevelProgressBarSingle>();
        SetField(levelBar, "progressBar", engine::Ref<foundation::ProgressBarUI>(&progress));
        SetField(levelBar, "currentLevelText", engine::Ref<engine::Text>(current));
        SetField(levelBar, "nextLevelText", engine::Ref<engine::Text>(next));
        object.SetActive(true);
        return levelBar;
    }
    // Level indices count from zero: index 4 must read as level 5 on the bar, with 6 as the next
    // one.
    static void Loaded(bool special) {
        foundation::LevelMetaData meta;
        meta.VisualLevelIndex = 4;
        meta.IsSpecial = special;
        Hub::LevelLoadingCompleted.Publish(meta);
    }

    // Plain pointers to objects owned by the scene tree; they are null until a helper has built
    // them.
    engine::SceneObject* alertObject = nullptr;
    engine::SceneObject* alertBanner = nullptr;
    BossAlert* alert = nullptr;
    LevelProgressBarSingle* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* current = nullptr;
    engine::Text* next = nullptr;
};

// Each pass calls SetUp and TearDown itself to start from a fresh scene. The framework also calls
// them around the whole body, so both must bear being called twice in a row.
TEST_F(GameScreenTest, TheDisplayFollowsOneLevelAndLingersAfterASpecialOne) {
    struct Case {
        bool special;
        bool shownRightAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SetUp();
        PlayerProfile::SetSoftCurrency(77);
        GameScreen& display = MakeDisplay();
        EXPECT_FALSE(display.IsShown());
        Loaded(c.special);
        Hub::LevelStarted.Publish();
        EXPECT_TRUE(display.IsShown());
        Hub::PlayerDied.Publish();
        EXPECT_FALSE(display.IsShown());
        Hub::RevivePlayer.Publish();
        EXPECT_TRUE(display.IsShown());
        Hub::OfferPet.Publish({});
        EXPECT_FALSE(bar->Owner().IsActiveSelf());
        // An ordinary level's end hides the display within this publish, as no frame runs before
        // the check. After a special level it stays through hideDelay.
        Hub::LevelComplete.Publish();
        EXPECT_EQ(display.IsShown(), c.shownRightAfter);
        RunFrames(70);
        EXPECT_FALSE(display.IsShown()) << "special: hidden after its delay";
        Hub::LevelStarted.Publish();
        EXPECT_TRUE(bar->Owner().IsActiveSelf()) << "the pet offer hid the bar only until the next show";
        TearDown();
    }
}

// The frame counts bracket the minimum: the banner is still up after 60 frames (1 s) and down
// after 125 (about 2.1 s), although the boss arrived at the start. A changed minimum has to stay
// between those two or the counts must move with it.
TEST_F(GameScreenTest, TheBossAlertStaysAtLeastItsMinimumUnlessTheBossLeaves) {
    // Installed before the display is built, so the answer is in place by the time LevelStarted
    // asks for the alert.
    LevelFacts::InstallHasBoss([] { return true; });
    MakeDisplay();
    EXPECT_FALSE(alertBanner->IsActiveSelf());
    Hub::LevelStarted.Publish();
    Hub::BossArrived.Publish({});
    RunFrames(60);
    EXPECT_TRUE(alertBanner->IsActiveSelf()) << "1 s after showing, though the boss is here";
    RunFrames(65);
    EXPECT_FALSE(alertBanner->IsActiveSelf());
    Hub::PlayerDied.Publish();
    Hub::RevivePlayer.Publish();
    EXPECT_TRUE(alertBanner->IsActiveSelf()) << "a revival shows it again";
    // No frame runs between the revival and this publish, so the boss leaving has to close the
    // banner at once, with its minimum time hardly begun.
    Hub::BossGone.Publish({});
    EXPECT_FALSE(alertBanner->IsActiveSelf());
}

TEST_F(GameScreenTest, TheLevelBarReadsBothNumbersAndStartsEmptyAfterEachLoad) {
    MakeDisplay();
    EXPECT_EQ(current->GetText(), "1");
    // The fill is given 120 frames, two seconds, to reach the new progress before it is read.
    Hub::LevelProgressChanged.Publish(0.5f);
    RunFrames(120);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    Loaded(false);
    EXPECT_EQ(current->GetText(), "5");
    EXPECT_EQ(next->GetText(), "6");
    // Read without running a frame after the load, so the reset to empty must be immediate; a fill
    // sliding back from 0.5 would fail here.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
}

// The threshold is exactly full: 0.99 leaves the button blocked and 1 opens it. No frame runs in
// between, so with true as the second argument the ring must take its value at once.
TEST_F(GameScreenTest, TheSuperPowerButtonIsPressableOnlyWhenFull) {
    engine::SceneObject& object = Inactive("Power");
    auto& button = object.AddComponent<engine::Button>();
    auto& image = object.CreateChild("Ring").AddComponent<engine::Image>();
    auto& progress = object.AddComponent<foundation::ProgressBarUI>();
    SetField(progress, "progressBar", engine::Ref<engine::Image>(&image));
    auto& power = object.AddComponent<SuperPowerButton>();
    SetField(power, "button", engine::Ref<engine::Button>(&button));
    SetField(power, "progressBar", engine::Ref<foundation::ProgressBarUI>(&progress));
    object.SetActive(true);
    power.SetProgress(0.99f, true);
    EXPECT_FALSE(button.Interactable());
    power.SetProgress(1, true);
    EXPECT_TRUE(button.Interactable());
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

// A health source whose value the test writes directly. The maximum is 100, so a current value of
// 40 must show as a fill of 0.4, and 0 means dead.
class FakeHealth final : public engine::Component, public foundation::IHealth {
public:
    bool IsAlive() const override { return current > 0; }
    float MaxHealth() const override { return 100; }
    float CurrentHealth() const override { return current; }
    engine::SceneObject& Root() const override { return Owner(); }
    float current = 100;
};

// Both passes take the same hit, from 100 to 40, and differ only in the invulnerable flag, which
// lights the shield and removes the trailing fill's delay.
TEST_F(GameScreenTest, TheTrailingFillWaitsAfterAHitUnlessTheEnemyCannotBeHurt) {
    for (bool invulnerable : {false, true}) {
        SetUp();
        EnemyHitState hit;
        // The function captures hit by reference, so assigning to hit later changes what the bar
        // is told without installing anything again.
        EnemyHitStates::Install([&hit](const foundation::IHealth&) { return hit; });
        FakeHealth& enemy = TestScene().CreateObject("Enemy").AddComponent<FakeHealth>();
        engine::SceneObject& object = Inactive("Bar");
        auto& health = object.CreateChild("Health").AddComponent<engine::Image>();
        auto& trailing = object.CreateChild("Trailing").AddComponent<engine::Image>();
        engine::SceneObject& shield = object.CreateChild("Shield");
        auto& bar = object.AddComponent<EnemyHealthBar>();
        SetField(bar, "fillImage", engine::Ref<engine::Image>(&health));
        SetField(bar, "damageFillImage", engine::Ref<engine::Image>(&trailing));
        SetField(bar, "shield", engine::Ref<engine::SceneObject>(&shield));
        SetField(bar, "owner", engine::Ref<foundation::IHealth>(&enemy));
        object.SetActive(true);
        RunFrames(1);
        enemy.current = 40;
        // The health and the hit time change with no frame in between, so the bar meets both
        // together. Otherwise it could see the loss without a recent hit and start the trailing
        // fill early.
        hit = {invulnerable, static_cast<float>(engine::Time::GameTime())};
        RunFrames(6);  // 0.1 s after the hit
        EXPECT_FLOAT_EQ(health.FillAmount(), 0.4f);
        EXPECT_EQ(shield.IsActiveSelf(), invulnerable);
        if (invulnerable)
            EXPECT_LT(trailing.FillAmount(), 1) << "no delay while it cannot be hurt";
        else
            EXPECT_FLOAT_EQ(trailing.FillAmount(), 1) << "held during the delay";
        // Three seconds cover the delay and the whole fall from 1 to 0.4.
        RunFrames(60 * 3);
        EXPECT_FLOAT_EQ(trailing.FillAmount(), 0.4f) << "stops exactly at the health";
        enemy.current = 0;
        RunFrames(1);
        EXPECT_FALSE(bar.IsShown()) << "hidden on death";
        TearDown();
    }
}

// StepTrailingFill is static and works on plain numbers, so no scene is needed. The step is speed
// times seconds, cut off at the target: 0.5 s moves 1.0 by 0.25 to 0.75, while 3 s would move it
// by 1.5, past 0.4, and so gives 0.4. Rising from 0.2 for 1 s would reach 0.7 but ends at 0.3.
TEST(TrailingFillTest, MovesAtItsSpeedTowardTheHealthAndNeverPassesIt) {
    struct Case {
        float trailing, target, seconds, expected;
    };
    const Case cases[] = {
        {1.0f, 0.4f, 0.5f, 0.75f},  // falls at 0.5 per second
        {1.0f, 0.4f, 3.0f, 0.4f},   // stops exactly at the health
        {0.2f, 0.6f, 0.4f, 0.4f},   // a heal makes it rise
        {0.2f, 0.3f, 1.0f, 0.3f},  {0.5f, 0.5f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EnemyHealthBar::StepTrailingFill(c.trailing, c.target, 0.5f, c.seconds), c.expected)
            << c.trailing << " -> " << c.target;
    }
}

}  // namespace
}  // namespace screens
