// The event hub: its subjects and the delivery rules game code relies on, on real subjects.
#include "foundation/hub/hub.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "foundation/hub/signal_ext.h"

namespace foundation {
namespace {

using Json = nlohmann::json;

// The hub's subjects are static and shared by all tests in the process, so leftover subscribers
// would be called by later tests. Each test therefore starts and ends with an empty hub.
class HubTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Hub::ClearSubscribers();
    }
    void TearDown() override {
        // Handlers capture locals of the test body by reference, and those are gone by now.
        // Dropping the subscriptions first keeps anything the engine's teardown does from reaching
        // them.
        Hub::ClearSubscribers();
        EngineTest::TearDown();
    }
    // Handlers append to this as they run, so its content is the order of delivery.
    std::vector<std::string> order;
};

TEST_F(HubTest, AllSubjectsExistInDeclarationOrderWithUniqueNames) {
    std::vector<std::string> names;
    Hub::ForEach([&](const HubSubjectInfo& subject) {
        // The index is compared with the number of names collected so far, before the new one is
        // added. This makes the first subject 0, the second 1 and so on without gaps.
        EXPECT_EQ(subject.Index(), names.size());
        names.emplace_back(subject.Name());
    });
    // ASSERT stops the test on a wrong count, because front(), back() and names[19] below need a
    // filled list. Adding a subject means changing both counts, and adding it at the end also
    // changes the expected last name.
    ASSERT_EQ(names.size(), 113u);
    EXPECT_EQ(Hub::Count(), 113u);
    // A set drops duplicates, so equal sizes mean that no two subjects share a name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.front(), "RequestLevelStart");
    EXPECT_EQ(names[19], "OfferSpecialLevelPlay");
    EXPECT_EQ(names.back(), "MoveTimeCheatUsed");
    EXPECT_EQ(Hub::Find("LevelLoadingStarted")->ValueType(), "LevelMetaData");
    EXPECT_EQ(Hub::Find("BossDefeated")->ValueType(), "engine::Ref<world::Enemy>");
    EXPECT_EQ(Hub::Find("KeysChanged")->ValueType(), "int32_t");
    EXPECT_EQ(Hub::Find("NoSuchSubject"), nullptr);
}

TEST_F(HubTest, AValuePublishedBeforeSubscribingIsLost) {
    Hub::AddLevelProgress.Publish(0.25f);
    std::vector<float> received;
    Hub::AddLevelProgress.Subscribe(nullptr, [&](float value) { received.push_back(value); });
    Hub::AddLevelProgress.Publish(0.5f);
    // Both 0.25 and 0.5 are exact in binary, so comparing the floats for equality is sound.
    EXPECT_EQ(received, (std::vector<float>{0.5f}));
}

TEST_F(HubTest, SubscribersRunInSubscriptionOrderBeforePublishReturns) {
    Hub::LevelComplete.Subscribe(nullptr, [&] { order.push_back("first"); });
    Hub::LevelComplete.Subscribe(nullptr, [&] { order.push_back("second"); });
    Hub::LevelComplete.Publish();
    // No frame is run between the publish and this check, so a hub that queued its deliveries
    // would fail here.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HubTest, ASubscriptionMadeDuringDeliveryGetsOnlyLaterValues) {
    std::vector<std::string> lateNames;
    bool subscribed = false;
    Hub::LevelLoadingCompleted.Subscribe(nullptr, [&](const LevelMetaData&) {
        if (subscribed)
            return;
        // The flag keeps the second publish from adding another late subscriber. The inner
        // subscription is made while Level_1 is being delivered, misses it, and first hears
        // Level_2.
        subscribed = true;
        Hub::LevelLoadingCompleted.Subscribe(nullptr,
                                             [&](const LevelMetaData& data) { lateNames.push_back(data.Name); });
    });
    Hub::LevelLoadingCompleted.Publish({.Name = "Level_1"});
    Hub::LevelLoadingCompleted.Publish({.Name = "Level_2"});
    EXPECT_EQ(lateNames, (std::vector<std::string>{"Level_2"}));
}

