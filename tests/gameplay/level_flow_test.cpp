// The level flow's progress, win, fail and record moves; the player's death and revival; the range of a stop's
// fight; the super-power charge; and the split of a level's progress into shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/levels/level_progress_handler.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/player/stats_tracker.h"
#include "gameplay/player/super_power.h"
#include "level_world_fixture.h"

namespace gameplay::testing {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// The shares are summed from first to last because float addition depends on order, and a level
// adds them in that same order. The counts include 1, where the single share is the whole, and
// several for which equal shares may not add up to one.
TEST(ProgressSharesTest, SharesAddedInTurnMakeExactlyOneWhereEqualSharesFallShort) {
    for (int32_t count : {1, 2, 3, 7, 12, 19, 23, 27, 28, 31, 40, 100}) {
        SCOPED_TRACE(count);
        const std::vector<float> shares = ProgressShares(count);
        ASSERT_EQ(shares.size(), static_cast<size_t>(count));
        float sum = 0;
        for (float share : shares)
            sum += share;
        // The comparison is exact on purpose: a tolerance would accept the hair's shortfall this
        // split exists to remove.
        EXPECT_EQ(sum, 1.0f);
        // The shares before the last keep the plain 1/count, so the rounding error is taken up at
        // the end of the vector. With a count of 1 the first share is also the last.
        EXPECT_EQ(shares.front(), count == 1 ? 1.0f : 1.0f / static_cast<float>(count));
    }
    float equal = 0;
    for (int i = 0; i < 12; ++i)
        equal += 1.0f / 12.0f;
    EXPECT_LT(equal, 1.0f) << "twelve equal shares fall short, which is why the last one takes the rest";
    // Zero stops give an empty list, without a division by zero.
    EXPECT_TRUE(ProgressShares(0).empty());
}

/// A merge-hand offer that is due and closes when the test says so.
class FakeMergeOffer final : public engine::Component, public IMergeHandOffer {
public:
    bool ShouldBeShown() const override { return due; }
    // The callback is kept until Hide, so the test chooses the moment at which the level flow
    // learns that the offer closed.
    void Show(std::function<void()> onClosed) override {
        active = true;
        _onClosed = std::move(onClosed);
    }
    void Hide() override {
        active = false;
        // The callback is taken out of the member before it runs. A second Hide, or one made from
        // inside the callback, therefore finds nothing to call, and each Show reports at most one
        // close.
        if (auto closed = std::exchange(_onClosed, nullptr))
            closed();
    }
    bool IsActive() const override { return active; }
    // Show leaves this true, so the same offer is due again at the next level start, which the
    // merge offer test relies on.
    bool due = true;
    bool active = false;

private:
    std::function<void()> _onClosed;
};

// Adds the level flow and the player to the level world. Both pointers are looked up anew for each
// test and belong to the loaded scene, not to the fixture.
class LevelFlowTest : public LevelWorldTest {
protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        engine::Scene& game = engine::Scenes::Load("game");
        handler = game.Find("Flow")->GetComponent<LevelProgressHandler>();
        player = game.Find("Player")->GetComponent<PlayerController>();
        // Publishing the load by hand puts the flow in its just-loaded state without running
        // frames. The journal is cleared afterwards, so tests count only what they cause
        // themselves, and a later wait for LevelLoadingCompleted needs a fresh publish.
        Hub::LevelLoadingCompleted.Publish(Meta(false));
        journal.clear();
    }
    static foundation::LevelMetaData Meta(bool special) {
        foundation::LevelMetaData meta;
        // The reward is what the currency checks below expect: 25 in the profile after one win,
        // and 7 + 25 in the collected total.
        meta.Reward = 25;
        meta.IsSpecial = special;
        return meta;
    }
    LevelProgressHandler* handler = nullptr;
    PlayerController* player = nullptr;
};

