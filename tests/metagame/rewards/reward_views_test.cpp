// The daily bonus popup, its chest strip and the ladder popup, built from their own templates over the real reward
// schedules: a tap on one day takes every day that waits, in the tapped day's order first; the lobby button waits
// for its level; the bar stops at the last chest whose day has come; a locked chest's bubble opens and closes; a
// new strip shows closed chests; the ladder goes step by step and starts over on a new day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/update/update_system.h"
#include "metagame/rewards/daily_ladder_rewards_service.h"
#include "metagame/rewards/daily_rewards_service.h"
#include "metagame/rewards/progress_rewards_service.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/rewards/views/daily_bonus_popup.h"
#include "metagame/rewards/views/daily_ladder_rewards_popup.h"
#include "platform/kit_services.h"
#include "test_paths.h"

namespace metagame {
namespace {

using foundation::CustomRemoteConfigValues;
using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Frames are stepped by 1/60 of a second, so running kFramesPerSecond / 2 of them passes 30
// frames, half a second of game time.
constexpr int kFramesPerSecond = 60;

/// Keeps every event the views send.
class RecordingAnalytics final : public platform::Analytics {
public:
    struct Event {
        // Holds text parameters alone. LogEvent drops values of other types, so a test that reads
        // one with at() gets an exception instead of a wrong value.
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    // The callbacks given to this and the following calls are dropped without being run, so
    // nothing that waits for a fetch or an activation goes on. Tests supply remote values through
    // TableSource instead.
    void CheckDependencies(const engine::Object*, std::function<void(bool)>) override {}
    void SetDefaults(const engine::Object*, std::vector<platform::RemoteDefault>, std::function<void()>) override {}
    void Fetch(const engine::Object*, double, std::function<void(platform::FetchResult)>) override {}
    void Activate(const engine::Object*, std::function<void()>) override {}
    std::optional<std::string> GetValue(std::string_view) const override { return std::nullopt; }
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override {
        Event event{std::string(name), {}};
        for (const platform::EventParameter& parameter : parameters)
            if (const auto* value = std::get_if<std::string>(&parameter.value))
                event.parameters[parameter.name] = *value;
        events.push_back(event);
    }
    void SubscribeTopic(std::string_view) override {}
    void ListenForMessages(const engine::Object*, std::function<void(const std::string&)>,
                           std::function<void(const std::string&)>) override {}

    // Returns copies in the order the events were sent, so a test can check that order and keep
    // the result while further events arrive.
    std::vector<Event> Named(std::string_view name) const {
        std::vector<Event> found;
        for (const Event& event : events) {
            if (event.name == name)
                found.push_back(event);
        }
        return found;
    }

    std::vector<Event> events;
};

/// Remote values from a table; the keys it lacks read as empty text and keep their code defaults.
class TableSource final : public foundation::RemoteConfigSource {
public:
    std::string GetValue(std::string_view key) const override {
        auto found = values.find(std::string(key));
        return found == values.end() ? std::string() : found->second;
    }
    // Filling the table changes nothing by itself: a test must then call
    // CustomRemoteConfigValues::FetchRemoteConfigValues for the views to see the new values.
    std::map<std::string, std::string> values;
};

// The profile, the hub, the remote values and the update system are static state shared by the
// whole process, so they are reset both before and after a test. Tests set the profile first and
// then build the services and the popup over it.
class RewardViewsTest : public testing_support::GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // The services and the remote source below are members installed by address, so TearDown
        // must uninstall them before the fixture is destroyed.
        platform::KitServices::Install({&analytics});
        foundation::RemoteConfigSource::Install(&remote);
        scene = std::make_unique<engine::Scene>("Test");
        scene->ActivateRoots();
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        config = engine::Content::Load<RewardsConfig>("config/rewards/rewards_config");
        handList = engine::Content::Load<foundation::HandConfigList>("config/hand_config_list");
        // The first argument is the place of the skins manager and stays null here. A test that
        // needs skins to be given calls AddSkinsManager, which replaces this object.
        utility = std::make_unique<RewardsUtility>(nullptr, handList, nullptr);
        // Both handlers capture the fixture and are subscribed without an owner, so they stay
        // until TearDown clears the hub.
        Hub::RewardRecieved.Subscribe(
            nullptr, [this](const foundation::RewardShowRequest& request) { rewards.push_back(request); });
        Hub::ShowInterstitial.Subscribe(nullptr, [this](const foundation::InterstitialAdRequest&) { ++interstitials; });
    }
    void TearDown() override {
        // The scene goes first, while the services and tables its views were initialized with are
        // still alive as members.
        scene.reset();
        platform::KitServices::Install({});
        foundation::RemoteConfigSource::Install(nullptr);
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        GameContentTest::TearDown();
    }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(1.0f / kFramesPerSecond);
    }

