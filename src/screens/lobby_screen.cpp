/*
 * Runs the menu between levels as parts that talk mainly through Hub subjects. A tap on a tab
 * reaches the bar, which records the new tab, restyles the three tabs and publishes what the
 * laboratory, offers shop and lobby should do; the lobby then shows or hides itself. Lobby and bar
 * each keep an active flag, so a repeated show or hide message returns early. The bar remembers
 * its tab while hidden and reapplies its look when shown. The badge for new hands and the tap area
 * depend on neither of them.
 */
#include "screens/lobby_screen.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

// Lobby ----------------------------------------------------------------------------------------------------------

void LobbyScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("levelText", _levelText);
    fields.Optional("craftLabIntroduction", _craftLabIntroduction);
}

void LobbyScreen::OnCreate() {
    UIScreen::OnCreate();
    if (IScreenAdvertising* ads = ScreenAdvertising::Get())
        _afkInterstitialService = ads->CreateIdleTimer();
    // The flag and the root start out agreeing, so the first Show passes its guard and the first
    // Hide does nothing.
    _isActive = false;
    _root->SetActive(false);
}

void LobbyScreen::OnDestroy() {
    // The timer exists only if an advertising service was present at creation, hence the null
    // checks here, in Show and in Hide.
    if (_afkInterstitialService)
        _afkInterstitialService->Dispose();
    _afkInterstitialService.reset();
}

void LobbyScreen::Subscribe() {
    Hub::ShowLobbyScreen.Subscribe(this, [this] { Show(); });
    Hub::HideLobbyScreen.Subscribe(this, [this] { Hide(); });
    // Both the request and the start of loading hide the lobby, so a load that nobody requested
    // here hides it too. When both arrive, the second stops at the guard in Hide.
    Hub::RequestLevelStart.Subscribe(this, [this] { Hide(); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) { Hide(); });
    Hub::ToggleCraftLab.Subscribe(this, [this](bool open) { open ? Hide() : Show(); });
    Hub::TogglePetShop.Subscribe(this, [this](bool open) { open ? Hide() : Show(); });
    Hub::TryHand.Subscribe(this, [this] { OnTryHand(); });
}

void LobbyScreen::Show() {
    // While the lobby is already up, a further call refreshes nothing and does not announce
    // LobbyScreenShown again.
    if (_isActive)
        return;
    _root->SetActive(true);
    _isActive = true;
    // The index counts from zero, so index 0 reads "LEVEL 1".
    if (engine::Text* text = _levelText.TryGet())
        text->SetText(fmt::format("LEVEL {0}", PlayerProfile::VisualLevelIndex() + 1));
    Hub::ForceRefreshSoftCurrency.Publish();
    Hub::ForceRefreshZuvadar.Publish();
    Hub::ForceRefreshKeys.Publish();
    // A try-hand request that came while the lobby was hidden is honoured once, and the craft-lab
    // introduction is left out of that showing. Clearing the flag lets the next Show reach the
    // introduction.
    if (_needToOpenLab) {
        Hub::ToggleLab.Publish(true);
        _needToOpenLab = false;
    } else if (ICraftLabIntroduction* introduction = _craftLabIntroduction.TryGet()) {
        if (PlayerProfile::CraftLabTutorialPassed() || !introduction->CanBeShown())
            introduction->Hide();
        else
            introduction->Play();
    }
    if (_afkInterstitialService)
        _afkInterstitialService->EnableTimer();
    Hub::LobbyScreenShown.Publish();
}

void LobbyScreen::Hide() {
    if (!_isActive)
        return;
    // Paired with EnableTimer in Show, so that idle time counts only while the lobby is up.
    if (_afkInterstitialService)
        _afkInterstitialService->DisableTimer();
    StopAllRoutines();
    _root->SetActive(false);
    _isActive = false;
}

// With the lobby up the laboratory opens at once; otherwise the request waits in the flag until
// the next Show.
void LobbyScreen::OnTryHand() {
    if (_isActive)
        Hub::ToggleLab.Publish(true);
    else
        _needToOpenLab = true;
}

// Tab ------------------------------------------------------------------------------------------------------------

void TabButtonBehaviour::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Optional("backgroundGraphics", _backgroundGraphics);
    fields.Optional("scaleUpAnimation", _scaleUpAnimation);
    fields.Optional("animationRoot", _animationRoot);
    fields.Optional("minimumScale", _minimumScale);
    fields.Method("Select", this, &TabButtonBehaviour::Select);
}

