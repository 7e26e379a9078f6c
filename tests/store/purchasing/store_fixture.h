// The store service over the game's catalogue and the local purchase service, on a private data folder with a
// wall clock that stands still, with a journal of the purchase notices of the hub and a way to stop the game and
// start it again from what is on disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"
#include "store/purchasing/iap_service.h"

namespace store::testing {

/// A wall clock that stands still until a test moves it.
class StillClock final : public engine::WallClock {
public:
    double now = 1'772'452'800.0;  // 2026-03-02 12:00 UTC
    int offset = 0;                // local time ahead of UTC, in seconds
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return offset; }
};

class StoreTest : public testing_support::GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        char pattern[] = "/tmp/store-test-XXXXXX";
        _folder = ::mkdtemp(pattern);
        engine::files::SetDataFolder(_folder);
        engine::Time::SetWallClock(&clock);
        catalogue = engine::Content::Load<IAPConfig>("config/store/iap_config");
        StartGame();
    }
    void TearDown() override {
        StopGame();
        platform::ServiceSettings::Reset();
        engine::Time::SetWallClock(nullptr);
        std::filesystem::remove_all(_folder);
        GameContentTest::TearDown();
    }

    /// A run of the game: the record and the preferences from disk, and a store service not yet initialised.
    void StartGame() {
        engine::Preferences::Load(engine::files::Join(_folder, "preferences.json"));
        foundation::PlayerProfile::Init();
        // In the persistent scene, where the scene managers find one another; switched on once all is set.
        _root = &engine::Scenes::Persistent().CreateObject("Store");
        _root->SetActive(false);
        service = &_root->CreateChild("IAPService").AddComponent<IAPService>();
        foundation::testing::SetField(*service, "iapConfig", catalogue);
        AddServices(*_root);
        _root->SetActive(true);
        foundation::Hub::PurchaseCompleted.Subscribe(
            nullptr, [this](const std::string& id) { hub.push_back("PurchaseCompleted:" + id); });
        foundation::Hub::PurchaseRestored.Subscribe(
            nullptr, [this](const std::string& id) { hub.push_back("PurchaseRestored:" + id); });
        foundation::Hub::TrackPurchaseAnalytics.Subscribe(
            nullptr, [this](const std::shared_ptr<foundation::PurchaseAnalyticsData>& data) {
                std::string line = "TrackPurchaseAnalytics:" + data->Id;
                for (const std::string& event : data->AdditionalEvents)
                    line += "," + event;
                hub.push_back(line);
            });
        foundation::Hub::TrackDefferedPurchase.Subscribe(
            nullptr, [this](const std::shared_ptr<foundation::PurchaseAnalyticsData>& data) {
                hub.push_back("TrackDefferedPurchase:" + data->Id);
            });
        foundation::Hub::TrackSubscriptionUpgrade.Subscribe(nullptr,
                                                            [this] { hub.push_back("TrackSubscriptionUpgrade"); });
        _journal = platform::ServiceJournal::Subscribe(nullptr, [this](const platform::ServiceCall& call) {
            if (call.kind == "store" && call.name.find(platform::ServiceJournal::kAnswerSuffix) == std::string::npos)
                asked.push_back(call.name);
        });
    }

    /// Places what else the store grants to beside the store service, under the switched-off root; nothing here.
    virtual void AddServices(engine::SceneObject&) {}

    /// The game stops as a killed process does: nothing more is written, and what is in memory is gone.
    void StopGame() {
        _journal.Dispose();
        if (_root)
            _root->Destroy();
        _root = nullptr;
        service = nullptr;
        RunFrames(1);
        IAPService::ResetStatics();
        services.purchases.Clear();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        engine::Preferences::DeleteAll();
        hub.clear();
        asked.clear();
    }
    void Restart() {
        StopGame();
        StartGame();
    }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(1.0f / 60.0f);
    }
    /// Initialises the store and runs until it is ready (or a second has passed).
    void Launch() {
        service->Initialize([this] { ++launchCallbacks; });
        for (int i = 0; i < 60 && !IAPService::IsInitialized(); ++i)
            RunFrames(1);
    }

    engine::Ref<InstantOfferConfig> Offer(const std::string& productId) const {
        return catalogue->GetInstantOffer(productId);
    }
    engine::Ref<SubscriptionOfferConfig> Vip() const { return catalogue->SubscriptionOffers().front(); }

    /// Publishes a request for the instant offer, as a screen's button does.
    void Request(const std::string& productId, std::vector<std::string> events = {}) {
        auto request = std::make_shared<foundation::InstantOfferRequest>();
        request->Offer = Offer(productId);
        request->AdditionalEvents = std::move(events);
        request->OnPurchaseCompleted = [this, productId] { completions.push_back(productId); };
        foundation::Hub::PurchaseInstantOffer.Publish(request);
    }
    void RequestPlan(const std::string& planId) {
        auto request = std::make_shared<foundation::SubscriptionOfferRequest>();
        request->Offer = Vip();
        request->NewPlanId = planId;
        request->OnPurchaseCompleted = [this, planId] { completions.push_back(planId); };
        foundation::Hub::PurchaseSubscriptionOffer.Publish(request);
    }
    /// Taps BUY (or CANCEL) on the store's sheet, then lets the answers come.
    void AnswerSheet(bool buy) {
        RunFrames(1);
        ASSERT_TRUE(services.purchases.AnswerSheet(buy)) << "no purchase sheet was open";
        RunFrames(10);
    }
    /// Buys through the sheet, with every answer in.
    void Buy(const std::string& productId) {
        Request(productId);
        AnswerSheet(true);
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(asked.begin(), asked.end(), call)); }
    int CountHub(const std::string& line) const { return static_cast<int>(std::count(hub.begin(), hub.end(), line)); }
    const std::string& Folder() const { return _folder; }

    StillClock clock;
    engine::Ref<IAPConfig> catalogue;
    IAPService* service = nullptr;
    int launchCallbacks = 0;
    std::vector<std::string> hub;
    std::vector<std::string> asked;
    std::vector<std::string> completions;

private:
    std::string _folder;
    engine::SceneObject* _root = nullptr;
    engine::Subscription _journal;
};

}  // namespace store::testing
