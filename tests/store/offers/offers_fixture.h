// The store service with the VIP and no-ads services beside it, a popup registry whose popups only note that they
// were shown, and the tracker of the last passed level that the no-ads offer reads.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/player/stats_tracker.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/purchasing/store_fixture.h"

namespace store::testing {

/// A popup that writes its name into a list each time it shows.
class NotingPopup final : public foundation::UIPopup {
public:
    std::string name;
    std::vector<std::string>* shown = nullptr;
    std::string Name() const override { return name; }
    void Show() override {
        UIPopup::Show();
        shown->push_back(name);
    }
};

class OffersTest : public StoreTest {
protected:
    static constexpr double kDay = 86400;

    void AddServices(engine::SceneObject& root) override {
        shown.clear();
        VipManager::ResetStatics();
        ui = &root.CreateChild("UIManager").AddComponent<foundation::UIManager>();
        AddPopups(root);
        trial = &root.CreateChild("VipTrialOfferService").AddComponent<VipTrialOfferService>();
        daily = &root.CreateChild("VipDailyRewardsManager").AddComponent<VipDailyRewardsManager>();
        foundation::testing::SetField(*daily, "subscriptionOffer", Vip());
        vip = &root.CreateChild("VipManager").AddComponent<VipManager>();
        foundation::testing::SetField(*vip, "offer", Vip());
        foundation::testing::SetField(*vip, "vipTrialProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/vip_trial"));
        noAds = &root.CreateChild("NoAdsService").AddComponent<NoAdsService>();
        foundation::testing::SetField(*noAds, "noAdsProduct", Offer("no_ads")->Product());
        foundation::testing::SetField(*noAds, "starterPackNoAdsProduct", Offer("starter_pack_pro")->Product());
        stats = &root.CreateChild("StatsTracker").AddComponent<gameplay::StatsTracker>();
        noAdsOffer = &root.CreateChild("NoAdsOfferService").AddComponent<NoAdsOfferService>();
    }

    /// The popups the services show: here popups that only note it.
    virtual void AddPopups(engine::SceneObject& root) {
        for (const char* name : {foundation::PopupNames::VipDailyRewardsPopup, foundation::PopupNames::NoAdsInfoPopup,
                                 foundation::PopupNames::NoAdsOfferPopup}) {
            auto& popup = root.CreateChild(name).AddComponent<NotingPopup>();
            popup.name = name;
            popup.shown = &shown;
            ui->FilePopup(popup);
        }
    }

    /// The launch steps in their order: the store, then VIP.
    void LaunchAll() {
        Launch();
        RunFrames(5);
        vip->Initialize();
    }
    int Shown(const std::string& name) const { return static_cast<int>(std::count(shown.begin(), shown.end(), name)); }
    bool IsOpen(const std::string& name) const {
        const foundation::UIPopup* popup = ui ? ui->GetPopup(name) : nullptr;
        return popup && popup->IsActive();
    }
    /// A new installation: the game stops and its data folder is emptied.
    void FreshInstall() {
        StopGame();
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            std::filesystem::remove_all(entry.path());
        StartGame();
    }
    /// Moves the wall clock on and lets a few frames run.
    void Pass(double seconds) {
        clock.now += seconds;
        RunFrames(2);
    }

    std::vector<std::string> shown;
    foundation::UIManager* ui = nullptr;
    VipTrialOfferService* trial = nullptr;
    VipDailyRewardsManager* daily = nullptr;
    VipManager* vip = nullptr;
    NoAdsService* noAds = nullptr;
    gameplay::StatsTracker* stats = nullptr;
    NoAdsOfferService* noAdsOffer = nullptr;
};

}  // namespace store::testing