TEST_F(HubTest, ASubscriptionEndedDuringDeliveryStillGetsTheValueBeingDelivered) {
    // Declared ahead of the handlers because the first one captures it by reference. It is
    // assigned only after that handler is registered, which is fine since nothing is published in
    // between.
    engine::Subscription second;
    int secondCalls = 0;
    Hub::LevelFailed.Subscribe(nullptr, [&] { second.Dispose(); });
    second = Hub::LevelFailed.Subscribe(nullptr, [&] { ++secondCalls; });
    Hub::LevelFailed.Publish();
    Hub::LevelFailed.Publish();
    // The first publish calls the second handler even though the first handler has just disposed
    // it, giving 1. The second publish no longer reaches it, so the count stays at 1.
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(HubTest, ANestedPublishRunsToItsEndBeforeTheOuterDeliveryGoesOn) {
    Hub::LevelComplete.Subscribe(nullptr, [&] {
        order.push_back("complete 1");
        // This publish happens inside the delivery of LevelComplete. Both progress handlers must
        // finish before "complete 2" is written, so a handler may rely on the effects of its own
        // publishes.
        Hub::AddLevelProgress.Publish(1.0f);
    });
    Hub::LevelComplete.Subscribe(nullptr, [&] { order.push_back("complete 2"); });
    Hub::AddLevelProgress.Subscribe(nullptr, [&](float) { order.push_back("progress 1"); });
    Hub::AddLevelProgress.Subscribe(nullptr, [&](float) { order.push_back("progress 2"); });
    Hub::LevelComplete.Publish();
    EXPECT_EQ(order, (std::vector<std::string>{"complete 1", "progress 1", "progress 2", "complete 2"}));
}

TEST_F(HubTest, AHandlerExceptionSkipsLaterSubscribersAndReachesThePublisher) {
    Hub::PlayerDied.Subscribe(nullptr, [&] { order.push_back("before"); });
    Hub::PlayerDied.Subscribe(nullptr, [] { throw std::runtime_error("handler failed"); });
    Hub::PlayerDied.Subscribe(nullptr, [&] { order.push_back("after"); });
    // The exception passes through Publish to its caller, and delivery stops where it was thrown.
    // "before" has run by then and "after" never does.
    EXPECT_THROW(Hub::PlayerDied.Publish(), std::runtime_error);
    EXPECT_EQ(order, (std::vector<std::string>{"before"}));
}

TEST_F(HubTest, ASubscriptionEndsWithItsOwner) {
    auto& owner = TestScene().CreateObject("Screen");
    int calls = 0;
    Hub::ShowLobbyScreen.Subscribe(&owner, [&] { ++calls; });
    Hub::ShowLobbyScreen.Publish();
    owner.Destroy();
    // A frame is run after Destroy, so the test makes no claim about a publish in the same frame
    // as the destruction.
    RunFrames(1);
    Hub::ShowLobbyScreen.Publish();
    EXPECT_EQ(calls, 1);
    // A count of zero shows that the subscription was really removed, not merely skipped at
    // delivery.
    EXPECT_EQ(Hub::ShowLobbyScreen.SubscriberCount(), 0u);
}

TEST_F(HubTest, FireIsThePublishOfTheSubject) {
    int unit = 0;
    std::vector<std::string> pets;
    Hub::LevelStarted.Subscribe(nullptr, [&] { ++unit; });
    Hub::SelectedPetChanged.Subscribe(nullptr, [&](const std::string& id) { pets.push_back(id); });
    SignalExt::Fire(Hub::LevelStarted);
    Hub::LevelStarted.Publish();
    SignalExt::Fire(Hub::SelectedPetChanged, std::string("cat"));
    // One call came through Fire and one through Publish, so both routes reach the same
    // subscribers.
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(pets, (std::vector<std::string>{"cat"}));
}

TEST_F(HubTest, ATwoValueSignalDeliversBothValuesAsOneRecord) {
    // This subject is a local, not one of the hub's, so it ends with the test and needs no
    // clearing.
    Subject<int, std::string> signal;
    std::vector<std::string> received;
    signal.Subscribe(
        nullptr, [&](const Data<int, std::string>& data) { received.push_back(std::to_string(data.X1) + data.X2); });
    signal.Fire(3, "x");
    EXPECT_EQ(received, (std::vector<std::string>{"3x"}));
}

TEST_F(HubTest, ObserversSeeEveryPublishAsJsonBeforeItsSubscribers) {
    std::vector<std::pair<std::string, Json>> seen;
    auto observer = Hub::ObservePublishes(nullptr, [&](const HubSubjectInfo& subject, std::string_view json) {
        // The JSON arrives as a view, so it is parsed into an owned value inside the callback and
        // not stored as text to be read later.
        seen.emplace_back(std::string(subject.Name()), Json::parse(json));
        order.push_back("observer");
    });
    Hub::LevelLoadingStarted.Subscribe(nullptr, [&](const LevelMetaData&) { order.push_back("subscriber"); });

    Hub::LevelLoadingStarted.Publish({.LocationName = "Location_1", .VisualLevelIndex = 4, .Name = "Level_5"});
    Hub::Cleanup.Publish();
    // The boss is not published. It serves only the direct PayloadJson check at the end, which
    // shows how a reference to a live object is written.
    auto& boss = TestScene().CreateObject("Boss");
    Hub::PetFound.Publish(engine::Ref<PetConfig>());
    Hub::AddThunderCloudPower.Publish(0.1f);
    // Callbacks cannot be written as JSON, so each appears as whether it is set: OnAdClosed is
    // given and reads true, OnAdShowFailed is left out and reads false.
    Hub::ShowInterstitial.Publish(InterstitialAdRequest{.OnAdClosed = [] {}});
    Hub::TrackPurchaseAnalytics.Publish(
        std::make_shared<PurchaseAnalyticsData>(PurchaseAnalyticsData{.Id = "no_ads", .AdditionalEvents = {"a"}}));
    Hub::MoveTimeCheatUsed.Publish(TimeSpan(-3600));
    // Seven publishes precede this line. The Cleanup after it must not be recorded, or the size
    // below would be 8.
    observer.Dispose();
    Hub::Cleanup.Publish();

    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(order[0], "observer");
    EXPECT_EQ(order[1], "subscriber");
    EXPECT_EQ(seen[0].first, "LevelLoadingStarted");
    EXPECT_EQ(seen[0].second["Name"], "Level_5");
    EXPECT_EQ(seen[0].second["VisualLevelIndex"], 4);
    EXPECT_EQ(seen[1].second, Json(nullptr));
    EXPECT_EQ(seen[2].second, Json(nullptr)) << "an empty reference";
    // The float must be written in its own short form. Widened to a double, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(seen[3].second.dump(), "0.1");
    EXPECT_EQ(seen[4].second["OnAdClosed"], true);
    EXPECT_EQ(seen[4].second["OnAdShowFailed"], false);
    EXPECT_EQ(seen[5].second["AdditionalEvents"], Json::array({"a"}));
    EXPECT_EQ(seen[6].second["seconds"], -3600);
    EXPECT_EQ(Json::parse(PayloadJson(engine::Ref<engine::SceneObject>(&boss))),
              (Json{{"name", "Boss"}, {"type", "SceneObject"}}));
}

TEST_F(HubTest, ClearingSubscribersLeavesEverySubjectEmpty) {
    Hub::LevelComplete.Subscribe(nullptr, [] {});
    Hub::KeysChanged.Subscribe(nullptr, [](int32_t) {});
    Hub::ClearSubscribers();
    size_t total = 0;
    Hub::ForEach([&](const HubSubjectInfo& subject) { total += subject.SubscriberCount(); });
    // The counts are unsigned, so a sum of zero means each one is zero. One subject without a
    // value and one with a value were filled beforehand to cover both kinds.
    EXPECT_EQ(total, 0u);
}

}  // namespace
}  // namespace foundation
