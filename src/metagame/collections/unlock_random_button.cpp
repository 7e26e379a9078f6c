/*
 * Gives a group of graphics one shared colour, skipping references that are empty.
 */
#include "metagame/collections/unlock_random_button.h"

namespace metagame {

void UnlockRandomButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    // With no graphics listed the button still takes presses, but neither colour call changes its
    // look.
    fields.Optional("allGraphics", _allGraphics);
    fields.Optional("normalColor", _normalColor);
    fields.Optional("disabledColor", _disabledColor);
}

void UnlockRandomButton::SetGraphicsColor(const engine::Color& color) {
    for (const engine::Ref<engine::Graphic>& graphic : _allGraphics) {
        if (engine::Graphic* target = graphic.TryGet())
            target->SetColor(color);
    }
}

}  // namespace metagame