    /// The daily bonus popup of the game with a lobby button of its own, not yet built.
    DailyBonusPopup& DailyPopup() {
        engine::SceneObject& holder = canvas->CreateChild("Lobby");
        holder.AddComponent<engine::RectTransform>();
        // The holder stays inactive while the button and the popup are put together, so the popup
        // is not activated before openBtn points to its own button. Activating the holder
        // afterwards wakes both at once.
        holder.SetActive(false);
        button = &engine::Content::LoadTemplate("meta/daily_bonus_button")->Instantiate(&holder);
        engine::SceneObject& object = engine::Content::LoadTemplate("meta/daily_bonus_popup")->Instantiate(&holder);
        DailyBonusPopup& popup = *object.GetComponent<DailyBonusPopup>();
        SetField(popup, "openBtn", engine::Ref<DailyBonusButton>(button->GetComponent<DailyBonusButton>()));
        holder.SetActive(true);
        // The holder is the popup's parent, so a test removes popup and button together by
        // destroying popup.Owner().Parent().
        return popup;
    }

    /// Builds the popup over schedules of `rewards`.
    DailyBonusPopup& BuiltDailyPopup(const RewardsConfig& rewards) {
        // Replaces the services of an earlier call. A popup built before was handed the old ones,
        // so a test destroys that popup before calling this again.
        daily = std::make_unique<DailyRewardsService>(rewards, *utility);
        progress = std::make_unique<ProgressRewardsService>(rewards, *utility);
        // The services are initialized from the profile before the popup gets them, so the loop
        // day, the chest day and the collected days must be set before this call.
        daily->Initialize();
        progress->Initialize();
        DailyBonusPopup& popup = DailyPopup();
        popup.Initialize(*daily, *progress);
        return popup;
    }

    // Throws when the path leads nowhere, so a renamed object in a template fails the test with
    // its path instead of a null dereference further on.
    static engine::SceneObject& Child(const engine::Component& component, std::string_view path) {
        engine::SceneObject* found = component.Owner().Find(path);
        if (!found)
            throw std::runtime_error("no object " + std::string(path));
        return *found;
    }

    // Days and chests are counted from one, as in the templates' object names.
    static DailyRewardItem& Day(const DailyBonusPopup& popup, int day) {
        return *Child(popup, "Root/Frame/Calendar/Day" + std::to_string(day)).GetComponent<DailyRewardItem>();
    }
    static ChestRewardItem& Chest(const DailyBonusPopup& popup, int chest) {
        return *Child(popup, "Root/Frame/Chests/Chest" + std::to_string(chest)).GetComponent<ChestRewardItem>();
    }
    static ChestRewardsPanel& Chests(const DailyBonusPopup& popup) {
        return *Child(popup, "Root/Frame/Chests").GetComponent<ChestRewardsPanel>();
    }

    /// A finger pressed and lifted over the middle of `object`, or over the view's top left corner.
    static void Touch(const engine::SceneObject* object) {
        // Input takes positions as fractions of the screen with y growing upwards, so this default
        // lies near the top left corner. For an object the middle is scaled: x 400 and width 200
        // on a screen 1000 wide give (400 + 100) / 1000 = 0.5.
        engine::Vec2 viewport(0.02f, 0.98f);
        if (object) {
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
            viewport = engine::Vec2((rect.x + rect.width / 2) / engine::Screen::Width(),
                                    (rect.y + rect.height / 2) / engine::Screen::Height());
        }
        engine::Input::InjectFingerDown(7, viewport);
        // A frame runs between down and up so that the press and the release are seen as two
        // separate steps, the way a real tap arrives.
        RunFrames(1);
        engine::Input::InjectFingerUp(7);
        RunFrames(1);
    }

    /// A skins manager over the light hand's skins alone, and a record that owns the light hand and nothing else:
    /// skins can be given until every light skin is unlocked. The schedules built after this grant through it.
    void AddSkinsManager() {
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("Skins");
        // Kept inactive until the skin lists are set, so the manager does not wake up with an
        // empty field.
        object.SetActive(false);
        foundation::SkinsManager& skins = object.AddComponent<foundation::SkinsManager>();
        lightSkins = engine::Content::Load<foundation::SkinConfigList>("config/skins/light_hand/list");
        SetField(skins, "skinConfigLists", std::vector<engine::Ref<foundation::SkinConfigList>>{lightSkins});
        object.SetActive(true);
        PlayerProfile::UnlockedHandIds() = {"LightHand"};
        // Destroys the previous utility. Services built earlier were given that object, so this
        // function has to be called before any schedule is built.
        utility = std::make_unique<RewardsUtility>(foundation::SkinsManager::Instance(), handList, nullptr);
    }