// A win needs three things together: the level is playing, progress has reached one and the player
// has finished. Each case is a script of hub events that leaves one of them out or changes their
// order.
TEST_F(LevelFlowTest, TheLevelIsWonOnlyWhileItPlaysOnceFullAndFinished) {
    struct Step {
        const char* event;
        // Read for "share" steps alone; the other events carry a 0 that goes unused.
        float share;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float progress;
        bool won;
    };
    // In the last case the finish arrives after the death and is dropped. The revival resumes play
    // and the share fills progress to 1, yet no win follows, because the finish is not remembered.
    // In the third case the finish comes during play, is remembered, and the last share completes
    // the win.
    const Case cases[] = {
        {"shares before the start are dropped", {{"share", 0.5f}, {"start", 0}, {"share", 0.5f}}, 0.5f, false},
        {"two shares then the finish", {{"start", 0}, {"share", 0.5f}, {"share", 0.5f}, {"finish", 0}}, 1, true},
        {"the finish first, the last share wins",
         {{"start", 0}, {"share", 0.5f}, {"finish", 0}, {"share", 0.5f}},
         1,
         true},
        {"a surplus is cut at one", {{"start", 0}, {"share", 0.75f}, {"share", 0.75f}}, 1, false},
        {"an attack stops the count", {{"start", 0}, {"share", 0.5f}, {"attack", 0}, {"share", 0.5f}}, 0.5f, false},
        {"a revival keeps what was earned",
         {{"start", 0}, {"share", 0.5f}, {"attack", 0}, {"revive", 0}, {"share", 0.5f}, {"finish", 0}},
         1,
         true},
        {"a finish while stopped is forgotten",
         {{"start", 0}, {"died", 0}, {"finish", 0}, {"revive", 0}, {"share", 1}},
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each load starts the next case from zero progress and no remembered finish. Clearing the
        // journal matters as much, since a LevelComplete left by an earlier case would satisfy the
        // check below.
        Hub::LevelLoadingCompleted.Publish(Meta(false));
        journal.clear();
        for (const Step& step : c.steps) {
            const std::string event = step.event;
            if (event == "share")
                Hub::AddLevelProgress.Publish(step.share);
            else if (event == "start")
                Hub::LevelStarted.Publish();
            else if (event == "finish")
                Hub::PlayerFinished.Publish();
            else if (event == "attack")
                Hub::EnemyAttack.Publish();
            else if (event == "died")
                Hub::PlayerDied.Publish();
            else if (event == "revive")
                Hub::RevivePlayer.Publish();
        }
        // Exact equality holds because 0.5 and 0.75 have exact binary forms: 0.5 + 0.5 is 1, and
        // 0.75 + 0.75 is 1.5 before the cut.
        EXPECT_EQ(handler->LevelProgress(), c.progress);
        EXPECT_EQ(Published("LevelComplete"), c.won);
    }
}

TEST_F(LevelFlowTest, ARouteEndingAtABossStopOfSplitSharesIsWonThoughItsSumFallsAHairShort) {
    // Each case: the stops of the route, the last a boss stop that splits its share over its stages, as the
    // shares arrive in play.
    struct Case {
        int32_t stops;
        int32_t stages;
    };
    // The case of 2 stops and 1 stage is the control: the boss share is not divided, so the list
    // stays as ProgressShares made it.
    for (const Case& c : {Case{3, 4}, Case{4, 3}, Case{3, 3}, Case{2, 1}}) {
        SCOPED_TRACE(std::to_string(c.stops) + " stops, " + std::to_string(c.stages) + " stages");
        std::vector<float> shares = ProgressShares(c.stops);
        // The last share is overwritten with one stage's part and the remaining parts are
        // appended. For 3 stops and 4 stages that gives two full shares and four quarters of the
        // third, six publishes in all. With one stage nothing is appended.
        const float boss = shares.back() / static_cast<float>(c.stages);
        shares.back() = boss;
        shares.insert(shares.end(), c.stages - 1, boss);
        Hub::LevelLoadingCompleted.Publish(Meta(false));
        journal.clear();
        Hub::LevelStarted.Publish();
        for (float share : shares)
            Hub::AddLevelProgress.Publish(share);
        Hub::PlayerFinished.Publish();
        // Progress must read exactly one even where the float sum stays below it, so the handler
        // has to absorb the rounding. A strict comparison of the raw sum with one would leave such
        // a level unwinnable.
        EXPECT_EQ(handler->LevelProgress(), 1.0f);
        EXPECT_EQ(Count("LevelComplete"), 1);
    }
    // Repeats the additions of the first case by hand. If they did add up to one, the loop above
    // would pass without testing the shortfall.
    const std::vector<float> three = ProgressShares(3);
    float sum = three[0] + three[1];
    for (int i = 0; i < 4; ++i)
        sum += three[2] / 4;
    EXPECT_LT(sum, 1.0f) << "the first case does fall short in single precision";
}

TEST_F(LevelFlowTest, AWinByAShareIsAnnouncedBeforeThatShareAndSeesTheRecordOnTheLevelWon) {
    // Starts at -1 so that a subscriber that was not called cannot be mistaken for one that saw
    // level 0.
    int32_t seenVisualIndex = -1;
    Hub::LevelComplete.Subscribe(nullptr, [&seenVisualIndex] { seenVisualIndex = PlayerProfile::VisualLevelIndex(); });
    Hub::LevelStarted.Publish();
    // Finishing first makes the share the event that completes the win, which is the path where
    // the order of the two announcements matters.
    Hub::PlayerFinished.Publish();
    Hub::AddLevelProgress.Publish(1.0f);
    // Sequence drops all other subjects, and comparing whole lists also proves that each of the
    // two was published exactly once.
    EXPECT_EQ(Sequence({"LevelComplete", "LevelProgressChanged"}),
              (std::vector<std::string>{"LevelComplete", "LevelProgressChanged"}));
    // Subscribers to LevelComplete still read the index of the level just won; the record moves to
    // 1 by the time the publish of the share returns. Moving it earlier would make them act on the
    // next level.
    EXPECT_EQ(seenVisualIndex, 0);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 1);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 25);
    EXPECT_EQ(PlayerProfile::RateUsData().RateUsLevels, 1);
    Hub::PlayerRevivalRejected.Publish();
    EXPECT_TRUE(Published("LevelFailed"));
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 1) << "a fail does not move the record";
}

