// The skin shop's coin button for a random skin: it stays pressable, and only its colours say whether the coins are
// there, so that a press without them can tell the player why.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace metagame {

/// A button whose graphics are recoloured together: normal, or the disabled look while the price is out of reach.
class UnlockRandomButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Event<>& OnClick() { return _button->OnClick(); }
    void SetGraphicsColor(const engine::Color& color);
    void SetNormalColor() { SetGraphicsColor(_normalColor); }
    void SetDisabledColor() { SetGraphicsColor(_disabledColor); }

private:
    engine::Ref<engine::Button> _button;
    std::vector<engine::Ref<engine::Graphic>> _allGraphics;
    engine::Color _normalColor = engine::Color::White();
    engine::Color _disabledColor{0.6f, 0.6f, 0.6f, 1};
};

}  // namespace metagame