void TabButtonBehaviour::OnEnable() {
    _clickSubscription = _button->OnClick().AddListener(this, [this] { Select(); });
}

// Undoes OnEnable, so that disabling and enabling the tab again leaves one click listener, not
// two. The button is looked up with TryGet because it may no longer resolve at this point.
void TabButtonBehaviour::OnDisable() {
    if (engine::Button* button = _button.TryGet())
        button->OnClick().RemoveListener(_clickSubscription);
    _clickSubscription = {};
}

void TabButtonBehaviour::Select() {
    if (Selected.ListenerCount() > 0)
        Selected.Invoke();
}

void TabButtonBehaviour::Scale(bool up) {
    foundation::ABTweener* animation = _scaleUpAnimation.TryGet();
    if (up) {
        if (animation)
            animation->DoB();
    } else {
        if (animation)
            animation->ForceA();
        // This has to follow ForceA: the minimum scale is written last and so is the one the tab
        // rests at.
        if (engine::SceneObject* root = _animationRoot.TryGet())
            root->SetLocalScale(_minimumScale);
    }
    if (engine::SceneObject* background = _backgroundGraphics.TryGet())
        background->SetActive(up);
}

// Bottom bar -----------------------------------------------------------------------------------------------------

void BottomBarScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("heightWithoutBanner", _heightWithoutBanner);
    fields.Optional("spacingFromBanner", _spacingFromBanner);
    fields.Required("vipShopButton", _vipShopButton);
    fields.Required("playButton", _playButton);
    fields.Required("glovesButton", _glovesButton);
    fields.Optional("bannerBackground", _bannerBackground);
    fields.Check(_heightWithoutBanner > 0, "heightWithoutBanner must be positive");
}

void BottomBarScreen::Subscribe() {
    // The bar follows ShowLobbyScreen but not HideLobbyScreen, so it stays up when the shop or
    // gloves tab hides the lobby.
    Hub::ShowLobbyScreen.Subscribe(this, [this] { Show(); });
    Hub::RequestLevelStart.Subscribe(this, [this] { Hide(); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) { Hide(); });
    Hub::TogglePetShop.Subscribe(this, [this](bool open) { open ? Hide() : Show(); });
    Hub::ToggleBottomBar.Subscribe(this, [this](bool visible) { visible ? Show() : Hide(); });
    Hub::SkinShopOpened.Subscribe(this, [this] { Hide(); });
    Hub::SkinShopClosed.Subscribe(this, [this] { Show(); });
    // However the laboratory opens (its tab, the lobby, a hand to try), the bar marks its tab, so that the play
    // tab is not left selected under the open laboratory, where one tap would start the level.
    Hub::ToggleLab.Subscribe(this, [this](bool open) {
        // OnGlovesSelected sets the tab before it publishes, so its own message ends here and the
        // tabs are not restyled twice. Closing messages leave the tab alone, since the handler
        // that sent them has already chosen one.
        if (!open || _currentTab == BottomTabTypeId::Gloves)
            return;
        _currentTab = BottomTabTypeId::Gloves;
        ApplyTabLook(_currentTab);
    });
    _vipShopButton->Selected.AddListener(this, [this] { OnVipShopSelected(); });
    _playButton->Selected.AddListener(this, [this] { OnPlaySelected(); });
    _glovesButton->Selected.AddListener(this, [this] { OnGlovesSelected(); });
}

void BottomBarScreen::OnCreate() {
    UIScreen::OnCreate();
    _currentTab = BottomTabTypeId::Play;
    _lastSafeArea = engine::Canvas::SafeArea();
    if (IScreenAdvertising* ads = ScreenAdvertising::Get())
        ads->IsBannerActive().Subscribe(this, [this](bool) { UpdateHeight(); });
    if (foundation::BannerBackground* banner = _bannerBackground.TryGet())
        banner->Height.Subscribe(this, [this](float) { UpdateHeight(); });
    UpdateHeight();
}

// Without an advertising service the bar is laid out as if there were no banner.
bool BottomBarScreen::BannerActive() const {
    IScreenAdvertising* ads = ScreenAdvertising::Get();
    return ads && ads->IsBannerActive().Value();
}