TEST_F(LevelFlowTest, TheRecordWalksThePlayOrderBothWaysAndWraps) {
    // The order: yard (two levels), then lot (one level).
    struct Case {
        const char* name;
        int steps;  // positive: forward, negative: back
        int32_t location, level, visualLevel, visualLocation;
    };
    // Location and level wrap, while the visual counters keep growing. Three steps forward go from
    // location 0, level 0 to level 1, then to location 1, level 0, then back to location 0, level
    // 0, with visual level 3 and visual location 2. A step back from the start wraps the place
    // too, but the visual counters stop at 0.
    const Case cases[] = {
        {"inside a location", 1, 0, 1, 1, 0},
        {"into the next location", 2, 1, 0, 2, 1},
        {"past the last location to the first", 3, 0, 0, 3, 2},
        {"back from the very first level", -1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::Reset();
        // At most one of these two loops runs, since a count of the other sign fails its condition
        // at once.
        for (int i = 0; i < c.steps; ++i)
            handler->SwitchToNextLevel();
        for (int i = 0; i < -c.steps; ++i)
            handler->SwitchToPrevLevel();
        EXPECT_EQ(PlayerProfile::ActualLocationIndex(), c.location);
        EXPECT_EQ(PlayerProfile::LocationLevelIndex(), c.level);
        EXPECT_EQ(PlayerProfile::VisualLevelIndex(), c.visualLevel);
        EXPECT_EQ(PlayerProfile::VisualLocationIndex(), c.visualLocation);
    }
    PlayerProfile::Reset();
    for (int i = 0; i < 4; ++i)
        handler->SwitchToNextLevel();
    // The published number counts from one while the record counts from zero, so 5 means index 4,
    // where four steps forward have just led.
    Hub::ForceGoToLevel.Publish(5);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 4) << "level 5 is already current";
    // Going to level 1 means four levels back through the wrap, so location and level must return
    // to the start along with the visual index.
    Hub::ForceGoToLevel.Publish(1);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 0);
    EXPECT_EQ(PlayerProfile::ActualLocationIndex(), 0);
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 0);
}

