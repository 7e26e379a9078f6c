// The skin shop's list of one hand's skins, shared by every tab: owned skins are chosen with a press, and a random
// locked skin is unlocked for coins, at a price that grows after each purchase, or through a reward that leaves the
// price as it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/data/skin_config.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/ui/floating_popup.h"
#include "metagame/collections/skin_item.h"
#include "metagame/collections/unlock_random_button.h"
#include "screens/reward_placement.h"

namespace metagame {

/// The vertical list of the open tab's skins with the two ways to unlock a random one.
class SkinShop final : public engine::Component {
public:
    static constexpr float kDefaultScrollDuration = 0.15f;  // seconds

    void Describe(engine::Fields& fields) override;

    /// Shows the hand's skins, reusing the items made for earlier tabs, and jumps to the one the hand wears.
    void Setup(const engine::Ref<foundation::SkinConfigList>& list);
    /// The id of the open hand; empty before any tab was opened.
    std::string EntityId() const;

    void ReviseButtonsStates();
    void ReviseUnlockByAdsBtnState();
    void ReviseUnlockBtnState();
    bool ButtonsIsActive() const;
    void SetupItems();
    SkinItem& AddItem();
    void SetItemState(SkinItem& item);
    void OnItemClicked(SkinItem& item);
    void OnUnlockBtnClicked();
    /// Unlocks and chooses a random locked skin of the open hand, then scrolls to it and pulses it.
    void UnlockRandomSkin();

    void ScrollToElementInstant(engine::RectTransform& element);
    void ScrollToElement(engine::RectTransform& element, std::function<void()> onComplete);
    /// The scroll view's vertical position (1 the top) that brings the element into view.
    float CalculateVerticalNormalizedPosition(engine::RectTransform& element);

    const std::vector<engine::Ref<SkinItem>>& Items() const { return _items; }
    SkinItem* SelectedItem() const { return _selectedItem.TryGet(); }
    bool HasLockedSkins() const { return _hasLockedSkins; }

protected:
    void OnCreate() override;

private:
    void BindItem(SkinItem& item);
    foundation::SkinsManager& Manager() const;

    engine::Ref<foundation::Popup> _notEnoughCoinsPopup;
    engine::Ref<UnlockRandomButton> _unlockBtn;
    engine::Ref<engine::Text> _unlcokPriceText;
    engine::Ref<screens::RewardPlacement> _unlockPlacement;
    engine::Ref<engine::RectTransform> _scrollContent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    float _scrollDuration = kDefaultScrollDuration;
    engine::Vec2 _rectNormalSize{0};
    engine::Vec2 _rectSizeWithoutButtons{0};
    engine::Ref<engine::Template> _itemTemplate;
    engine::Ref<engine::SceneObject> _itemsParent;
    std::vector<engine::Ref<SkinItem>> _items;

    mutable engine::Ref<foundation::SkinsManager> _skinsManager;
    engine::Ref<foundation::SkinConfigList> _skinList;
    engine::Ref<SkinItem> _selectedItem;
    bool _hasLockedSkins = false;
};

}  // namespace metagame
