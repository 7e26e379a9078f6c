// The registry of screens and popups: created once when the scene wakes, kept hidden, shown by name.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "foundation/ui/two_hands_view.h"
#include "foundation/util/singleton.h"

namespace foundation {

/// The names screens are filed under.
struct ScreenNames {
    static constexpr const char* LobbyScreen = "LobbyScreen";
    static constexpr const char* GameScreen = "GameScreen";
    static constexpr const char* WinScreen = "WinScreen";
    static constexpr const char* FailScreen = "FailScreen";
    static constexpr const char* SpecialWinScreen = "SpeciaWinScreen";
    static constexpr const char* SpecialFailScreen = "SpeciaFailScreen";
    static constexpr const char* BottomBarScreen = "BottomBarScreen";
    static constexpr const char* StarterPackPopup = "StarterPackPopup";
};

/// The names popups are filed under.
struct PopupNames {
    static constexpr const char* VipOfferPopup = "VipOfferPopup";
    static constexpr const char* VipTrialOfferPopup = "VipTrialOfferPopup";
    static constexpr const char* VipTermsPopup = "VipTermsPopup";
    static constexpr const char* NoAdsOfferPopup = "NoAdsOfferPopup";
    static constexpr const char* NoAdsInfoPopup = "NoAdsInfoPopup";
    static constexpr const char* StarterPackNoAdsOfferPopup = "StarterPackNoAdsOfferPopup";
    static constexpr const char* StarterPackZuvadarOfferPopup = "StarterPackZuvadarOfferPopup";
    static constexpr const char* TakeStarterPackNoAdsPopup = "TakeStarterPackNoAdsPopup";
    static constexpr const char* TakeStarterPackZuvadarPopup = "TakeStarterPackZuvadarPopup";
    static constexpr const char* VipDailyRewardsPopup = "VipDailyRewardsPopup";
};

/// Where the VIP offer was opened from.
enum class EVipOfferPopupPlacement : int32_t { NotSpecified = 0, IAPShop = 1, OfferPopup = 2 };

/// A full screen; it subscribes to the hub subjects that show and hide it when it is created.
class UIScreen : public engine::Component {
public:
    /// The key the registry files the screen under.
    virtual std::string Name() const = 0;
    virtual void Subscribe() {}
    virtual void Show() {}
    virtual void Hide() {}

protected:
    void OnCreate() override { Subscribe(); }
};

/// A popup: active between Show and Hide; Hide runs `OnClose`, which stays set until the next ShowPopup.
class UIPopup : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual std::string Name() const = 0;
    virtual void Subscribe() {}
    virtual void Show();
    virtual void Hide();

    int OrderInHierarchy() const { return _orderInHierarchy; }
    bool IsActive() const { return _isActive; }
    std::function<void()> OnClose;

protected:
    void OnCreate() override { Subscribe(); }

    int32_t _orderInHierarchy = 0;
    bool _isActive = false;
};

/// What the VIP offer popup adds to a popup; the store's popup implements it.
class IVipOfferPopup {
public:
    virtual ~IVipOfferPopup() = default;
    virtual void SetOnPurchaseComplete(std::function<void()> callback) = 0;
    virtual void SetPlacement(EVipOfferPopupPlacement placement) = 0;
};

/// Creates every screen and popup once, files them by name and shows popups on request.
class UIManager final : public Singleton<UIManager> {
public:
    void Describe(engine::Fields& fields) override;

    /// Creates, hides and files every screen and popup (once); popups are ordered by OrderInHierarchy.
    void Initialize();
    /// Shows the popup with `onClose` (may be empty) as its close callback; an unknown name is logged.
    void ShowPopup(const std::string& popupName, std::function<void()> onClose);
    /// Hides the popup when it is active; an unknown name is logged.
    void HidePopup(const std::string& popupName);
    void ShowVipOfferPopup(EVipOfferPopupPlacement placement, std::function<void()> onClose,
                           std::function<void()> onPurchaseComplete);
    void ShowScreen(const std::string& nextScreenName);
    UIPopup* GetPopup(const std::string& name) const;
    UIScreen* GetScreen(const std::string& name) const;
    /// Files a popup made elsewhere; false (and logged) when the name is taken.
    bool FilePopup(UIPopup& popup);
    bool FileScreen(UIScreen& screen);
    void SortPopups();

    engine::Event<std::string> OnScreenShown;

protected:
    void OnCreate() override { Initialize(); }

private:
    engine::Ref<engine::SceneObject> _screensRoot;
    engine::Ref<engine::SceneObject> _popupsRoot;
    std::vector<engine::Ref<engine::Template>> _screenPrefabs;
    std::vector<engine::Ref<engine::Template>> _popupPrefabs;
    bool _isInitialized = false;
    std::unordered_map<std::string, engine::Ref<UIScreen>> _allScreens;
    engine::Ref<UIScreen> _currentScreen;
    std::unordered_map<std::string, engine::Ref<UIPopup>> _allPopups;
};

/// The canvas and anchor points other interface code needs, set in the scene.
class UIReferences final : public Singleton<UIReferences> {
public:
    void Describe(engine::Fields& fields) override;
    engine::SceneObject* RootCanvas() const { return _rootCavas.TryGet(); }
    engine::SceneObject* FlightCoinFxRoot() const { return _flightCoinFxRoot.TryGet(); }
    engine::SceneObject* CoinsDestination() const { return _coinsDestination.TryGet(); }
    engine::SceneObject* ZuvadarDestination() const { return _zuvadarDestination.TryGet(); }
    engine::SceneObject* KeysDestination() const { return _keysDestination.TryGet(); }
    engine::Component* SoftCurrencyPanel() const { return _softCurrencyPanel.TryGet(); }
    ITwoHandsView* SuperHandsPreview() const { return _superHandsPreview.TryGet(); }

private:
    engine::Ref<engine::SceneObject> _rootCavas;
    engine::Ref<engine::SceneObject> _flightCoinFxRoot;
    engine::Ref<engine::SceneObject> _coinsDestination;
    engine::Ref<engine::SceneObject> _zuvadarDestination;
    engine::Ref<engine::SceneObject> _keysDestination;
    engine::Ref<engine::Component> _softCurrencyPanel;
    engine::Ref<ITwoHandsView> _superHandsPreview;
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::EVipOfferPopupPlacement, {0, "NotSpecified"}, {1, "IAPShop"}, {2, "OfferPopup"});
