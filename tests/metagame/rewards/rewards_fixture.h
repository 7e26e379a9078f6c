// The reward schedules over a real player record: the hands, skins and pets managers built in code, a wall clock that
// stands still until a test moves it, a reward table written field by field, and journals of the reward requests and
// the analytics events the schedules sent.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/time.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/config/table_source.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/managers_fixture.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/profile_fixture.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_manager.h"
#include "metagame/rewards/rewards_utility.h"
#include "platform/kit_services.h"

namespace metagame::testing {

/// One analytics event as sent: its name and its parameters in order.
struct SentEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    /// The value of a parameter, or "" when the event has none of that name.
    std::string Parameter(const std::string& key) const {
        for (const auto& [name, value] : parameters) {
            if (name == key)
                return value;
        }
        return {};
    }
};

/// Keeps every event it is given; the rest of the service does nothing.
class RecordingAnalytics final : public platform::Analytics {
public:
    void CheckDependencies(const engine::Object*, std::function<void(bool)>) override {}
    void SetDefaults(const engine::Object*, std::vector<platform::RemoteDefault>, std::function<void()>) override {}
    void Fetch(const engine::Object*, double, std::function<void(platform::FetchResult)>) override {}
    void Activate(const engine::Object*, std::function<void()>) override {}
    std::optional<std::string> GetValue(std::string_view) const override { return std::nullopt; }
    void LogEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override {
        SentEvent event{std::string(name), {}};
        for (const auto& parameter : parameters)
            event.parameters.emplace_back(parameter.name, std::holds_alternative<std::string>(parameter.value)
                                                              ? std::get<std::string>(parameter.value)
                                                              : std::to_string(std::get<double>(parameter.value)));
        events.push_back(std::move(event));
    }
    void SubscribeTopic(std::string_view) override {}
    void ListenForMessages(const engine::Object*, std::function<void(const std::string&)>,
                           std::function<void(const std::string&)>) override {}

    int Count(const std::string& name) const {
        int count = 0;
        for (const SentEvent& event : events)
            count += event.name == name ? 1 : 0;
        return count;
    }

    std::vector<SentEvent> events;
};

using foundation::testing::TableSource;

class RewardsTest : public foundation::testing::ManagersTest {
protected:
    // 2026-03-02 12:00 UTC, a Monday.
    static constexpr double kStart = 1'772'452'800.0;

    void SetUp() override {
        ManagersTest::SetUp();
        clock.now = kStart;
        engine::Time::SetWallClock(&clock);
        platform::KitServices::Install({&analytics, nullptr, nullptr, nullptr, nullptr});
        RewardsManager::ResetStatics();
        foundation::DaysChecker::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::Hub::RewardRecieved.Subscribe(
            nullptr, [this](const foundation::RewardShowRequest& request) { requests.push_back(request); });
    }
    void TearDown() override {
        RewardsManager::ResetStatics();
        foundation::DaysChecker::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        platform::KitServices::Install({});
        engine::Time::SetWallClock(nullptr);
        ManagersTest::TearDown();
    }

    /// Two common hands with skins (LightHand wears three of its own, WaterHand one), a locked super hand and two
    /// pets; the record starts with the two common hands.
    void CreateManagers() {
        light = tables.Hand("LightHand");
        water = tables.Hand("WaterHand");
        glass = tables.Hand("GlassHand", true);
        handList = tables.HandList({light, water, glass});
        foundation::HandsManager& hands = Prepare<foundation::HandsManager>("Hands");
        foundation::testing::SetField(hands, "handsList", handList);
        foundation::testing::SetField(hands, "defaultLeftHand", light);
        foundation::testing::SetField(hands, "defaultRightHand", water);
        foundation::SkinsManager& skins = Prepare<foundation::SkinsManager>("Skins");
        foundation::testing::SetField(
            skins, "skinConfigLists",
            std::vector<engine::Ref<foundation::SkinConfigList>>{
                tables.Skins("LightHand", {"light_default", "light_gold", "light_candy", "light_royal"}),
                tables.Skins("WaterHand", {"water_default", "water_gold"}),
                tables.Skins("GlassHand", {"glass_default", "glass_gold"})});
        foundation::PetsManager& pets = Prepare<foundation::PetsManager>("Pets");
        foundation::testing::SetField(pets, "petsList",
                                      tables.PetList({tables.Pet("Pet_1", 1), tables.Pet("Pet_2", 1)}));
    }

    /// Loads the managers' scene and makes the utility over them.
    void LoadManagers() {
        LoadLobby();
        utility = std::make_unique<RewardsUtility>(foundation::SkinsManager::Instance(), handList,
                                                   foundation::PetsManager::Instance());
    }

    /// Every skin of the common hands unlocked: no skin can be given any more.
    static void UnlockCommonSkins() {
        for (const char* id :
             {"light_default", "light_gold", "light_candy", "light_royal", "water_default", "water_gold"})
            foundation::SkinsManager::UnlockSkin(id);
    }

    /// A reward table with the calendar, iterations, journey and ladder given.
    RewardsConfig& Config(std::vector<DailyRewardData> days, std::vector<ProgressRewardsIteration> iterations,
                          std::vector<JourneyRewardData> free = {}, std::vector<JourneyRewardData> paid = {}) {
        JourneyRewardsConfig& journey = tables.Keep<JourneyRewardsConfig>();
        foundation::testing::SetField(journey, "freeRewards", free);
        foundation::testing::SetField(journey, "paidRewards", paid);
        RewardsConfig& config = tables.Keep<RewardsConfig>();
        foundation::testing::SetField(config, "dailyRewards", days);
        foundation::testing::SetField(config, "progressRewardsIterations", iterations);
        foundation::testing::SetField(config, "journeyRewardsConfig", engine::Ref<JourneyRewardsConfig>(&journey));
        foundation::testing::SetField(config, "skinSoftCurrencyPrice", int32_t{1500});
        foundation::testing::SetField(config, "petSoftCurrencyPrice", int32_t{2500});
        return config;
    }

    /// Takes the popup at the front of the request journal, as the player's tap on its take button does.
    void TakeFirst(int32_t multiplier = 1) {
        ASSERT_FALSE(requests.empty());
        foundation::RewardShowRequest request = requests.front();
        requests.erase(requests.begin());
        if (request.OnCollected)
            request.OnCollected(multiplier);
    }

    void MoveClock(double seconds) { clock.now += seconds; }

    /// Applies a fetch that delivers these remote values (the others keep their defaults).
    static void ApplyRemoteValues(std::map<std::string, std::string, std::less<>> values) {
        TableSource source;
        source.values = std::move(values);
        foundation::RemoteConfigSource::Install(&source);
        foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
        foundation::RemoteConfigSource::Install(nullptr);
    }

    foundation::testing::FakeWallClock clock;
    RecordingAnalytics analytics;
    std::vector<foundation::RewardShowRequest> requests;
    std::unique_ptr<RewardsUtility> utility;
    engine::Ref<foundation::HandConfig> light, water, glass;
    engine::Ref<foundation::HandConfigList> handList;
};

}  // namespace metagame::testing