// The safe area's offset counts only without a banner: with the default 220 and an offset of 34
// the height is 254. With a banner 150 high it is 220 + 20 + 150 = 390, and with no banner
// background set it is 240.
void BottomBarScreen::UpdateHeight() {
    float height = _heightWithoutBanner + engine::Canvas::SafeArea().y;
    if (BannerActive()) {
        const foundation::BannerBackground* banner = _bannerBackground.TryGet();
        height = _heightWithoutBanner + _spacingFromBanner + (banner ? banner->Height.Value() : 0);
    }
    _root->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

void BottomBarScreen::OnUpdate() {
    const engine::Rect area = engine::Canvas::SafeArea();
    const bool same = area.x == _lastSafeArea.x && area.y == _lastSafeArea.y && area.width == _lastSafeArea.width &&
                      area.height == _lastSafeArea.height;
    if (same)
        return;
    // Stored even under a banner, where the height does not depend on it. When the banner goes,
    // the IsBannerActive subscription calls UpdateHeight, which reads the safe area afresh.
    _lastSafeArea = area;
    if (!BannerActive())
        UpdateHeight();
}

void BottomBarScreen::Show() {
    if (_isActive)
        return;
    ApplyTabLook(_currentTab);
    _isActive = true;
    _root->Owner().SetActive(true);
}

void BottomBarScreen::Hide() {
    if (!_isActive)
        return;
    _isActive = false;
    _root->Owner().SetActive(false);
}

// Changes looks only; callers set _currentTab themselves. Unknown or an unlisted value returns
// before any tab is touched, so the previous look stays. Otherwise exactly one tab is scaled up.
void BottomBarScreen::ApplyTabLook(BottomTabTypeId tab) {
    if (tab == BottomTabTypeId::Unknown) {
        engine::Log::Error("{}Unknown bottom tab id!", LogPrefix());
        return;
    }
    if (tab != BottomTabTypeId::VipShop && tab != BottomTabTypeId::Play && tab != BottomTabTypeId::Gloves)
        return;
    _vipShopButton->Scale(tab == BottomTabTypeId::VipShop);
    _playButton->Scale(tab == BottomTabTypeId::Play);
    _glovesButton->Scale(tab == BottomTabTypeId::Gloves);
}

void BottomBarScreen::OnVipShopSelected() {
    if (_currentTab == BottomTabTypeId::VipShop)
        return;
    _currentTab = BottomTabTypeId::VipShop;
    ApplyTabLook(_currentTab);
    Hub::ToggleLab.Publish(false);
    Hub::ToggleOffersShop.Publish(true);
    Hub::HideLobbyScreen.Publish();
}

void BottomBarScreen::OnPlaySelected() {
    // Play is the starting tab, so the first tap can already start a level. From another tab it
    // takes two: one to return to the lobby, one to start.
    if (_currentTab == BottomTabTypeId::Play) {
        Hub::RequestLevelStart.Publish();
        return;
    }
    _currentTab = BottomTabTypeId::Play;
    ApplyTabLook(_currentTab);
    Hub::ToggleLab.Publish(false);
    Hub::ToggleOffersShop.Publish(false);
    Hub::ShowLobbyScreen.Publish();
}

void BottomBarScreen::OnGlovesSelected() {
    if (_currentTab == BottomTabTypeId::Gloves)
        return;
    // Set before publishing, because the bar's own ToggleLab handler compares against it.
    _currentTab = BottomTabTypeId::Gloves;
    ApplyTabLook(_currentTab);
    Hub::ToggleLab.Publish(true);
    Hub::ToggleOffersShop.Publish(false);
    Hub::HideLobbyScreen.Publish();
}

// Badge and tap area ---------------------------------------------------------------------------------------------

void NewHandsNotificationBehaviour::Describe(engine::Fields& fields) {
    fields.Required("notification", _notification);
}

void NewHandsNotificationBehaviour::OnCreate() {
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string&) { Refresh(); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string&) { Refresh(); });
    Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { Refresh(); });
    Hub::HandMerged.Subscribe(this, [this](const std::string&) { Refresh(); });
    Hub::MergedHandsLocked.Subscribe(this, [this] { Refresh(); });
    // Sets the badge for hands that were already new before these subscriptions existed.
    Refresh();
}

void NewHandsNotificationBehaviour::Refresh() {
    _notification->SetActive(foundation::HandsManager::HasNewHands());
}

// Sends the same request as tapping the selected play tab; the lobby and the bar both hide on it.
void TapToPlayPanel::OnPointerClick(engine::PointerEventData& /*pointer*/) {
    Hub::RequestLevelStart.Publish();
}

}  // namespace screens
