// The journey popup as its template builds it, with its lobby button, over the real journey table and a track of
// its own; a clock to move, the reward requests it asks for, and the analytics events sent.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/update/update_system.h"
#include "metagame/rewards/journey_rewards_service.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/rewards/views/journey_rewards_popup.h"
#include "platform/service_journal.h"
#include "test_paths.h"

namespace metagame::testing {

/// A wall clock the test moves; local time runs `offset` seconds ahead of UTC.
class TestClock final : public engine::WallClock {
public:
    double NowUtcSeconds() const override { return now; }
    // The moment asked about is ignored: one offset holds for the whole timeline, with no daylight
    // saving change.
    int LocalOffsetSeconds(double) const override { return offset; }
    double now = 1772452800;  // 2026-03-02 12:00 UTC
    int offset = 0;
};

/// One analytics event as the service got it.
struct SentEvent {
    std::string name;
    // Names with their values in the order sent; a value is text here even if it was sent as a
    // number.
    std::vector<std::pair<std::string, std::string>> parameters;
};

// SetUp prepares the engine, the record and the configs but no popup. A test that needs skins
// calls MakeSkinsManager first, because MakePopup hands the current `skins` to the utility it
// builds, and then MakePopup.
class JourneyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        engine::Time::SetWallClock(&clock);
        // Old subscribers go before the reward subscription below is made; clearing later would
        // remove that one too.
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // The journal carries calls of other kinds as well, so only logged analytics events are
        // parsed and kept.
        _journal = platform::ServiceJournal::Subscribe(nullptr, [this](const platform::ServiceCall& call) {
            if (call.kind == "analytics" && call.name == "LogEvent")
                events.push_back(Parse(call.data));
        });
        // Requests are stored and not shown, which leaves a reward waiting until the test calls
        // TakeRequest.
        foundation::Hub::RewardRecieved.Subscribe(
            nullptr, [this](const foundation::RewardShowRequest& request) { requests.push_back(request); });
        rewardsConfig = engine::Content::Load<RewardsConfig>("config/rewards/rewards_config");
        journeyConfig = engine::Content::Load<JourneyRewardsConfig>("config/rewards/journey_rewards");
        handList = engine::Content::Load<foundation::HandConfigList>("config/hand_config_list");
    }
    void TearDown() override {
        // The callback writes into this object, so it is cut off before anything is taken down.
        _journal.Dispose();
        // The service was built on the utility, so it is destroyed first.
        service.reset();
        utility.reset();
        engine::Engine::Shutdown();
        app::ReleaseGameLayers();
        // The clock is a member and dies with the test, so the global pointer to it must not
        // outlive TearDown.
        engine::Time::SetWallClock(nullptr);
        foundation::UpdateSystem::Reset();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
    }

    /// A skins manager that sells the skins of these lists; no list, no skins.
    void MakeSkinsManager(const std::vector<engine::Ref<foundation::SkinConfigList>>& lists) {
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("SkinsManager");
        // The object is off while the component is added and its lists are set, so they are in
        // place when it is switched on. The instance is read after that.
        object.SetActive(false);
        foundation::testing::SetField(object.AddComponent<foundation::SkinsManager>(), "skinConfigLists", lists);
        object.SetActive(true);
        skins = foundation::SkinsManager::Instance();
    }
    static engine::Ref<foundation::SkinConfigList> SkinList(const std::string& handFolder) {
        return engine::Content::Load<foundation::SkinConfigList>("config/skins/" + handFolder + "/list");
    }

    /// The popup and its button on a canvas, filled from a fresh track.
    JourneyRewardsPopup& MakePopup() {
        engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("Canvas");
        // The canvas stays off until the button and popup exist and are linked, so neither runs
        // half wired.
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = engine::Content::LoadTemplate("meta/journey_button")->Instantiate(&canvas);
        popup = engine::Content::LoadTemplate("meta/journey_rewards_popup")
                    ->Instantiate(&canvas)
                    .GetComponent<JourneyRewardsPopup>();
        // The button comes from a template of its own, so the popup's reference to it has to be
        // set by hand here.
        foundation::testing::SetField(*popup, "openBtn",
                                      engine::Ref<JourneyRewardsButton>(button.GetComponent<JourneyRewardsButton>()));
        canvas.SetActive(true);
        // The pets manager is an empty reference: popup tests run without one.
        utility = std::make_unique<RewardsUtility>(skins, handList, engine::Ref<foundation::PetsManager>());
        service = std::make_unique<JourneyRewardsService>(*journeyConfig, *rewardsConfig, *utility);
        // The service is initialized before the popup, which fills itself from it.
        service->Initialize();
        popup->Initialize(*service);
        Frames(1);
        return *popup;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(kFrame);
    }
    // Clock and frames advance together, so code that reads the time and code that runs per frame
    // agree. Steps are a sixtieth of a second: a wait of 30 minutes costs about 108,000 frames.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            clock.now += kFrame;
            engine::Frame::Run(kFrame);
        }
    }

    // An index past the last row throws and does not read out of bounds.
    JourneyRewardRow& Row(size_t index) const { return *popup->Rows().at(index); }
    JourneyRewardsButton& Button() const { return popup->OpenButton(); }
    // Looks at the object's own flag, not at its parents, and counts a missing object as inactive.
    static bool Active(const engine::SceneObject* object) { return object && object->IsActiveSelf(); }
    static bool Shown(const JourneyRewardItem& item, const std::string& child) {
        return Active(item.Owner().Find(child));
    }
    /// Takes the oldest request's popup as a player would, with no multiplier.
    void TakeRequest() {
        // The request is copied and removed before its callback runs, because the callback may
        // queue another one and change the vector. The queue must not be empty.
        foundation::RewardShowRequest request = requests.front();
        requests.erase(requests.begin());
        if (request.OnCollected)
            request.OnCollected(1);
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
    TestClock clock;
    engine::Ref<RewardsConfig> rewardsConfig;
    engine::Ref<JourneyRewardsConfig> journeyConfig;
    engine::Ref<foundation::HandConfigList> handList;
    engine::Ref<foundation::SkinsManager> skins;
    std::unique_ptr<RewardsUtility> utility;
    std::unique_ptr<JourneyRewardsService> service;
    engine::Ref<JourneyRewardsPopup> popup;
    std::vector<foundation::RewardShowRequest> requests;
    std::vector<SentEvent> events;

private:
    // Expects an object with a name and, if present, parameters as pairs of name and value. A
    // string is taken without its quotes and other values as their JSON text, so 2 and "2" both
    // become the text 2.
    static SentEvent Parse(const std::string& data) {
        const nlohmann::json json = nlohmann::json::parse(data);
        SentEvent event{json["name"].get<std::string>(), {}};
        if (json.contains("parameters")) {
            for (const auto& parameter : json["parameters"]) {
                const auto& value = parameter[1];
                event.parameters.emplace_back(parameter[0].get<std::string>(),
                                              value.is_string() ? value.get<std::string>() : value.dump());
            }
        }
        return event;
    }

    // Held so that TearDown can end the journal subscription at a chosen point.
    engine::Subscription _journal;
};

}  // namespace metagame::testing
