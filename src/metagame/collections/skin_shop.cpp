/*
 * Keeps one pool of item views and fills it from whichever skin list a tab hands to Setup, the
 * entry point for a newly opened tab. Presses on the items, the coin button and the reward
 * placement come back through subscriptions. Both ways to unlock end in UnlockRandomSkin; the coin
 * path pays and raises the price before it gets there. The handlers share _skinList,
 * _hasLockedSkins and _selectedItem, and the two unlock handlers return early while no list is
 * set.
 */
#include "metagame/collections/skin_shop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/util/string_cache.h"

namespace metagame {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::SkinsManager;

void SkinShop::Describe(engine::Fields& fields) {
    fields.Required("notEnoughCoinsPopup", _notEnoughCoinsPopup);
    fields.Required("unlockBtn", _unlockBtn);
    fields.Required("unlcokPriceText", _unlcokPriceText);
    fields.Required("unlockPlacement", _unlockPlacement);
    fields.Required("scrollContent", _scrollContent);
    fields.Required("scrollRect", _scrollRect);
    fields.Optional("scrollDuration", _scrollDuration);
    fields.Required("rectNormalSize", _rectNormalSize);
    fields.Required("rectSizeWithoutButtons", _rectSizeWithoutButtons);
    fields.Required("itemTemplate", _itemTemplate);
    fields.Required("itemsParent", _itemsParent);
    // Items listed in the content are used first; when the list is empty or too short, SetupItems
    // makes the rest from the template.
    fields.Optional("items", _items);
    fields.Check(_scrollDuration >= 0, "scrollDuration cannot be negative");
}

void SkinShop::OnCreate() {
    _skinsManager = SkinsManager::Instance();
    for (const engine::Ref<SkinItem>& item : _items)
        BindItem(*item);
    _unlockBtn->OnClick().AddListener(this, [this] { OnUnlockBtnClicked(); });
    _unlockPlacement->ReceiveReward.Subscribe(this, [this] { UnlockRandomSkin(); });
    Hub::SoftCurrencyChanged.Subscribe(this, [this](int64_t) {
        // Without a list there is no hand id to look a price up by, and a hidden shop can wait,
        // since Setup revises the buttons when a tab opens.
        if (Owner().IsActiveInHierarchy() && _skinList)
            ReviseButtonsStates();
    });
}

foundation::SkinsManager& SkinShop::Manager() const {
    // A tab may set the list up before the window's first opening has created the shop.
    if (!_skinsManager)
        _skinsManager = SkinsManager::Instance();
    // Still empty after the second lookup means there is no manager, so this throws here instead
    // of dereferencing null below.
    if (!_skinsManager)
        throw std::logic_error("SkinShop:: (" + Owner().Name() + ") no SkinsManager in the scene");
    return *_skinsManager;
}

void SkinShop::BindItem(SkinItem& item) {
    item.Clicked.Subscribe(this, [this](SkinItem* const& clicked) { OnItemClicked(*clicked); });
}

std::string SkinShop::EntityId() const {
    const foundation::SkinConfigList* list = _skinList.TryGet();
    return list ? list->EntityId() : std::string();
}

// The order matters. EntityId reads _skinList, the buttons read _hasLockedSkins, and SetupItems
// ends with a jump computed from the scroll view's height, which ReviseButtonsStates may have just
// changed.
void SkinShop::Setup(const engine::Ref<foundation::SkinConfigList>& list) {
    _skinList = list;
    _hasLockedSkins = Manager().HasLockedSkins(EntityId());
    ReviseButtonsStates();
    SetupItems();
}

void SkinShop::ReviseButtonsStates() {
    ReviseUnlockByAdsBtnState();
    ReviseUnlockBtnState();
    // The size is chosen after both buttons are revised, because ButtonsIsActive reads the state
    // they were just given.
    auto* scrollView = _scrollRect->Owner().GetComponent<engine::RectTransform>();
    if (scrollView)
        scrollView->SetSizeDelta(ButtonsIsActive() ? _rectNormalSize : _rectSizeWithoutButtons);
}

void SkinShop::ReviseUnlockByAdsBtnState() {
    if (_hasLockedSkins)
        _unlockPlacement->Show();
    else
        _unlockPlacement->Hide();
}

// Once nothing is locked the button is hidden and no price is looked up. The comparison is strict:
// at a price of 500, 499 coins give the disabled colour and 500 the normal one.
void SkinShop::ReviseUnlockBtnState() {
    _unlockBtn->Owner().SetActive(_hasLockedSkins);
    if (!_hasLockedSkins)
        return;
    const int32_t price = Manager().GetSkinShopData(EntityId()).RandomUnlockPrice;
    _unlcokPriceText->SetText(foundation::StringCache::CachedString(price));
    if (PlayerProfile::SoftCurrency() < price)
        _unlockBtn->SetDisabledColor();
    else
        _unlockBtn->SetNormalColor();
}

bool SkinShop::ButtonsIsActive() const {
    return _unlockBtn->Owner().IsActiveSelf() || _unlockPlacement->IsShown();
}

// Skin i goes to item i. With 3 items and 5 skins two items are added; a following tab with 2
// skins fills items 0 and 1 and hides the other three, which stay in the pool for later.
void SkinShop::SetupItems() {
    const auto& skins = _skinList->AllSkins();
    // Cleared first, so that a list with no worn skin does not keep the previous tab's item as the
    // selected one.
    _selectedItem = {};
    for (size_t i = 0; i < skins.size(); ++i) {
        // AddItem appends to _items, so the new item lands at index i.
        SkinItem& item = i < _items.size() ? *_items[i] : AddItem();
        item.Owner().SetActive(true);
        // The config goes in before the state, because SetItemState asks the item for its skin id.
        item.SetConfig(skins[i]);
        SetItemState(item);
        if (item.State() == UIItemState::Selected)
            _selectedItem = &item;
    }
    for (size_t i = skins.size(); i < _items.size(); ++i)
        _items[i]->Owner().SetActive(false);
    if (SkinItem* selected = _selectedItem.TryGet()) {
        if (auto* rect = selected->Owner().GetComponent<engine::RectTransform>())
            ScrollToElementInstant(*rect);
    }
}

// May reallocate _items, so iterators into it do not survive the call; the returned reference is
// to the component itself, not to its slot.
SkinItem& SkinShop::AddItem() {
    engine::SceneObject& made = _itemTemplate->Instantiate(_itemsParent.TryGet());
    SkinItem* item = made.GetComponent<SkinItem>();
    if (!item)
        throw std::logic_error("SkinShop:: (" + Owner().Name() + ") the item template has no SkinItem");
    BindItem(*item);
    _items.emplace_back(item);
    return *item;
}

void SkinShop::SetItemState(SkinItem& item) {
    const std::string id = item.SkinId();
    const foundation::SkinSelectionData selection = Manager().GetSkinSelectionData(EntityId());
    // The worn skin is tested before ownership; an owned skin that is also worn would otherwise
    // show as Available.
    if (selection.SkinId == id)
        item.SetState(UIItemState::Selected);
    else if (SkinsManager::GetSkinData(id).Unlocked)
        item.SetState(UIItemState::Available);
    else
        item.SetState(UIItemState::Locked);
}

// Touches only the two items concerned. The previous one becomes Available, as it is still owned;
// a second press on the selected item skips that step.
void SkinShop::OnItemClicked(SkinItem& item) {
    if (SkinItem* previous = _selectedItem.TryGet(); previous && previous != &item)
        previous->SetState(UIItemState::Available);
    _selectedItem = &item;
    item.SetState(UIItemState::Selected);
    SkinsManager::SelectSkin(EntityId(), item.SkinId());
}

void SkinShop::OnUnlockBtnClicked() {
    if (!_skinList)
        return;
    // The price paid is kept in its own variable, since the record's field is overwritten with the
    // raised price below.
    foundation::SkinShopData shop = Manager().GetSkinShopData(EntityId());
    const int32_t price = shop.RandomUnlockPrice;
    if (PlayerProfile::SoftCurrency() < price) {
        _notEnoughCoinsPopup->Show();
        return;
    }
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - price);
    Hub::ForceRefreshSoftCurrency.Publish();
    // Single precision, rounded half to even, so that prices come out the same on every machine.
    const float raised = _skinList->RandomUnlockPriceIncreaseMultiplier() * static_cast<float>(price);
    // With a multiplier of 1.5, 100 becomes 150, 75 gives 112.5 and becomes 112, and 25 gives 37.5
    // and becomes 38.
    shop.RandomUnlockPrice = engine::math::RoundToInt(raised);
    // Stored before the unlock, whose ReviseButtonsStates reads the price again for the label and
    // the colour.
    SkinsManager::ApplySkinShopData(shop);
    UnlockRandomSkin();
}