TEST_F(LevelFlowTest, ASpecialLevelIsOfferedAndADeclineWithoutDetourSkipsIt) {
    Hub::LevelLoadingCompleted.Publish(Meta(true));
    // Reaching the start of a special level asks the player first; LevelStarted waits for the
    // decision.
    Hub::LevelStartReached.Publish();
    EXPECT_TRUE(Published("OfferSpecialLevelPlay"));
    EXPECT_FALSE(Published("LevelStarted"));
    // A decline marks the level as skipped, requests a load and moves the record on, so the player
    // is not offered the same level again.
    Hub::SpecialLevelOfferDecided.Publish(false);
    EXPECT_TRUE(PlayerProfile::SkippedLevelIndices().contains(0));
    EXPECT_TRUE(Published("LoadLevel"));
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 1);
    // Puts the record back on level 0, so that the acceptance concerns the level just declined and
    // must remove its skip mark.
    PlayerProfile::SetVisualLevelIndex(0);
    Hub::SpecialLevelOfferDecided.Publish(true);
    EXPECT_FALSE(PlayerProfile::SkippedLevelIndices().contains(0));
    EXPECT_TRUE(Published("LevelStarted"));
}

TEST_F(LevelFlowTest, ADueMergeOfferHoldsTheStartUntilItClosesAndALoadClosesItWithoutStartingTheLevelLeft) {
    engine::SceneObject& popup = engine::Scenes::Find("game")->CreateObject("MergeOffer");
    auto& offer = popup.AddComponent<FakeMergeOffer>();
    // Sets the handler's field directly, so the flow asks this fake whether an offer is due.
    foundation::testing::SetField(*handler, "mergeOfferUI", engine::Ref<IMergeHandOffer>(&offer));
    Hub::LevelStartReached.Publish();
    EXPECT_TRUE(Published("OfferMergeHand"));
    EXPECT_EQ(PlayerProfile::LevelsToOfferSuperpower(), 3);
    EXPECT_FALSE(Published("LevelStarted"));
    // Hide runs the callback the handler passed to Show, and that callback starts the held level.
    offer.Hide();
    EXPECT_EQ(Count("LevelStarted"), 1) << "the offer's close starts the level";
    EXPECT_TRUE(handler->LevelIsPlaying());

    Hub::LevelLoadingCompleted.Publish(Meta(false));
    journal.clear();
    Hub::LevelStartReached.Publish();
    ASSERT_TRUE(offer.active);
    // The load hides the offer, and the fake's Hide runs the close callback just as a player's
    // close would. The handler must tell the two apart, or it would start the level being left.
    Hub::LevelLoadingStarted.Publish(Meta(false));
    EXPECT_FALSE(offer.active);
    EXPECT_EQ(Count("LevelStarted"), 0) << "a load leaves the level the offer stood before";
    EXPECT_FALSE(handler->LevelIsPlaying());
}

