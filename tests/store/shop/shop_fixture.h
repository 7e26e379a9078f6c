// The offers shop of the game's content over the store service of the store tests: the shop's template on a canvas
// of its own, the packs' service beside it, and the rewarded videos it asks for kept to be answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/packs/starter_pack_offer_service.h"
#include "store/purchasing/store_fixture.h"
#include "store/shop/offers_shop.h"

namespace store::testing {

class ShopTest : public StoreTest {
protected:
    void TearDown() override {
        DestroyShop();
        StoreTest::TearDown();
    }

    /// The shop and the services it asks, built as the game scene builds them; the shop starts hidden. The store
    /// service moves among the loaded objects, where the shop's panels look it up.
    void BuildShop() {
        _service = &service->Owner();
        engine::Scenes::DontDestroyOnLoad(*_service);
        _canvas = &engine::Scenes::Persistent().CreateObject("ShopCanvas");
        _canvas->SetActive(false);
        _canvas->AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
        _canvas->AddComponent<engine::Canvas>();
        engine::SceneObject& packs = _canvas->CreateChild("StarterPackOfferService");
        auto& packService = packs.AddComponent<StarterPackOfferService>();
        foundation::testing::SetField(packService, "starterPackNoAdsProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/starter_pack_pro"));
        foundation::testing::SetField(packService, "starterPackZuvadarProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/starter_pack"));
        BuildVip();
        shop = engine::Content::LoadTemplate("store/offers_shop")->Instantiate(_canvas).GetComponent<OffersShop>();
        _canvas->SetActive(true);
        foundation::Hub::ShowRewardedVideo.Subscribe(
            nullptr, [this](const foundation::RewardedVideoAdRequest& request) { videos.push_back(request); });
        foundation::Hub::TrackIAPShopView.Subscribe(nullptr, [this] { ++shopViews; });
        RunFrames(1);
    }
    /// The VIP manager with its daily gift and trial window, and the no-ads service, as the game scene sets them.
    void BuildVip() {
        const auto vip = engine::Content::Load<SubscriptionOfferConfig>("config/store/offers/vip");
        auto& manager = _canvas->CreateChild("VipManager").AddComponent<VipManager>();
        foundation::testing::SetField(manager, "offer", vip);
        foundation::testing::SetField(manager, "vipTrialProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/vip_trial"));
        auto& daily = _canvas->CreateChild("VipDailyRewardsManager").AddComponent<VipDailyRewardsManager>();
        foundation::testing::SetField(daily, "subscriptionOffer", vip);
        _canvas->CreateChild("VipTrialOfferService").AddComponent<VipTrialOfferService>();
        auto& noAds = _canvas->CreateChild("NoAdsService").AddComponent<NoAdsService>();
        foundation::testing::SetField(noAds, "noAdsProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/no_ads"));
        foundation::testing::SetField(noAds, "starterPackNoAdsProduct",
                                      engine::Content::Load<ProductConfig>("config/store/products/starter_pack_pro"));
        foundation::testing::SetField(noAds, "vipOffer", vip);
    }
    /// What the VIP launch step does.
    void InitializeVip() {
        VipManager::Instance()->Initialize();
        RunFrames(1);
    }
    /// The game stops and starts again, with a new shop over the new store service.
    void RestartShop() {
        DestroyShop();
        Restart();
        BuildShop();
    }
    void Open() {
        foundation::Hub::ToggleOffersShop.Publish(true);
        RunFrames(1);
    }
    engine::SceneObject& Find(const std::string& path) const {
        engine::SceneObject* object = shop->Owner().Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }
    /// The object of a panel in the shop's list.
    engine::SceneObject& Panel(const std::string& name) const { return Find("Root/List/Viewport/Content/" + name); }
    bool Shown(const std::string& name) const { return Panel(name).IsActiveInHierarchy(); }
    std::string TextOf(const std::string& path) const {
        return Find("Root/List/Viewport/Content/" + path).GetComponent<engine::Text>()->GetText();
    }
    void Press(const std::string& path) {
        Find("Root/List/Viewport/Content/" + path).GetComponent<engine::Button>()->Click();
    }

    OffersShop* shop = nullptr;
    std::vector<foundation::RewardedVideoAdRequest> videos;
    int shopViews = 0;

private:
    void DestroyShop() {
        VipManager::ResetStatics();
        if (_canvas)
            _canvas->Destroy();
        if (_service)
            _service->Destroy();
        _canvas = nullptr;
        _service = nullptr;
    }

    engine::SceneObject* _canvas = nullptr;
    engine::SceneObject* _service = nullptr;
};

}  // namespace store::testing