// Takes no payment itself, so the reward placement can call it directly.
void SkinShop::UnlockRandomSkin() {
    if (!_skinList)
        return;
    Manager().UnlockRandomSkin(EntityId());
    // Stops at the shown items: with 5 in the pool and 3 skins, the two hidden ones still carry
    // another list's skins and must not be matched against this hand.
    const size_t shown = std::min(_items.size(), _skinList->AllSkins().size());
    _selectedItem = {};
    // The manager picks the skin, so the states are read again from it; this finds the new
    // selection and releases the old one.
    for (size_t i = 0; i < shown; ++i) {
        SkinItem& item = *_items[i];
        SetItemState(item);
        if (item.State() == UIItemState::Selected)
            _selectedItem = &item;
    }
    // Read again after the unlock: taking the last locked skin hides both buttons, and the view is
    // resized before the scroll target is worked out.
    _hasLockedSkins = Manager().HasLockedSkins(EntityId());
    ReviseButtonsStates();
    SkinItem* selected = _selectedItem.TryGet();
    if (!selected)
        return;
    // The pulse waits for the scroll to end, and the item may be gone by then, so the callback
    // holds a reference and tests it.
    engine::Ref<SkinItem> pulsed(selected);
    if (auto* rect = selected->Owner().GetComponent<engine::RectTransform>()) {
        ScrollToElement(*rect, [pulsed] {
            if (SkinItem* item = pulsed.TryGet())
                item->PlayUnlockAnimation();
        });
    }
}