TEST_F(LevelFlowTest, ThePlayerDiesOnceAndAnAttackKillsOnlyAfterItsDelay) {
    EXPECT_EQ(player->CurrentHealth(), player->MaxHealth()) << "a level load fills the health";
    player->TakeDamage(player->MaxHealth());
    // Damage to a dead player must not publish a second PlayerDied.
    player->TakeDamage(1);
    EXPECT_EQ(Count("PlayerDied"), 1);

    Hub::RevivePlayer.Publish();
    // The attack's death is due after 1.1 s. The revival comes at about 1.0 s, and the further 0.5
    // s runs past the deadline to show that the pending death is gone, not merely late.
    Hub::EnemyAttack.Publish();
    RunFor(1.0f);
    Hub::RevivePlayer.Publish();
    RunFor(0.5f);
    EXPECT_EQ(Count("PlayerDied"), 1) << "a revival within the delay cancels the death";

    // The times run from the first attack: about 1.05 s gives no death yet, about 1.15 s gives
    // one. The second attack, 0.5 s in, must neither restart the delay nor queue its own death,
    // which would fall at about 1.6 s; the last run passes that point.
    Hub::EnemyAttack.Publish();
    RunFor(0.5f);
    Hub::EnemyAttack.Publish();
    RunFor(0.55f);
    EXPECT_EQ(Count("PlayerDied"), 1);
    RunFor(0.1f);
    EXPECT_EQ(Count("PlayerDied"), 2) << "two attacks make one death, 1.1 s after the first";
    RunFor(0.6f);
    EXPECT_EQ(Count("PlayerDied"), 2);

    Hub::RevivePlayer.Publish();
    // Healing is not capped at the maximum health.
    player->Heal(10);
    EXPECT_GT(player->CurrentHealth(), player->MaxHealth());
}

TEST_F(LevelFlowTest, ARevivalMidSwingPutsTheDeathRigBackLevelSoTheNextDeathSwingsFromRest) {
    // SetUp cleared the journal, so this waits for the load that the world itself announces.
    // Without the wait, that load could reset the player in the middle of the swing measured
    // below.
    ASSERT_TRUE(RunUntil([this] { return Published("LevelLoadingCompleted"); })) << "the first load resets the player";
    engine::SceneObject& rig = *engine::Scenes::Find("game")->Find("Player/Body/DeathCamera");
    const float rest = rig.LocalEulerAngles().x;
    player->Kill();
    RunFor(0.95f);
    ASSERT_GT(rig.LocalEulerAngles().x, rest + 1) << "the rig tips forward";
    Hub::RevivePlayer.Publish();
    // No frame runs between the revival and this check, so the rig must be put back at once and
    // not eased to rest.
    EXPECT_NEAR(rig.LocalEulerAngles().x, rest, 0.01f);
    EXPECT_FALSE(rig.IsActiveSelf());

    // Killed again straight away, while the first swing would still have been on its way back.
    player->Kill();
    float deepest = rest;
    // Ninety frames are 1.5 s, long enough for the whole swing. The largest angle is sampled frame
    // by frame, which is why the check on the peak allows 0.3 degrees.
    for (int frame = 0; frame < 90; ++frame) {
        engine::Frame::Run(kFrame);
        deepest = std::max(deepest, rig.LocalEulerAngles().x);
    }
    // A second swing that took a still tipped rig as its rest would go deeper than this and end at
    // the wrong angle.
    EXPECT_NEAR(deepest, rest + PlayerDeathAnimation::kDefaultSwingAmount, 0.3f);
    EXPECT_NEAR(rig.LocalEulerAngles().x, rest, 0.01f) << "the swing ends where the rig rests";
}

TEST_F(LevelFlowTest, AStopKillsEnemiesThatStrayFarSinkOrLeaveTheView) {
    engine::Camera camera;  // at the origin, looking along +z
    // The stop stands at the origin, as the camera does, so a spine's coordinates are also its
    // offset from both.
    OutOfRangeEnemiesKiller killer(engine::Vec3(0), engine::Ref<PlayerController>(player));
    struct Case {
        engine::Vec3 spine;
        bool killed;
    };
    // The limits themselves still count as in range: 40 ahead and 3 below stay. The spine at depth
    // 3.5 is only 112.25 away in squared distance, so its depth is what removes it.
    const Case cases[] = {
        {{0, 0, 40}, false},  {{0, 0, 41}, true},      // squared distance 1600 stays, 1681 goes
        {{0, -3, 10}, false}, {{0, -3.5f, 10}, true},  // under the stop
        {{0, 0, -5}, true},                            // behind the camera
        {{40, 0, 10}, true},                           // beside the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spine.x << "," << c.spine.y << "," << c.spine.z);
        // The same point is passed twice, so a single position decides the view test. The check
        // after the loop separates the two points.
        EXPECT_EQ(killer.IsOutOfRange(camera, c.spine, c.spine), c.killed);
    }
    EXPECT_FALSE(killer.IsOutOfRange(camera, {0, 0, -5}, {0, 0, 5})) << "a model still in view keeps it";
}

