// One hand of the craft lab: an entry of its list, or one of the two slot copies a pick flies into.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/hand_config.h"

namespace metagame {

/// Shows a hand's icon on a button and announces a press, unless it is dimmed: a dimmed entry makes no recipe with
/// the hand already picked and ignores presses. A slot copy takes the hand, picture, size and place of the entry it
/// copies.
class CraftLabUIItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// A press that is not dimmed: a medium haptic tap, then `Click`.
    void OnClick();
    /// Shows or hides the picture (hidden while the entry's copy sits in a slot).
    void ToggleVisual(bool state);
    void ToggleBlackout(bool state);
    /// Takes the other item's hand and icon, and its size and place on the screen.
    void CopyItem(const CraftLabUIItem& item);

    std::string HandId() const { return _handConfig ? _handConfig->Id() : std::string(); }
    const engine::Ref<foundation::HandConfig>& HandConfig() const { return _handConfig; }
    engine::Image* Icon() const { return _icon.TryGet(); }
    engine::RectTransform& RectTransform() const { return *_rectTransform; }
    bool IsBlackedOut() const { return _isBlackedOut; }
    bool IsVisualShown() const;

    engine::Subject<CraftLabUIItem*> Click;

protected:
    void OnCreate() override;

private:
    void ShowHandIcon();

    engine::Ref<foundation::HandConfig> _handConfig;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _visual;
    engine::Ref<engine::Image> _icon;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _blackoutColor{0.49f, 0.49f, 0.49f, 1};
    engine::Ref<engine::RectTransform> _rectTransform;
    bool _isBlackedOut = false;
};

}  // namespace metagame