    /// A table of one progress strip with chests on the given days, and the game's calendar.
    RewardsConfig& ConfigWithChestDays(const std::vector<int>& days) {
        // The table is owned by the fixture because the services and the popup go on using it
        // after this function returns. Holding it by pointer keeps its address when the vector
        // grows.
        auto& table = kept.emplace_back(std::make_unique<RewardsConfig>());
        ProgressRewardsIteration iteration;
        for (size_t i = 0; i < days.size(); ++i) {
            ProgressRewardData chest;
            chest.Index = static_cast<int32_t>(i);
            chest.GameDay = days[i];
            chest.SoftCurrency = 100;
            iteration.Rewards.push_back(chest);
        }
        // The same strip is listed twice, so moving to iteration index 1 meets the same chest days
        // again, and a test can see the change in the chests' state alone.
        SetField(*table, "progressRewardsIterations", std::vector<ProgressRewardsIteration>{iteration, iteration});
        SetField(*table, "dailyRewards", config->DailyRewards());
        return *table;
    }

    RecordingAnalytics analytics;
    TableSource remote;
    std::unique_ptr<engine::Scene> scene;
    engine::SceneObject* canvas = nullptr;
    // Points to the button made by the latest DailyPopup call. Once that holder is destroyed, it
    // must not be used until the next call sets it again.
    engine::SceneObject* button = nullptr;
    engine::Ref<RewardsConfig> config;
    engine::Ref<foundation::HandConfigList> handList;
    engine::Ref<foundation::SkinConfigList> lightSkins;
    std::unique_ptr<RewardsUtility> utility;
    std::unique_ptr<DailyRewardsService> daily;
    std::unique_ptr<ProgressRewardsService> progress;
    std::vector<std::unique_ptr<RewardsConfig>> kept;
    // Filled through the hub in the order the rewards were announced. Its size serves as the count
    // of payouts, so a repeated tap that pays shows up here.
    std::vector<foundation::RewardShowRequest> rewards;
    int interstitials = 0;
};

TEST_F(RewardViewsTest, ATapOnTheThirdDayTakesItThenTheEarlierDaysWithOneEventForAll) {
    PlayerProfile::SetDailyRewardsActivated(true);
    // Three days have come and none is collected, so days 1 and 2 wait along with day 3.
    PlayerProfile::SetDailyRewardsLoopDay(3);
    DailyBonusPopup& popup = BuiltDailyPopup(*config);
    popup.Show();
    ASSERT_TRUE(Day(popup, 3).CellButton().Interactable());
    EXPECT_FALSE(Day(popup, 4).CellButton().Interactable()) << "a day to come cannot be tapped";

    Day(popup, 3).CellButton().Click();

    // The order of this list is the order of taking: the tapped day first, then the remaining days
    // from the earliest on.
    EXPECT_EQ(PlayerProfile::CollectedDailyRewardsLoopDays(), (std::vector<int32_t>{3, 1, 2}));
    std::vector<std::string> names;
    for (const RecordingAnalytics::Event& event : analytics.Named(DailyRewardsPanel::kGetDailyRewardEvent)) {
        names.push_back(event.parameters.at("daily_reward_name"));
        EXPECT_EQ(event.parameters.at("reward_popup"), "1") << "opened by the start-up rule, not from the lobby";
        EXPECT_EQ(event.parameters.at("level_number"), "1");
        // The time is cut to the hour: skipping the two digits of a value such as 14:00 must leave
        // exactly :00, whatever hour the test runs at.
        EXPECT_EQ(event.parameters.at("time_get_reward").substr(2), ":00");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"day_3", "day_1", "day_2"}));
    // Besides one event for each day, the whole tap sends a single summary with the names joined
    // in the order of taking.
    const auto multiple = analytics.Named(DailyRewardsPanel::kGetMultipleDailyRewardsEvent);
    ASSERT_EQ(multiple.size(), 1u);
    EXPECT_EQ(multiple[0].parameters.at("daily_rewards_cnt"), "day_3, day_1, day_2");
    for (int day : {1, 2, 3})
        EXPECT_TRUE(Child(Day(popup, day), "Shadow").IsActiveSelf()) << "day " << day << " shows as taken";

    // The count is remembered instead of a fixed number, since what the days pay depends on the
    // game's config.
    const size_t paid = rewards.size();
    Day(popup, 3).CellButton().Click();
    Day(popup, 1).CellButton().Click();
    EXPECT_EQ(rewards.size(), paid) << "taken days pay nothing more";
}