/// A button that records what the super power tells it.
class FakeButton final : public engine::Component, public ISuperPowerButton {
public:
    engine::Event<>& OnClick() override { return click; }
    void SetProgress(float value, bool) override { progress = value; }
    void PlayProgressAnimation() override { ++fullPulses; }
    void PlayActivationAnim() override { ++activationPulses; }
    engine::SceneObject& ButtonObject() override { return Owner(); }
    engine::Event<> click;
    // The -1 marks a button whose progress was never set, distinct from one set to zero.
    float progress = -1;
    int fullPulses = 0;
    int activationPulses = 0;
};

TEST_F(LevelFlowTest, KillsChargeTheSuperPowerOnlyInAPlayedSpecialLevel) {
    engine::Scene& game = *engine::Scenes::Find("game");
    struct Case {
        int32_t killsForActivation;
        int killsToFill;
    };
    // The fill often comes one kill later than the setting says, because repeated float fractions
    // can fall short of one: twelve additions of 1/12 do, so the thirteenth kill fills the charge,
    // while 25 kills suffice for 25. The table pins this behaviour.
    for (Case c : {Case{25, 25}, Case{12, 13}, Case{19, 20}, Case{23, 24}, Case{27, 28}, Case{40, 41}, Case{50, 51}}) {
        SCOPED_TRACE(c.killsForActivation);
        auto& holder = game.CreateObject("SuperPower");
        // The object stays inactive while its fields are set, so the controller does not wake
        // before its power and button are in place.
        holder.SetActive(false);
        auto& button = holder.AddComponent<FakeButton>();
        auto& power = holder.AddComponent<SuperPower>();
        auto& controller = holder.AddComponent<SuperPowerController>();
        foundation::testing::SetField(controller, "killsForActivation", c.killsForActivation);
        foundation::testing::SetField(controller, "power", engine::Ref<SuperPower>(&power));
        foundation::testing::SetField(controller, "button", engine::Ref<ISuperPowerButton>(&button));
        holder.SetActive(true);
        Hub::LevelLoadingCompleted.Publish(Meta(true));
        Hub::LevelStarted.Publish();
        // Publishes one kill fewer than needed, so the checks around the final kill catch a charge
        // that fills early as well as one that fills late.
        for (int i = 0; i + 1 < c.killsToFill; ++i)
            Hub::EnemyDied.Publish({});
        EXPECT_LT(button.progress, 1.0f);
        Hub::EnemyDied.Publish({});
        EXPECT_GE(button.progress, 1.0f);
        EXPECT_EQ(button.fullPulses, 1);
        // The frame after the destruction lets it take effect, so this case's controller does not
        // also hear the next case's kills.
        holder.Destroy();
        engine::Frame::Run(kFrame);
    }
    auto& holder = game.CreateObject("Skipped");
    holder.SetActive(false);
    auto& button = holder.AddComponent<FakeButton>();
    auto& power = holder.AddComponent<SuperPower>();
    auto& controller = holder.AddComponent<SuperPowerController>();
    foundation::testing::SetField(controller, "power", engine::Ref<SuperPower>(&power));
    foundation::testing::SetField(controller, "button", engine::Ref<ISuperPowerButton>(&button));
    holder.SetActive(true);
    PlayerProfile::SkippedLevelIndices().insert(0);
    Hub::LevelLoadingCompleted.Publish(Meta(true));
    Hub::LevelStarted.Publish();
    EXPECT_FALSE(holder.IsActiveSelf()) << "a skipped special level hides the button";
    Hub::EnemyDied.Publish({});
    // Zero and not -1: the controller did reset the button, and the kill then added nothing.
    EXPECT_EQ(button.progress, 0.0f);
}

