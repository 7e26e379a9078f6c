// The flattened interface trees of all canvases, in drawing order: what drawing and hit testing both walk.
#pragma once

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

class SceneObject;
class RectTransform;

namespace detail {

/// One active object of an interface tree with everything it inherits from above. Pointers live for one walk.
struct UiNode {
    SceneObject* object = nullptr;
    GraphicPlacement placement;
    CanvasGroup::Combined group;
    bool hitClipped = false;  ///< touches are clipped (by rectangle and shape masks above)
    Rect hitClip;
    bool shapeMask = false;  ///< this object's image masks its children
    size_t end = 0;          ///< index just past the last descendant in the same list
};

/// The nodes of one canvas (or of a nested canvas with its own sorting), in sibling order.
struct UiLayer {
    int sortingOrder = 0;
    std::vector<UiNode> nodes;
};

/// Every canvas's nodes, layers back to front. The list is rebuilt in place by the next call: walk it before
/// collecting again.
const std::vector<UiLayer>& CollectLayers();

}  // namespace detail
}  // namespace engine
