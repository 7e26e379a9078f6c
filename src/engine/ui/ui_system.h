// Puts the interface into the frame loop: pointer events after input, layout late, the draw list when drawing.
#pragma once

#include "engine/ui/draw_list.h"

namespace engine {

/// The interface's frame steps and the draw list they leave for the renderer.
class Ui {
public:
    /// Registers the interface steps (install Input first, so that fingers are read before they are dispatched).
    static void Install();
    /// The quads built by the last drawing step, back to front.
    static const UiDrawList& DrawList();
    /// Forgets every interface state (a fresh game in the same process).
    static void Reset();
};

}  // namespace engine