TEST_F(LevelFlowTest, TheSuperPowerTakesTheButtonTheControlHubNames) {
    engine::Scene& game = *engine::Scenes::Find("game");
    // A button found first by a search of the scenes, which the hub's must win over.
    auto& decoy = game.CreateObject("Decoy").AddComponent<FakeButton>();
    auto& button = game.CreateObject("HubButton").AddComponent<FakeButton>();
    // The hub's button is static and outlasts the test, so the old value is kept and restored at
    // the end; otherwise later tests would find a reference to a button of this scene.
    const engine::Ref<ISuperPowerButton> before = ControlHub::SuperPowerButton;
    ControlHub::SuperPowerButton = engine::Ref<ISuperPowerButton>(&button);
    auto& holder = game.CreateObject("SuperPower");
    holder.SetActive(false);
    auto& power = holder.AddComponent<SuperPower>();
    auto& controller = holder.AddComponent<SuperPowerController>();
    // The controller's own button field is left unset here, which makes it look for one elsewhere.
    foundation::testing::SetField(controller, "power", engine::Ref<SuperPower>(&power));
    holder.SetActive(true);
    engine::Frame::Run(kFrame);
    Hub::LevelLoadingCompleted.Publish(Meta(true));
    Hub::LevelStarted.Publish();
    Hub::EnemyDied.Publish({});
    EXPECT_GT(button.progress, 0.0f) << "the hub's button shows the charge";
    EXPECT_EQ(decoy.progress, -1.0f);
    button.click.Invoke();
    EXPECT_EQ(button.activationPulses, 1) << "and its press releases the power";
    EXPECT_TRUE(power.IsWorking());
    // Stopping the power keeps its effect from running on into the teardown.
    power.Stop();
    ControlHub::SuperPowerButton = before;
}

TEST_F(LevelFlowTest, AFailedBonusLevelCountsAsPassedAndCoinsCountOnlyWhilePlaying) {
    auto stats = StatsTracker::Instance();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->PassedLevelVisualIndex(), -1) << "before any level, the one before the current";
    struct Case {
        const char* name;
        bool special, skipped;
        int32_t passed;
    };
    // A failed level counts as passed when it is special and was actually played. The skipped case
    // differs from it by the skip mark alone.
    const Case cases[] = {
        {"an ordinary level", false, false, -1},
        {"a special level played", true, false, 3},
        {"a special level skipped", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tracker is shared by all cases, so its index and the skip marks are reset; otherwise
        // the 3 from the second case would carry over into the third.
        stats->SetPassedLevelVisualIndex(-1);
        PlayerProfile::SkippedLevelIndices().clear();
        if (c.skipped)
            PlayerProfile::SkippedLevelIndices().insert(3);
        foundation::LevelMetaData meta = Meta(c.special);
        // The index 3 differs from the record's own index, so the passed value must come from the
        // loaded level's data.
        meta.VisualLevelIndex = 3;
        Hub::LevelLoadingCompleted.Publish(meta);
        Hub::LevelStarted.Publish();
        Hub::PlayerRevivalRejected.Publish();
        EXPECT_EQ(stats->PassedLevelVisualIndex(), c.passed);
    }
    Hub::LevelStarted.Publish();
    Hub::RevivePlayer.Publish();
    EXPECT_TRUE(stats->IsContinue);
    stats->AddSoftCurrencyCollectedInLevel(7);
    // The full share and the finish win the level, which adds the reward of 25 to the 7 coins
    // already collected.
    Hub::AddLevelProgress.Publish(1.0f);
    Hub::PlayerFinished.Publish();
    EXPECT_EQ(stats->CollectedSoftCurrency, 7 + 25) << "the reward counts as collected";
    // The win has ended play, so these 5 coins are ignored and the total stays at 32.
    stats->AddSoftCurrencyCollectedInLevel(5);
    EXPECT_EQ(stats->CollectedSoftCurrency, 7 + 25);
    EXPECT_EQ(stats->PassedLevelVisualIndex(), 3);
}

}  // namespace
}  // namespace gameplay::testing
