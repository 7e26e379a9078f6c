// The reminders over the local notification tray and the real content: the scheduler, its permission manager and
// events tracker in a scene of their own, the kit's analytics component to make the analytics service ready, a wall
// clock the test moves, the analytics events sent, and runs of the game that end paused (preferences written) or
// killed (nothing more written).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/table_source.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "metagame/rewards/journey_rewards_service.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_manager.h"
#include "metagame/rewards/rewards_utility.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"
#include "publisher_kit/ads/firebase_manager.h"
#include "store/notifications/notifications_sheduler.h"
#include "test_paths.h"

namespace store::testing {

using Json = nlohmann::json;

/// A wall clock the test moves; local time runs `offset` seconds ahead of UTC.
class MovableClock final : public engine::WallClock {
public:
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return offset; }
    double now = 0;
    int offset = 0;
};

/// One analytics event as the service got it, its parameters in order.
struct SentEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& parameter : parameters)
            names.push_back(parameter.first);
        return names;
    }
    std::string Value(const std::string& key) const {
        for (const auto& [name, value] : parameters) {
            if (name == key)
                return value;
        }
        return "<missing>";
    }
};

class NotificationsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The engine's start is the first run's start, on the test's clock.
        At("2026-03-02T12:00:00");
        engine::Time::SetWallClock(&clock);
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        std::string pattern = (std::filesystem::temp_directory_path() / "scrapstorm-notify-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        engine::files::SetDataFolder(_folder);
        _journal = platform::ServiceJournal::Subscribe(nullptr, [this](const platform::ServiceCall& call) {
            if (call.kind == "analytics" && call.name == "LogEvent")
                events.push_back(Parse(call.data));
            if (call.kind == "notifications" && call.name == "RequestPermission")
                ++permissionRequests;
        });
        rewardsConfig = engine::Content::Load<metagame::RewardsConfig>("config/rewards/rewards_config");
        journeyConfig = engine::Content::Load<metagame::JourneyRewardsConfig>("config/rewards/journey_rewards");
        ResetStatics();
    }

    void TearDown() override {
        Kill();
        _journal.Dispose();
        engine::Engine::Shutdown();
        app::ReleaseGameLayers();
        engine::Time::SetWallClock(nullptr);
        platform::ServiceSettings::Reset();
        ResetStatics();
        std::filesystem::remove_all(_folder);
    }

    /// The local clock, by its ISO text.
    void At(const std::string& localTime) {
        const std::optional<LocalTime> time = ParseLocalTime(localTime);
        ASSERT_TRUE(time) << localTime;
        clock.now = static_cast<double>(time->time_since_epoch().count() - clock.offset);
    }
    void Advance(double seconds) { clock.now += seconds; }

    /// A run of the game: the record and preferences from disk, the three components, started on the next frame;
    /// the analytics service becomes ready only when `analyticsReady`.
    void Launch(bool analyticsReady = true) {
        engine::Preferences::Load(engine::files::Join(_folder, "preferences.json"));
        foundation::PlayerProfile::Init();
        if (beforeStart)
            beforeStart();
        // In the scene that is never unloaded, where the application's pause reaches them.
        _root = &engine::Scenes::Persistent().CreateObject("Notifications");
        _root->SetActive(false);
        if (analyticsReady)
            _root->CreateChild("Firebase").AddComponent<publisher_kit::FirebaseManager>();
        tracker = &_root->CreateChild("Tracker").AddComponent<NotificatonsEventsTracker>();
        permission = &_root->CreateChild("Permission").AddComponent<PermissionRequestManager>();
        sheduler = &_root->CreateChild("Sheduler").AddComponent<NotificationsSheduler>();
        foundation::testing::SetField(*sheduler, "eventsTracker", engine::Ref<NotificatonsEventsTracker>(tracker));
        foundation::testing::SetField(*sheduler, "permissionRequestManager",
                                      engine::Ref<PermissionRequestManager>(permission));
        foundation::testing::SetField(*sheduler, "defaultSmallIconId", std::string("icon_small"));
        foundation::testing::SetField(*sheduler, "eveningLargeIconId", std::string("icon_evening"));
        utility = std::make_unique<metagame::RewardsUtility>(engine::Ref<foundation::SkinsManager>(),
                                                             engine::Ref<foundation::HandConfigList>(),
                                                             engine::Ref<foundation::PetsManager>());
        journey = std::make_unique<metagame::JourneyRewardsService>(*journeyConfig, *rewardsConfig, *utility);
        sheduler->SetJourneyRewardsService(journey.get());
        _root->SetActive(true);
        Frames(2);
        ASSERT_TRUE(sheduler->IsInitialized());
        for (int i = 0; analyticsReady && i < 60 && !publisher_kit::FirebaseManager::IsInitialized(); ++i)
            Frames(1);
        Frames(1);
    }

    /// The kit's analytics component comes in, and the service becomes ready.
    void StartAnalytics() {
        _root->CreateChild("Firebase").AddComponent<publisher_kit::FirebaseManager>();
        for (int i = 0; i < 60 && !publisher_kit::FirebaseManager::IsInitialized(); ++i)
            Frames(1);
        Frames(1);
    }

    /// The application's pause as the game raises it: the handlers, then the preferences written.
    static void Pause() {
        engine::Frame::BroadcastPause(true);
        engine::Preferences::Save();
    }
    static void Resume() { engine::Frame::BroadcastPause(false); }

    /// The process ends without writing anything more; what was not written is gone.
    void Kill() {
        if (_root)
            _root->Destroy();
        _root = nullptr;
        sheduler = nullptr;
        tracker = nullptr;
        permission = nullptr;
        Frames(1);
        journey.reset();
        utility.reset();
        services.notifications.Clear();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        engine::Preferences::DeleteAll();
        ResetStatics();
    }
    /// Pauses (which saves), then the process is killed, and the game starts again.
    void RestartAfterPause(bool analyticsReady = true) {
        Pause();
        Kill();
        Launch(analyticsReady);
    }

    /// Applies a fetch that delivers these remote values (the others keep their defaults).
    static void ApplyRemoteValues(std::map<std::string, std::string, std::less<>> values) {
        foundation::testing::TableSource source;
        source.values = std::move(values);
        foundation::RemoteConfigSource::Install(&source);
        foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
        foundation::RemoteConfigSource::Install(nullptr);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(kFrame);
    }

    /// What the phone's tray holds.
    Json Tray() { return Json::parse(services.notifications.Dump()); }
    Json Scheduled() { return Tray()["scheduled"]; }
    /// The scheduled notification of that id, or null.
    Json ScheduledNotice(const std::string& id) {
        for (const Json& notification : Scheduled()) {
            if (notification["intentData"] == id)
                return notification;
        }
        return nullptr;
    }

    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> found;
        for (const SentEvent& event : events) {
            if (event.name == name)
                found.push_back(event);
        }
        return found;
    }

    app::LocalServices services{false};
    MovableClock clock;
    engine::Ref<metagame::RewardsConfig> rewardsConfig;
    engine::Ref<metagame::JourneyRewardsConfig> journeyConfig;
    std::unique_ptr<metagame::RewardsUtility> utility;
    std::unique_ptr<metagame::JourneyRewardsService> journey;
    NotificationsSheduler* sheduler = nullptr;
    NotificatonsEventsTracker* tracker = nullptr;
    PermissionRequestManager* permission = nullptr;
    std::vector<SentEvent> events;
    /// The permission requests the tray was asked.
    int permissionRequests = 0;
    /// Runs after the record is loaded and before the components exist (to set up the record).
    std::function<void()> beforeStart;

private:
    static void ResetStatics() {
        foundation::CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        metagame::RewardsManager::ResetStatics();
        publisher_kit::FirebaseManager::Reset();
    }

    static SentEvent Parse(const std::string& data) {
        const Json json = Json::parse(data);
        SentEvent event{json["name"].get<std::string>(), {}};
        for (const auto& parameter : json.value("parameters", Json::array())) {
            const Json& value = parameter[1];
            event.parameters.emplace_back(parameter[0].get<std::string>(),
                                          value.is_string() ? value.get<std::string>() : value.dump());
        }
        return event;
    }

    std::string _folder;
    engine::SceneObject* _root = nullptr;
    engine::Subscription _journal;
};

}  // namespace store::testing
