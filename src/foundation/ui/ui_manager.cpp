/*
 * Creates the screens and popups from their templates, files them by object name and shows or
 * hides them on request. Initialize has to run before a templated screen or popup can be found by
 * name. One screen is current at a time and gives way to the next, whereas popups open and close
 * independently, each holding its own close callback. Requests for unknown names are logged and
 * change nothing.
 */
#include "foundation/ui/ui_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace foundation {

void UIPopup::Describe(engine::Fields& fields) {
    fields.Optional("orderInHierarchy", _orderInHierarchy);
    fields.Method("Show", this, &UIPopup::Show);
    fields.Method("Hide", this, &UIPopup::Hide);
}

void UIPopup::Show() {
    _isActive = true;
    Owner().SetActive(true);
}

// The popup is already inactive when OnClose runs. The callback stays set afterwards, until
// another one replaces it.
void UIPopup::Hide() {
    _isActive = false;
    Owner().SetActive(false);
    if (OnClose)
        OnClose();
}

void UIManager::Describe(engine::Fields& fields) {
    fields.Optional("screensRoot", _screensRoot);
    fields.Optional("popupsRoot", _popupsRoot);
    fields.Optional("screenPrefabs", _screenPrefabs);
    fields.Optional("popupPrefabs", _popupPrefabs);
}

bool UIManager::FileScreen(UIScreen& screen) {
    // emplace leaves an existing entry alone, so the first screen keeps the name and the later one
    // is refused.
    if (!_allScreens.emplace(screen.Name(), &screen).second) {
        engine::Log::Error("{}a screen named '{}' is filed already", LogPrefix(), screen.Name());
        return false;
    }
    return true;
}

bool UIManager::FilePopup(UIPopup& popup) {
    if (!_allPopups.emplace(popup.Name(), &popup).second) {
        engine::Log::Error("{}a popup named '{}' is filed already", LogPrefix(), popup.Name());
        return false;
    }
    return true;
}

void UIManager::Initialize() {
    if (_isInitialized)
        return;
    // Set before the work starts, so that a repeated or nested call cannot instantiate the
    // templates twice.
    _isInitialized = true;
    for (const auto& prefab : _screenPrefabs) {
        if (!prefab)
            continue;
        engine::SceneObject& instance = prefab->Instantiate(_screensRoot.TryGet());
        UIScreen* screen = instance.GetComponent<UIScreen>();
        if (!screen)
            throw std::runtime_error("UIManager:: the screen template " + prefab->Path() + " has no screen");
        screen->Hide();
        if (!FileScreen(*screen))
            throw std::runtime_error("UIManager:: two screens are named " + screen->Name());
    }
    for (const auto& prefab : _popupPrefabs) {
        if (!prefab)
            continue;
        engine::SceneObject& instance = prefab->Instantiate(_popupsRoot.TryGet());
        UIPopup* popup = instance.GetComponent<UIPopup>();
        if (!popup)
            throw std::runtime_error("UIManager:: the popup template " + prefab->Path() + " has no popup");
        // Brings the active flag and the object into the same hidden state, whatever state the
        // template was saved in.
        popup->Hide();
        if (!FilePopup(*popup))
            throw std::runtime_error("UIManager:: two popups are named " + popup->Name());
    }
    SortPopups();
}

// Gives the live popups sibling indices from 0 upwards by ascending order value. Popups met with
// orders 5, -1 and 5 get indices 1, 0 and 2; the stable sort keeps equal ones in the order the map
// yields them.
void UIManager::SortPopups() {
    std::vector<UIPopup*> popups;
    for (const auto& [name, popup] : _allPopups) {
        if (UIPopup* live = popup.TryGet())
            popups.push_back(live);
    }
    std::stable_sort(popups.begin(), popups.end(),
                     [](const UIPopup* a, const UIPopup* b) { return a->OrderInHierarchy() < b->OrderInHierarchy(); });
    for (size_t i = 0; i < popups.size(); ++i)
        popups[i]->Owner().SetSiblingIndex(static_cast<int>(i));
}

// Null both for a name never filed and for a popup that no longer exists, so callers need a single
// check.
UIPopup* UIManager::GetPopup(const std::string& name) const {
    auto found = _allPopups.find(name);
    return found == _allPopups.end() ? nullptr : found->second.TryGet();
}

UIScreen* UIManager::GetScreen(const std::string& name) const {
    auto found = _allScreens.find(name);
    return found == _allScreens.end() ? nullptr : found->second.TryGet();
}

void UIManager::ShowPopup(const std::string& popupName, std::function<void()> onClose) {
    UIPopup* popup = GetPopup(popupName);
    if (!popup) {
        engine::Log::Error("{}no popup named '{}' to show", LogPrefix(), popupName);
        return;
    }
    // Replaces the previous callback, even with an empty one; if the popup was already open, the
    // old callback is dropped without being called.
    popup->OnClose = std::move(onClose);
    popup->Show();
}

void UIManager::HidePopup(const std::string& popupName) {
    UIPopup* popup = GetPopup(popupName);
    if (!popup) {
        engine::Log::Error("{}no popup named '{}' to hide", LogPrefix(), popupName);
        return;
    }
    // Hide calls OnClose each time, so a popup that is not showing is left alone.
    if (popup->IsActive())
        popup->Hide();
}

void UIManager::ShowVipOfferPopup(EVipOfferPopupPlacement placement, std::function<void()> onClose,
                                  std::function<void()> onPurchaseComplete) {
    UIPopup* popup = GetPopup(PopupNames::VipOfferPopup);
    // The popup must also implement IVipOfferPopup. Casting a null popup gives null, so a missing
    // popup ends in the same error.
    auto* offer = dynamic_cast<IVipOfferPopup*>(popup);
    if (!popup || !offer) {
        engine::Log::Error("{}no VIP offer popup to show", LogPrefix());
        return;
    }
    // The callbacks and the placement are handed over before Show, so the popup has them by the
    // time it becomes active.
    popup->OnClose = std::move(onClose);
    offer->SetOnPurchaseComplete(std::move(onPurchaseComplete));
    offer->SetPlacement(placement);
    popup->Show();
}

void UIManager::ShowScreen(const std::string& nextScreenName) {
    // Looked up before anything is hidden, so an unknown name leaves the current screen in place.
    UIScreen* next = GetScreen(nextScreenName);
    if (!next) {
        engine::Log::Error("{}no screen named '{}' to show", LogPrefix(), nextScreenName);
        return;
    }
    if (UIScreen* current = _currentScreen.TryGet())
        current->Hide();
    // Recorded before the listeners are told, so a listener that calls ShowScreen itself hides
    // this screen and not the previous one.
    _currentScreen = next;
    next->Show();
    OnScreenShown.Invoke(nextScreenName);
}

// Each reference is optional, so code that uses one must cope with it being empty.
void UIReferences::Describe(engine::Fields& fields) {
    fields.Optional("rootCavas", _rootCavas);
    fields.Optional("flightCoinFxRoot", _flightCoinFxRoot);
    fields.Optional("coinsDestination", _coinsDestination);
    fields.Optional("zuvadarDestination", _zuvadarDestination);
    fields.Optional("keysDestination", _keysDestination);
    fields.Optional("softCurrencyPanel", _softCurrencyPanel);
    fields.Optional("superHandsPreview", _superHandsPreview);
}

}  // namespace foundation
