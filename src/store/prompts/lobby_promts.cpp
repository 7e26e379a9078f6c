/*
 * Decides when each of the three lobby offers is due and keeps the records that space them out.
 * LobbyPromtsService gathers the shared services on creation, hands them to the prompts and lets
 * each showing of the lobby start a round of the base service. In a round ShouldShow only reads;
 * Show opens the popup and then stores the level, or restarts the count, that the next ShouldShow
 * is measured against. Show uses its services unchecked, so it may be called only after ShouldShow
 * has returned true.
 */
#include "store/prompts/lobby_promts.h"

#include <string>
#include <utility>

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace store {
namespace {

using foundation::CustomRemoteConfigValues;
using foundation::PlayerProfile;
using foundation::PopupNames;

/// The number of the level shown to the player, from 1.
int32_t LevelNumber() {
    return PlayerProfile::VisualLevelIndex() + 1;
}

/// Opens a registered popup; a missing one (logged by the registry) lets the
/// prompts behind it open at once.
void ShowPopup(foundation::UIManager& uiManager, const std::string& name, std::function<void()> onClose) {
    if (!uiManager.GetPopup(name)) {
        // The null callback leaves the call below as the only run of `onClose`; given to both, it
        // could open two waiting prompts for one close.
        uiManager.ShowPopup(name, nullptr);
        if (onClose)
            onClose();
        return;
    }
    uiManager.ShowPopup(name, std::move(onClose));
}

}  // namespace

VipOfferPromt::VipOfferPromt(engine::Ref<foundation::UIManager> uiManager, engine::Ref<VipManager> vipManager,
                             engine::Ref<NoAdsService> noAdsService)
    : _uiManager(std::move(uiManager)), _vipManager(std::move(vipManager)), _noAdsService(std::move(noAdsService)) {}

// Two rules with different edges. Until the first showing the level must exceed X: with X at 3,
// level 4 is the first that is due. Afterwards Y levels must have gone by since the last showing:
// shown at level 4 with Y at 5, the offer is due again from level 9.
bool VipOfferPromt::ShouldShow() {
    if (!_uiManager || !_vipManager || _vipManager->IsVipEnabled())
        return false;
    const foundation::VipOfferData data = PlayerProfile::VipOfferData();
    if (data.WasShown)
        return LevelNumber() >=
               data.LastShowLevel + CustomRemoteConfigValues::IAP_starter_pack_promotion_pop_every_Y_levels();
    return LevelNumber() > CustomRemoteConfigValues::IAP_starter_pack_promotion_pop_firstly_after_level_X();
}

void VipOfferPromt::Show(std::function<void()> onClose) {
    foundation::UIManager& uiManager = *_uiManager;
    // A registered popup goes through the VIP call, which carries the placement; only a missing
    // one takes the helper's path, where `onClose` runs at once.
    if (!uiManager.GetPopup(PopupNames::VipOfferPopup)) {
        ShowPopup(uiManager, PopupNames::VipOfferPopup, std::move(onClose));
    } else {
        uiManager.ShowVipOfferPopup(foundation::EVipOfferPopupPlacement::OfferPopup, std::move(onClose), nullptr);
    }
    // Reads the whole record, changes two fields and writes it back, so that anything else it
    // holds survives.
    foundation::VipOfferData data = PlayerProfile::VipOfferData();
    data.WasShown = true;
    data.LastShowLevel = LevelNumber();
    PlayerProfile::SetVipOfferData(data);
}

VipTrialOfferPromt::VipTrialOfferPromt(engine::Ref<foundation::UIManager> uiManager,
                                       engine::Ref<VipTrialOfferService> vipTrialOfferService,
                                       engine::Ref<NoAdsService> noAdsService)
    : _uiManager(std::move(uiManager)),
      _vipTrialOfferService(std::move(vipTrialOfferService)),
      _noAdsService(std::move(noAdsService)) {}

bool VipTrialOfferPromt::ShouldShow() {
    if (!_uiManager || !_vipTrialOfferService || !VipTrialOfferService::IsFeatureEnabled())
        return false;
    const foundation::VipTrialData data = PlayerProfile::VipTrialData();
    if (!data.IsActivated)
        return false;
    // The first showing needs no wait. After it the gap is counted in levels: shown at level 7
    // with a wait of 3, the offer is skipped at 9 (9 - 7 = 2) and due at 10.
    return !data.WasShown || LevelNumber() - data.LastShowLevel >= VipTrialOfferService::LevelsToShowNext();
}

void VipTrialOfferPromt::Show(std::function<void()> onClose) {
    ShowPopup(*_uiManager, PopupNames::VipTrialOfferPopup, std::move(onClose));
    foundation::VipTrialData data = PlayerProfile::VipTrialData();
    data.WasShown = true;
    data.LastShowLevel = LevelNumber();
    PlayerProfile::SetVipTrialData(data);
}

StarterPackOfferPromt::StarterPackOfferPromt(engine::Ref<foundation::UIManager> uiManager,
                                             engine::Ref<NoAdsService> noAdsService,
                                             engine::Ref<StarterPackOfferService> starterPackOfferService)
    : _uiManager(std::move(uiManager)),
      _noAdsService(std::move(noAdsService)),
      _starterPackOfferService(std::move(starterPackOfferService)) {}

bool StarterPackOfferPromt::ShouldShow() {
    // Index 0 is the first level, where no pack is offered however the count stands.
    if (!_uiManager || !_starterPackOfferService || PlayerProfile::VisualLevelIndex() == 0)
        return false;
    return !_starterPackOfferService->HasAnyStarterPack() && _starterPackOfferService->LeftRoundsToShow() <= 0;
}

void StarterPackOfferPromt::Show(std::function<void()> onClose) {
    // A missing no-ads service counts as a player who still sees advertisements, so the no-ads
    // pack is offered.
    const bool hasNoAds = _noAdsService && _noAdsService->HasNoAds();
    ShowPopup(*_uiManager, hasNoAds ? PopupNames::StarterPackZuvadarOfferPopup : PopupNames::StarterPackNoAdsOfferPopup,
              std::move(onClose));
    _starterPackOfferService->ResetRoundsToShow();
}

void LobbyPromtsService::OnCreate() {
    Construct(foundation::UIManager::Instance(), VipManager::Instance(), VipTrialOfferService::Instance(),
              NoAdsService::Instance(), StarterPackOfferService::Instance());
}

// To be called once: AddPromt appends without looking for duplicates, so a second call would put
// each due offer into a round twice.
void LobbyPromtsService::Construct(engine::Ref<foundation::UIManager> uiManager, engine::Ref<VipManager> vipManager,
                                   engine::Ref<VipTrialOfferService> vipTrialOfferService,
                                   engine::Ref<NoAdsService> noAdsService,
                                   engine::Ref<StarterPackOfferService> starterPackOfferService) {
    _uiManager = std::move(uiManager);
    _vipManager = std::move(vipManager);
    _vipTrialOfferService = std::move(vipTrialOfferService);
    _noAdsService = std::move(noAdsService);
    _starterPackOfferService = std::move(starterPackOfferService);
    AddPromt(std::make_shared<VipOfferPromt>(_uiManager, _vipManager, _noAdsService));
    AddPromt(std::make_shared<VipTrialOfferPromt>(_uiManager, _vipTrialOfferService, _noAdsService));
    AddPromt(std::make_shared<StarterPackOfferPromt>(_uiManager, _noAdsService, _starterPackOfferService));
    foundation::Hub::LobbyScreenShown.Subscribe(this, [this] { CheckAndShowPromts(); });
}

}  // namespace store
