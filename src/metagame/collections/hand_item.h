// One hand of the laboratory's lists: its picture and name, the look of its state and the mark of a new hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/data/hand_config.h"
#include "metagame/collections/ui_item_state.h"

namespace metagame {

/// The side a list chooses the hand of.
enum class HandType : int32_t { Left = 0, Right = 1 };

/// An entry of a hand list: shows exactly the look of its state and asks, on a press, for what that state allows.
/// Its pictures are the hand's icon, drawn as they are on the left and mirrored on the right.
class HandItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the state's look; the button answers only in the states a press can change.
    void SetState(UIItemState state);
    /// Scales every picture for that side.
    void SetHandType(HandType type);
    void ToggleIndicator(bool state);
    /// What a press does: `Select` when owned, `SelectForAd` or `SelectForVovodo` when it can be had so.
    void OnSelectBtnClicked();

    std::string HandId() const;
    const foundation::HandConfig* HandConfig() const { return _handConfig.TryGet(); }
    /// The entry's rectangle, for the markers that point at it.
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    UIItemState State() const { return _state; }
    engine::Button& SelectButton() const { return *_selectBtn; }

    engine::Subject<HandItem*> Select;
    engine::Subject<HandItem*> SelectForAd;
    engine::Subject<HandItem*> SelectForVovodo;

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::HandConfig> _handConfig;
    engine::Ref<engine::Button> _selectBtn;
    engine::Ref<engine::SceneObject> _selectedState;
    engine::Ref<engine::SceneObject> _availableState;
    engine::Ref<engine::SceneObject> _availableForAdState;
    engine::Ref<engine::SceneObject> _availableForZuvadarState;
    engine::Ref<engine::SceneObject> _lockedState;
    engine::Ref<engine::SceneObject> _indicator;
    std::vector<engine::Ref<engine::Image>> _handIcons;
    /// Shows the hand's name; the list reads better with it, and players never see an id.
    engine::Ref<engine::Text> _nameText;
    engine::Vec3 _leftIconScale{1, 1, 1};
    engine::Vec3 _rightIconScale{-1, 1, 1};
    engine::Ref<engine::RectTransform> _rectTransform;
    UIItemState _state = UIItemState::Locked;
};

}  // namespace metagame

SCRAPSTORM_ENUM_NAMES(metagame::HandType, {0, "Left"}, {1, "Right"});