float SkinShop::CalculateVerticalNormalizedPosition(engine::RectTransform& element) {
    // Items just added, shown or hidden have to be laid out before they are measured.
    engine::LayoutRebuilder::RebuildDirty();
    engine::RectTransform& content = *_scrollContent;
    const engine::Rect contentRect = content.LocalRect();
    const float h = element.Size().y;
    // Measured from the content's top edge, whatever its pivot.
    const float y = content.CanvasToLocal(element.CanvasRect().Center()).y - (contentRect.y + contentRect.height);
    const float viewHeight = _scrollRect->ViewBounds().height;
    const float contentHeight = contentRect.height;
    // Content that fits has nowhere to scroll; returning here also keeps the divisor below above
    // zero.
    if (contentHeight <= viewHeight)
        return 1;
    // Puts the element's lower edge half its height above the view's bottom, where the limits
    // allow. For content 1000, view 400, h 100 and y -600, the offset is 650 - 350 = 300 and the
    // result 1 - 300 / 600 = 0.5. For y -50 the offset would be -250, so it is clamped to 0 and
    // the view stays at the top.
    const float offset = std::clamp((h / 2 - y) - (viewHeight - h / 2), 0.0f, contentHeight - viewHeight);
    return 1 - offset / (contentHeight - viewHeight);
}

void SkinShop::ScrollToElementInstant(engine::RectTransform& element) {
    // A scroll still running would overwrite the position set here on its next step.
    engine::Tweens::Kill(_scrollContent.TryGet());
    _scrollRect->StopMovement();
    _scrollRect->SetVerticalNormalizedPosition(CalculateVerticalNormalizedPosition(element));
}

void SkinShop::ScrollToElement(engine::RectTransform& element, std::function<void()> onComplete) {
    engine::Tweens::Kill(_scrollContent.TryGet());
    _scrollRect->StopMovement();
    const float target = CalculateVerticalNormalizedPosition(element);
    engine::Ref<engine::ScrollRect> scroll = _scrollRect;
    // The tween belongs to the scroll content, the same target both scroll methods kill, so a new
    // scroll replaces the old one instead of competing with it.
    engine::Tweens::Float(_scrollContent.TryGet(), _scrollRect->VerticalNormalizedPosition(), target, _scrollDuration,
                          [scroll](float value) {
                              if (engine::ScrollRect* view = scroll.TryGet())
                                  view->SetVerticalNormalizedPosition(value);
                          })
        .OnComplete(this, std::move(onComplete));
}

}  // namespace metagame
