// The offers the lobby pushes at the player each time it is shown: the VIP
// subscription, the VIP free trial while its window is open, and a starter
// pack, in that order when several are due.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "foundation/ui/ui_manager.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/packs/starter_pack_offer_service.h"
#include "store/prompts/promts_service.h"

namespace store {

/// The VIP offer: first after the first levels, then every few levels, while
/// VIP is off.
class VipOfferPromt final : public IPromt {
public:
    VipOfferPromt(engine::Ref<foundation::UIManager> uiManager, engine::Ref<VipManager> vipManager,
                  engine::Ref<NoAdsService> noAdsService);
    int Priority() const override { return 2; }
    bool ShouldShow() override;
    void Show(std::function<void()> onClose) override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<NoAdsService> _noAdsService;
};

/// The VIP free trial: once in each of its windows, then every few levels while
/// the window stays open.
class VipTrialOfferPromt final : public IPromt {
public:
    VipTrialOfferPromt(engine::Ref<foundation::UIManager> uiManager,
                       engine::Ref<VipTrialOfferService> vipTrialOfferService, engine::Ref<NoAdsService> noAdsService);
    int Priority() const override { return 1; }
    bool ShouldShow() override;
    void Show(std::function<void()> onClose) override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<VipTrialOfferService> _vipTrialOfferService;
    engine::Ref<NoAdsService> _noAdsService;
};

/// A starter pack while the player owns neither: the no-ads pack to players who
/// see advertisements, else the Zuvadar pack; never on the first level, then
/// after the service's count of level starts.
class StarterPackOfferPromt final : public IPromt {
public:
    StarterPackOfferPromt(engine::Ref<foundation::UIManager> uiManager, engine::Ref<NoAdsService> noAdsService,
                          engine::Ref<StarterPackOfferService> starterPackOfferService);
    int Priority() const override { return 0; }
    bool ShouldShow() override;
    void Show(std::function<void()> onClose) override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<NoAdsService> _noAdsService;
    engine::Ref<StarterPackOfferService> _starterPackOfferService;
};

/// The lobby's prompts, asked each time the lobby is shown.
class LobbyPromtsService final : public PromtsService {
public:
    void Construct(engine::Ref<foundation::UIManager> uiManager, engine::Ref<VipManager> vipManager,
                   engine::Ref<VipTrialOfferService> vipTrialOfferService, engine::Ref<NoAdsService> noAdsService,
                   engine::Ref<StarterPackOfferService> starterPackOfferService);

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<VipTrialOfferService> _vipTrialOfferService;
    engine::Ref<NoAdsService> _noAdsService;
    engine::Ref<StarterPackOfferService> _starterPackOfferService;
};

}  // namespace store