TEST_F(RewardViewsTest, ATapOnTheOnlyAvailableDaySendsNoMultipleEvent) {
    PlayerProfile::SetDailyRewardsActivated(true);
    PlayerProfile::SetDailyRewardsLoopDay(2);
    // Day 1 is collected already, so the tap on day 2 finds no other day to take along.
    PlayerProfile::CollectedDailyRewardsLoopDays() = {1};
    DailyBonusPopup& popup = BuiltDailyPopup(*config);
    // Goes through the lobby button's handler instead of Show. That path makes reward_popup report
    // 0 and sends the lobby input event with its running count.
    popup.OnOpenBtnClicked();

    Day(popup, 2).CellButton().Click();

    const auto taken = analytics.Named(DailyRewardsPanel::kGetDailyRewardEvent);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].parameters.at("reward_popup"), "0") << "opened from the lobby";
    EXPECT_TRUE(analytics.Named(DailyRewardsPanel::kGetMultipleDailyRewardsEvent).empty());
    ASSERT_EQ(analytics.Named(DailyBonusPopup::kInputFromLobbyEvent).size(), 1u);
    EXPECT_EQ(analytics.Named(DailyBonusPopup::kInputFromLobbyEvent)[0].parameters.at("cnt_inputs"), "1");
}

TEST_F(RewardViewsTest, TheLobbyButtonWaitsForTheLevelAfterTheRemoteOneOrAnActiveFeature) {
    ASSERT_EQ(CustomRemoteConfigValues::daily_bonus_show_after_level(), 3);
    struct Case {
        int visualLevelIndex;
        bool dailyActivated;
        bool progressActivated;
        bool shown;
    };
    // With the remote value at 3, index 2 hides the button and index 3 shows it. The last two rows
    // stay at index 0, where either active feature is enough by itself.
    for (const Case& c : {Case{2, false, false, false}, Case{3, false, false, true}, Case{0, true, false, true},
                          Case{0, false, true, true}}) {
        PlayerProfile::SetVisualLevelIndex(c.visualLevelIndex);
        PlayerProfile::SetDailyRewardsActivated(c.dailyActivated);
        PlayerProfile::SetProgressRewardsActivated(c.progressActivated);
        DailyBonusPopup& popup = DailyPopup();
        // The popup is awake from here on but has no services yet. The button must stay hidden
        // until Initialize, so that it cannot open an unbuilt popup.
        RunFrames(1);
        EXPECT_FALSE(button->IsActiveSelf()) << "hidden until the popup is built";
        daily = std::make_unique<DailyRewardsService>(*config, *utility);
        progress = std::make_unique<ProgressRewardsService>(*config, *utility);
        daily->Initialize();
        popup.Initialize(*daily, *progress);
        // The button is looked at after a level load, the moment at which the popup decides again
        // whether to show it.
        Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
        EXPECT_EQ(button->IsActiveSelf(), c.shown) << "level index " << c.visualLevelIndex;
        // Removes this round's popup and button before the next round replaces the services, so
        // that no older popup is left listening to the hub.
        popup.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(RewardViewsTest, TheButtonShowsAsSoonAsThePopupIsBuiltAfterTheFirstLevelHasLoaded) {
    PlayerProfile::SetVisualLevelIndex(5);
    DailyBonusPopup& popup = DailyPopup();
    RunFrames(1);
    // The level load is announced before the popup has its services, and it is not repeated.
    // Initialize must therefore check the condition itself, or the button would stay hidden until
    // some later event.
    Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    ASSERT_FALSE(button->IsActiveSelf());

    daily = std::make_unique<DailyRewardsService>(*config, *utility);
    progress = std::make_unique<ProgressRewardsService>(*config, *utility);
    daily->Initialize();
    popup.Initialize(*daily, *progress);

    EXPECT_TRUE(button->IsActiveSelf()) << "no later level load, reward or day is needed to show it";
}

TEST_F(RewardViewsTest, ClosingAsksForAnInterstitialOnlyWhenTheRemoteFlagIsOn) {
    PlayerProfile::SetDailyRewardsActivated(true);
    DailyBonusPopup& popup = BuiltDailyPopup(*config);
    engine::Button& close = *Child(popup, "Root/Frame/CloseDailyBonus").GetComponent<engine::Button>();
    popup.Show();
    close.Click();
    // The button is clicked directly, so the click arrives even though the popup is closed. Hiding
    // twice must not ask for a second ad.
    close.Click();
    EXPECT_EQ(interstitials, 1) << "a second tap on a closed popup asks for nothing";

    // The popup is not rebuilt after the fetch, so this also checks that the flag is read when the
    // popup closes and not kept from the time it was built.
    remote.values = {{"show_int_on_exit_daily_bonus_popup", "false"},
                     {"vip_trial_config", "{}"},
                     {"DailyLadder_RewardConfig", "{}"}};
    CustomRemoteConfigValues::FetchRemoteConfigValues();
    popup.Show();
    close.Click();
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(Child(popup, "Root").IsActiveSelf());
}

TEST_F(RewardViewsTest, TheBarStopsAtTheLastChestWhoseDayHasCome) {
    PlayerProfile::SetProgressRewardsActivated(true);
    // Day 4 lies between the second chest on day 3 and the third on day 5. The bar goes to the
    // second chest's anchor, 0.3, and does not move on for the day in between.
    PlayerProfile::SetProgressRewardsDay(4);
    DailyBonusPopup& popup = BuiltDailyPopup(ConfigWithChestDays({1, 3, 5, 7, 10}));
    popup.Show();

    EXPECT_FLOAT_EQ(Chests(popup).FillAmount(), 0.3f);
    EXPECT_TRUE(Chest(popup, 1).IsActiveState());
    EXPECT_TRUE(Chest(popup, 2).IsActiveState());
    for (int chest : {3, 4, 5})
        EXPECT_FALSE(Chest(popup, chest).IsActiveState()) << "chest " << chest;
    EXPECT_EQ(Child(Chest(popup, 3), "Day/Number").GetComponent<engine::Text>()->GetText(), "5");
    // The strip's own number is the player's day counter, while the number on a chest is the day
    // on which that chest opens.
    EXPECT_EQ(Child(Chests(popup), "Day/Number").GetComponent<engine::Text>()->GetText(), "4");
}

TEST_F(RewardViewsTest, AnOpenedChestIsTakenOnceAndTheNextStripShowsClosedChests) {
    PlayerProfile::SetProgressRewardsActivated(true);
    PlayerProfile::SetProgressRewardsDay(1);
    DailyBonusPopup& popup = BuiltDailyPopup(ConfigWithChestDays({1, 2, 3, 4, 5}));
    popup.Show();
    ChestRewardItem& first = Chest(popup, 1);
    first.ChestButton().Click();
    // The second click comes before any frame has run, so the chest must count as taken at once
    // and not at the end of its opening animation.
    first.ChestButton().Click();
    RunFrames(kFramesPerSecond / 2);

    ASSERT_EQ(analytics.Named(ChestRewardsPanel::kChestRewardEvent).size(), 1u);
    EXPECT_EQ(analytics.Named(ChestRewardsPanel::kChestRewardEvent)[0].parameters.at("chest_name"), "chest_1");
    EXPECT_TRUE(Child(first, "Opened").IsActiveSelf());
    EXPECT_FALSE(Child(first, "Closed").IsActiveSelf());

    // The move to the next strip is made by hand in the profile and the panel is told directly, so
    // the check covers the view without the service's own rules for moving on.
    PlayerProfile::SetProgressRewardsIterationIndex(PlayerProfile::ProgressRewardsIterationIndex() + 1);
    PlayerProfile::CollectedProgressRewardsDays().clear();
    Chests(popup).OnNewDayBegins();

    // The chest objects are reused for the new strip, which is why the reference is still good and
    // why the opened look has to be undone.
    EXPECT_TRUE(Child(first, "Closed").IsActiveSelf()) << "a chest of the new strip is not open yet";
    EXPECT_FALSE(Child(first, "Opened").IsActiveSelf());
}

TEST_F(RewardViewsTest, ALockedChestsBubbleOpensAndClosesOnTapsAndClosesOnATouchElsewhere) {
    PlayerProfile::SetProgressRewardsActivated(true);
    PlayerProfile::SetProgressRewardsDay(1);
    DailyBonusPopup& popup = BuiltDailyPopup(ConfigWithChestDays({1, 3, 5, 7, 10}));
    popup.Show();
    RunFrames(1);
    // The third chest opens on day 5 and the counter stands at 1, so a tap on it shows the bubble
    // instead of paying.
    ChestRewardItem& locked = Chest(popup, 3);
    engine::SceneObject& bubble = Child(locked, "Bubble");

    // Click calls the button without a finger, which tests the toggle alone. The touches below go
    // through the input system, where the same finger also reaches the check for touches outside
    // the bubble.
    locked.ChestButton().Click();
    EXPECT_TRUE(bubble.IsActiveSelf());
    locked.ChestButton().Click();
    EXPECT_FALSE(bubble.IsActiveSelf());

    Touch(&locked.Owner());
    ASSERT_TRUE(bubble.IsActiveSelf()) << "a touch on the chest is its own tap and opens the bubble";
    Touch(&locked.Owner());
    EXPECT_FALSE(bubble.IsActiveSelf())
        << "a finger down on the chest while its bubble is open is the chest's own tap: it closes the bubble once, "
           "rather than the touch closing it and the tap opening it again";
    Touch(&locked.Owner());
    ASSERT_TRUE(bubble.IsActiveSelf());
    // Without an object the finger lands in the corner of the view, away from the chest.
    Touch(nullptr);
    EXPECT_FALSE(bubble.IsActiveSelf()) << "a touch elsewhere closes it";
}

TEST_F(RewardViewsTest, ANewIterationWhileThePopupIsClosedShowsTheNewStripAndPaysNothingTwice) {
    // The game's first strip has chests on days 1, 2, 3, 5 and 7, the next one from day 10.
    PlayerProfile::SetProgressRewardsActivated(true);
    PlayerProfile::SetProgressRewardsDay(7);
    // The list holds game days, not chest numbers: the fourth chest is recorded as 5. With all
    // five taken, the next new day moves the iteration on.
    PlayerProfile::CollectedProgressRewardsDays() = {1, 2, 3, 5, 7};
    PlayerProfile::SetLastProgressRewardDay(7);
    DailyBonusPopup& popup = BuiltDailyPopup(*config);
    popup.Show();
    popup.Hide();

    // The service moves first and the hub event follows, because the views read the new day and
    // iteration from the profile when they hear it.
    progress->OnNewDayBegins();
    Hub::AfterNewDayBegins.Publish();
    ASSERT_EQ(PlayerProfile::ProgressRewardsIterationIndex(), 1);
    popup.Show();
    RunFrames(1);

    EXPECT_EQ(Child(Chests(popup), "Day/Number").GetComponent<engine::Text>()->GetText(), "8");
    EXPECT_EQ(Child(Chest(popup, 1), "Day/Number").GetComponent<engine::Text>()->GetText(), "10");
    // The day is 8 and the first chest of the new strip waits for day 10, so no anchor has been
    // reached and the bar is empty.
    EXPECT_FLOAT_EQ(Chests(popup).FillAmount(), 0.0f);
    for (int i = 1; i <= 5; ++i) {
        ChestRewardItem& chest = Chest(popup, i);
        EXPECT_FALSE(chest.IsActiveState()) << "chest " << i << " of the new strip is days away";
        EXPECT_FALSE(Child(chest, "Tip").IsActiveSelf()) << "chest " << i;
        EXPECT_TRUE(Child(chest, "Closed").IsActiveSelf()) << "chest " << i;
        // Clicks the locked chests as well: had the view kept the old strip's data, one of these
        // taps could pay an old chest again. The frames below give a delayed payout time to
        // appear.
        chest.ChestButton().Click();
    }
    RunFrames(kFramesPerSecond / 2);
    EXPECT_TRUE(rewards.empty()) << "no chest of the old strip pays again";
    EXPECT_TRUE(analytics.Named(ChestRewardsPanel::kChestRewardEvent).empty());
}

TEST_F(RewardViewsTest, ATakenChestLooksOpenWithoutItsTipThisRunAndTheNext) {
    // Chest 3 of the game's first strip gives a skin: the skin's unlock revises the strip in the middle of the take.
    AddSkinsManager();
    // The manager has to be in place before the popup's services are built, since they grant
    // through the utility it replaces.
    PlayerProfile::SetProgressRewardsActivated(true);
    PlayerProfile::SetProgressRewardsDay(3);
    PlayerProfile::CollectedProgressRewardsDays() = {1, 2};
    DailyBonusPopup& popup = BuiltDailyPopup(*config);
    popup.Show();
    RunFrames(1);
    // Takes the popup as a parameter because the same look is checked again on a second popup at
    // the end of the test.
    auto looksTaken = [&](const DailyBonusPopup& shown, int i) {
        const ChestRewardItem& chest = Chest(shown, i);
        EXPECT_TRUE(Child(chest, "Done").IsActiveSelf()) << "chest " << i;
        EXPECT_FALSE(Child(chest, "Tip").IsActiveSelf()) << "chest " << i << " offers no more opening";
        EXPECT_TRUE(Child(chest, "Opened").IsActiveSelf()) << "chest " << i;
        EXPECT_FALSE(Child(chest, "Closed").IsActiveSelf()) << "chest " << i;
        EXPECT_FALSE(chest.ChestButton().Interactable()) << "chest " << i;
    };
    looksTaken(popup, 1);
    looksTaken(popup, 2);
    // The third chest must be open before the tap, otherwise the later checks would say nothing
    // about taking it.
    ASSERT_TRUE(Chest(popup, 3).IsActiveState());

    Chest(popup, 3).ChestButton().Click();
    RunFrames(kFramesPerSecond / 2);

    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, foundation::RewardType::Skin) << "the chest gave its skin";
    looksTaken(popup, 3);
    // Showing the popup again refreshes the chest from the profile, so the look must follow from
    // the saved state and not just from the animation that has played.
    popup.Hide();
    popup.Show();
    looksTaken(popup, 3);

    // Stands for the next run of the game: popup and services are made anew, and the profile is
    // what carries over which chests were taken.
    popup.Owner().Parent()->Destroy();
    RunFrames(1);
    DailyBonusPopup& later = BuiltDailyPopup(*config);
    later.Show();
    RunFrames(1);
    for (int i = 1; i <= 3; ++i)
        looksTaken(later, i);
}

TEST_F(RewardViewsTest, ASkinDayShowsTheSkinWhileACommonHandHasOneLockedAndElseItsPriceInCoins) {
    AddSkinsManager();
    struct Case {
        bool lightSkinsUnlocked;
        bool skinShown;
        std::string amount;
    };
    const std::string price = "x" + std::to_string(config->SkinSoftCurrencyPrice());
    // The order matters, since the unlocks made for the second case last until the test ends. The
    // first case has to run while light skins are still locked.
    for (const Case& c : {Case{false, true, "x1"}, Case{true, false, price}}) {
        if (c.lightSkinsUnlocked) {
            // Locked skins remain on super hands only, which a random skin never dresses.
            for (const engine::Ref<foundation::SkinConfig>& skin : lightSkins->AllSkins())
                foundation::SkinsManager::UnlockSkin(skin->Id());
        }
        DailyBonusPopup& popup = BuiltDailyPopup(*config);
        popup.Show();
        // The third day of the game's calendar is the one that gives a skin.
        const DailyRewardItem& cell = Day(popup, 3);
        EXPECT_EQ(Child(cell, "Amounts/SkinIcon").IsActiveSelf(), c.skinShown);
        EXPECT_EQ(Child(cell, "Amounts/CoinsIcon").IsActiveSelf(), !c.skinShown);
        EXPECT_EQ(Child(cell, "Amounts/SkinAmount").GetComponent<engine::Text>()->GetText(), c.amount);
        popup.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(RewardViewsTest, TheLadderGoesStepByStepAndStartsOverOnANewDay) {
    DailyLadderRewardsService service(*config);
    service.OnRemoteConfigSynchronized();
    engine::SceneObject& ladderButton = engine::Content::LoadTemplate("meta/daily_ladder_button")->Instantiate(canvas);
    engine::SceneObject& object = engine::Content::LoadTemplate("meta/daily_ladder_popup")->Instantiate(canvas);
    DailyLadderRewardsPopup& popup = *object.GetComponent<DailyLadderRewardsPopup>();
    // The button is put in before the first frame and before Initialize, so the popup knows it by
    // the time its state is first shown.
    SetField(popup, "openBtn",
             engine::Ref<DailyLadderRewardsButton>(ladderButton.GetComponent<DailyLadderRewardsButton>()));
    RunFrames(1);
    popup.Initialize(service);
    ladderButton.GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(popup.IsActive());
    // The return type is spelled out because a lambda without one would return the object by value
    // instead of a reference to it.
    auto step = [&](int i) -> engine::SceneObject& { return Child(popup, "Root/Frame/Step" + std::to_string(i)); };
    EXPECT_EQ(step(1).Find("Amount")->GetComponent<engine::Text>()->GetText(), "+200");
    EXPECT_EQ(step(3).Find("Amount")->GetComponent<engine::Text>()->GetText(), "+1");
    // A later step stays locked until the one before it is taken.
    EXPECT_TRUE(step(2).Find("Lock")->IsActiveSelf());

    engine::Button& take = *step(1).Find("Take")->GetComponent<engine::Button>();
    take.Click();
    take.Click();
    EXPECT_EQ(PlayerProfile::CollectedDailyLadderCount(), 1) << "a second tap on the free step takes nothing";
    // The steps after the first are paid through a placement, and publishing ReceiveReward plays
    // the part of its finished reward. It is sent twice to check that one step counts once: 1 free
    // step + 4 placements = 5. Each pass also checks that taking a step has opened the next.
    for (int i = 2; i <= 5; ++i) {
        screens::RewardPlacement& placement = *step(i).Find("Placement")->GetComponent<screens::RewardPlacement>();
        EXPECT_TRUE(placement.IsShown()) << "step " << i << " is next";
        placement.ReceiveReward.Publish();
        placement.ReceiveReward.Publish();
    }
    EXPECT_EQ(PlayerProfile::CollectedDailyLadderCount(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(step(i).Find("Shadow")->IsActiveSelf()) << "step " << i << " is done";
    EXPECT_FALSE(ladderButton.Find("Badge")->IsActiveSelf()) << "nothing waits until the next day";

    // The service starts the ladder over before the hub event tells the views to redraw. In the
    // other order they would show the old progress.
    service.OnNewDayBegins();
    Hub::AfterNewDayBegins.Publish();
    EXPECT_TRUE(ladderButton.Find("Badge")->IsActiveSelf());
    EXPECT_TRUE(step(1).Find("Take")->IsActiveSelf());
    EXPECT_FALSE(step(1).Find("Shadow")->IsActiveSelf());
    // Starts at 2 because the first step is free and open again as soon as the day begins.
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(step(i).Find("Lock")->IsActiveSelf()) << "step " << i << " is locked again";
}

TEST_F(RewardViewsTest, AViewWithMoreItemsThanItsScheduleIsRefusedAtLoad) {
    // The game's content seen through links, with popups that each hold one item more than their schedule.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "reward_views_longer";
    // Clears what an interrupted run may have left behind, since creating a link fails where one
    // already exists.
    fs::remove_all(root);
    fs::create_directories(root / "templates" / "longer");
    for (const fs::directory_entry& entry : fs::directory_iterator(SCRAPSTORM_CONTENT_DIR)) {
        // The templates folder is made as a real directory instead of a link, so the test's own
        // files can be added beside the linked ones without writing into the game's content.
        if (entry.path().filename() != "templates")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SCRAPSTORM_CONTENT_DIR) / "templates"))
        fs::create_symlink(entry.path(), root / "templates" / entry.path().filename());
    struct Case {
        const char* name;
        const char* json;
        const char* fault;
    };
    // Each template extends a real popup and breaks one rule. The calendar lists 8 items for 7
    // days, the chests 6 for 5, the ladder 6 for 5 steps, and the fill gives 4 anchors for 5
    // chests. The chests case also has 6 anchors, so that the anchor rule is not the one that
    // fails.
    const Case cases[] = {
        {"calendar",
         R"({"extends": "meta/daily_bonus_popup", "children": [{"name": "Root", "children": [{"name": "Frame",
             "children": [{"name": "Calendar", "components": [{"type": "DailyRewardsPanel",
             "items": ["Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7", "Day1"]}]}]}]}]})",
         "items may not outnumber the config's calendar days"},
        {"chests",
         R"({"extends": "meta/daily_bonus_popup", "children": [{"name": "Root", "children": [{"name": "Frame",
             "children": [{"name": "Chests", "components": [{"type": "ChestRewardsPanel",
             "items": ["Chest1", "Chest2", "Chest3", "Chest4", "Chest5", "Chest1"],
             "fillAnchors": [0.1, 0.3, 0.5, 0.7, 0.9, 1]}]}]}]}]})",
         "items may not outnumber an iteration's chests"},
        {"fill",
         R"({"extends": "meta/daily_bonus_popup", "children": [{"name": "Root", "children": [{"name": "Frame",
             "children": [{"name": "Chests", "components": [{"type": "ChestRewardsPanel",
             "fillAnchors": [0.1, 0.3, 0.5, 0.7]}]}]}]}]})",
         "fillAnchors needs an entry for every chest"},
        {"ladder",
         R"({"extends": "meta/daily_ladder_popup", "components": [{"type": "DailyLadderRewardsPopup",
             "items": ["Root/Frame/Step1", "Root/Frame/Step2", "Root/Frame/Step3", "Root/Frame/Step4",
                       "Root/Frame/Step5", "Root/Frame/Step1"]}]})",
         "items may not outnumber the ladder's five steps"},
    };
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before the content root changes and the templates are loaded.
    for (const Case& c : cases)
        std::ofstream(root / "templates" / "longer" / (std::string(c.name) + ".json")) << c.json;
    engine::Content::SetRoot(root.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            engine::Content::LoadTemplate(std::string("longer/") + c.name)->Instantiate(canvas);
            // Records the failure without leaving the test, so the remaining cases still run and
            // the content root is set back below.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            // Looks for the fault inside the message instead of comparing the whole text, because
            // the error may also say where in the template it arose.
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // The root is set back before the folder is deleted, so content is not looked up in a missing
    // place. Deleting removes the links themselves and leaves the files they point to.
    engine::Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    fs::remove_all(root);
}

}  // namespace
}  // namespace metagame
