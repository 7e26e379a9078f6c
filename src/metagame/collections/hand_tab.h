// A tab of the laboratory's side menus: its header and its scrolling list of hands, which chooses the hand of its
// side, offers merged hands for a Vovodo or a video, and scrolls to a hand for the tutorial.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "metagame/collections/hand_item.h"

namespace metagame {

/// A tab's header: its on and off looks, the mark of a new hand inside, and the button that switches the tab on.
class HandTabButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() { return _button->OnClick(); }
    bool Interactable() const { return _button->Interactable(); }
    void SetInteractable(bool value) { _button->SetInteractable(value); }
    /// The look of a tab that is on (true) or off.
    void ToggleState(bool enabled);
    void ToggleIndicator(bool state);

private:
    engine::Ref<engine::SceneObject> _enabledState;
    engine::Ref<engine::SceneObject> _disabledState;
    engine::Ref<engine::SceneObject> _indicator;
    engine::Ref<engine::Button> _button;
};

/// One tab of a side's menu. Its items' states follow the record: the side's hand is selected, owned hands are
/// available, merged hands can be had for a Vovodo while the player holds one and for a video otherwise. A merged
/// hand chosen here is worn until the next level's load puts the side's previous hand back.
class HandTab final : public engine::Component {
public:
    /// Seconds between the press on a merged hand and the request for its video, so the press's own look ends
    /// first.
    static constexpr float kAdRequestDelay = 0.05f;

    void Describe(engine::Fields& fields) override;

    /// Serves that side: the items' pictures and states follow it. Nothing when it already does.
    void SetHandType(HandType type);
    HandType Type() const { return _handType; }
    /// Binds the header and the items; once.
    void Initialize();
    /// Shows or hides the tab. Switched on, it revises its items, scrolls back to its start and announces itself.
    void Toggle(bool state);
    /// Marks the new hands, and the header when any item holds one.
    void ReviseIndicatorsStates();
    void UpdateItemsState();
    void SetItemState(HandItem& item);
    bool IsSelected(const HandItem& item) const;
    static bool IsAvailable(const HandItem& item);
    static bool IsAvailableForVovodo(const HandItem& item);
    static bool IsAvailableForAd(const HandItem& item);
    void SelectItem(HandItem& item);
    /// Spends one Vovodo, then selects.
    void SelectItemForVovodo(HandItem& item);
    /// Asks for a video, after a moment; its reward selects the item.
    void SelectItemForAd(HandItem& item);
    void OnRewardedVideoAdRewarded();
    /// Wears the hand on the tab's side.
    void ChooseHand(std::string_view id);
    void ResetScrollContentPos();
    bool HasNewHands() const;
    /// The header's look and press for a tab that is on (true) or off.
    void ToggleButtonState(bool state);

    /// Moves the list over `duration` so that the hand's item comes to the list's centre, as far as the list
    /// reaches, then runs `callback` once. The list takes no drag meanwhile. Without such an item the callback runs
    /// at once.
    void ScrollToItem(std::string_view handId, float duration, std::function<void()> callback);
    HandItem* GetItemById(std::string_view handId) const;
    /// Lets the list be dragged, or holds it still.
    void ToggleScrolling(bool state);

    const std::vector<engine::Ref<HandItem>>& Items() const { return _items; }
    HandItem* SelectedItem() const { return _selectedItem.TryGet(); }
    bool IsScrolling() const { return _scrollTween.IsActive(); }

    engine::Subject<HandTab*> Activated;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAdWithDelay(float delay);
    std::string SelectedHandId() const;
    void FinishScroll();

    engine::Ref<HandTabButton> _button;
    engine::Ref<engine::RectTransform> _scrollCenter;
    engine::Ref<engine::RectTransform> _scrollContent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::vector<engine::Ref<HandItem>> _items;

    HandType _handType = HandType::Left;
    bool _initialized = false;
    engine::Ref<HandItem> _selectedItem;
    engine::Ref<HandItem> _selectForAdItem;
    std::function<void()> _scrollCallback;
    engine::TweenHandle _scrollTween;
    engine::Subscription _vovodoChangedEventSub;
};

}  // namespace metagame
