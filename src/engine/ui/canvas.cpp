/*
 * Keeps a registry of enabled canvases and turns their object trees into quads for the renderer.
 * CollectLayers walks down from each active root canvas and flattens it into layers of nodes,
 * parents before children, each node carrying the matrix, group settings and clips inherited from
 * above. BuildDrawList then runs through the sorted layers and brackets the content of shape masks
 * with push and pop quads. The registry and the layer storage are shared static state, so a second
 * collection overwrites the result of the first.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_nodes.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Canvases stand in the order they were enabled, which decides ties between equal sorting orders.
// Serials start at 1, leaving 0 for a canvas that was not enabled yet.
struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
    uint64_t nextSerial = 1;
};

CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

/// What a node passes to its children.
struct Inherited {
    Mat4 toCanvas{1};
    // An object without a RectTransform keeps the rectangle of the nearest one above it, or this
    // full canvas.
    Rect localRect{0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};
    CanvasGroup::Combined group;
    // The two clips differ: rectangle masks narrow both, while shape masks narrow only the touch
    // clip, because drawing is cut by the stencil. A rectangle has meaning only while its flag is
    // set.
    bool clipped = false;
    Rect clip;
    bool hitClipped = false;
    Rect hitClip;
    int maskDepth = 0;
};

Rect Clipped(bool clipped, const Rect& clip, const Rect& by) {
    return clipped ? clip.Intersection(by) : by;
}

/// Flattens the canvases into layers. It keeps its storage from walk to walk, so that an unchanged interface is
/// walked every frame without touching the heap.
class LayerBuilder {
public:
    std::vector<detail::UiLayer> layers;

    void Begin() { _used = 0; }
    void StartLayer(SceneObject& object, const Canvas& canvas, Inherited inherited) {
        inherited.maskDepth = 0;  // a separately sorted canvas cannot share the stencil of the one it sits in
        // Layers are addressed by index because a nested canvas can grow the vector during the
        // walk, which would invalidate a reference.
        size_t index = _used++;
        if (index == layers.size())
            layers.emplace_back();
        layers[index].sortingOrder = canvas.SortingOrder();
        layers[index].nodes.clear();
        // Passing true keeps a canvas with its own sorting from starting a layer for itself again
        // without end.
        Visit(object, inherited, index, true);
    }
    /// Drops the layers of canvases gone since the last walk and sorts the rest, stably: equal orders keep the
    /// order of enabling (roots) and of the tree (nested canvases). An insertion sort swaps layers (and so their
    /// storage) in place, where a merging sort would take a buffer.
    void Finish() {
        layers.resize(_used);
        for (size_t i = 1; i < layers.size(); ++i) {
            // The strict comparison keeps ties in place: orders 5, 0, 5 become 0, 5, 5 with the
            // first 5 still ahead of the other.
            for (size_t j = i; j > 0 && layers[j].sortingOrder < layers[j - 1].sortingOrder; --j)
                std::swap(layers[j], layers[j - 1]);
        }
    }

private:
    void Visit(SceneObject& object, const Inherited& inherited, size_t layer, bool layerStart) {
        if (!object.IsActiveInHierarchy())
            return;
        const Canvas* canvas = object.GetComponent<Canvas>();
        if (!layerStart && canvas && canvas->IsEnabled() && canvas->OverrideSorting()) {
            StartLayer(object, *canvas, inherited);
            return;
        }
        detail::UiNode node;
        node.object = &object;
        Inherited own = inherited;
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            bool root = canvas && canvas->IsEnabled() && canvas->IsRootCanvas();
            own.toCanvas = root ? rect->LocalMatrix() : inherited.toCanvas * rect->LocalMatrix();
            own.localRect = rect->LocalRect();
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled())
            own.group = group->Apply(inherited.group);
        // Copied before the masks below change `own`, so a mask cuts the object's children but not
        // the object itself. The object's own group, by contrast, is already included.
        node.placement = {own.localRect, own.toCanvas, own.group.alpha, own.clipped, own.clip, own.maskDepth};
        node.group = own.group;
        node.hitClipped = own.hitClipped;
        node.hitClip = own.hitClip;
        Rect bounds = node.placement.ToCanvas(own.localRect);
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled()) {
            float pad = mask->Padding();
            // The padding widens the clip on all four sides: a 200 x 50 box at (100, 100) with
            // padding 10 becomes 220 x 70 at (90, 90).
            Rect padded{bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
            own.clip = Clipped(own.clipped, own.clip, padded);
            own.hitClip = Clipped(own.hitClipped, own.hitClip, padded);
            own.clipped = own.hitClipped = true;
        }
        const Mask* shape = object.GetComponent<Mask>();
        if (shape && shape->IsEnabled() && object.GetComponent<Graphic>()) {
            node.shapeMask = true;
            ++own.maskDepth;
            // Touches are limited to the bounding rectangle of the mask, not to its exact shape.
            own.hitClip = Clipped(own.hitClipped, own.hitClip, bounds);
            own.hitClipped = true;
        }
        size_t index = layers[layer].nodes.size();
        layers[layer].nodes.push_back(node);
        for (SceneObject* child : object.Children())
            Visit(*child, own, layer, false);
        // Indexed anew, since the recursion may have moved both vectors. A leaf at index 4 gets
        // end 5; a node at 2 with three descendants in this layer gets 6. Objects moved to layers
        // of their own are not counted.
        layers[layer].nodes[index].end = layers[layer].nodes.size();
    }

    size_t _used = 0;
};

void AppendGraphics(const detail::UiNode& node, UiDrawList& out, UiQuadKind kind) {
    for (const auto& component : node.object->Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || graphic->IsDestroying() || !graphic->IsEnabled())
            continue;
        // Only plain drawing skips invisible graphics. A fully transparent mask image must still
        // emit its push and pop, or its children would lose their shape.
        if (kind == UiQuadKind::Draw && graphic->DrawColor(node.group.alpha).a <= 0)
            continue;
        size_t first = out.quads.size();
        graphic->Populate(node.placement, out);
        for (size_t i = first; i < out.quads.size(); ++i)
            out.quads[i].kind = kind;
    }
}

void DrawLayer(const detail::UiLayer& layer, UiDrawList& out) {
    static std::vector<size_t> openMasks;  // kept from frame to frame; empty again when a layer is done
    openMasks.clear();
    auto closeMasksBefore = [&](size_t index) {
        // A mask at index 2 with end 6 closes just before node 6. The stack closes inner masks
        // before outer ones, undoing the pushes in reverse.
        while (!openMasks.empty() && layer.nodes[openMasks.back()].end <= index) {
            AppendGraphics(layer.nodes[openMasks.back()], out, UiQuadKind::MaskPop);
            openMasks.pop_back();
        }
    };
    for (size_t i = 0; i < layer.nodes.size(); ++i) {
        closeMasksBefore(i);
        const detail::UiNode& node = layer.nodes[i];
        if (!node.shapeMask) {
            AppendGraphics(node, out, UiQuadKind::Draw);
            continue;
        }
        const Mask* mask = node.object->GetComponent<Mask>();
        // The visible image is drawn before the push, so it is not subject to its own mask.
        if (mask->ShowMaskGraphic())
            AppendGraphics(node, out, UiQuadKind::Draw);
        AppendGraphics(node, out, UiQuadKind::MaskPush);
        openMasks.push_back(i);
    }
    // Closes the masks whose subtrees run to the end of the list.
    closeMasksBefore(layer.nodes.size());
}

}  // namespace

namespace detail {

const std::vector<UiLayer>& CollectLayers() {
    static LayerBuilder builder;
    auto& canvases = Registry().canvases;
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    builder.Begin();
    for (const Ref<Canvas>& canvas : canvases) {
        // Nested canvases are not started here: the walk from their root reaches them and gives
        // them a layer if they override sorting.
        if (canvas->IsRootCanvas() && canvas->Owner().IsActiveInHierarchy())
            builder.StartLayer(canvas->Owner(), *canvas, Inherited{});
    }
    builder.Finish();
    return builder.layers;
}

}  // namespace detail

void Canvas::Describe(Fields& fields) {
    fields.Optional("sortingOrder", _sortingOrder);
    fields.Optional("overrideSorting", _overrideSorting);
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* object = Owner().Parent(); object; object = object->Parent()) {
        if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsEnabled())
            return false;
    }
    return true;
}

float Canvas::ScaleFactor() {
    // Only the width counts: a view 540 points wide gives 0.5 points per canvas unit.
    return Screen::Width() / kReferenceSize.x;
}

Rect Canvas::SafeArea() {
    Rect area = Screen::SafeArea();
    float scale = ScaleFactor();
    return {area.x / scale, area.y / scale, area.width / scale, area.height / scale};
}

std::optional<Vec2> Canvas::WorldToCanvas(const Vec3& world, const std::function<Vec3(const Vec3&)>& toViewport) {
    Vec3 viewport = toViewport(world);
    if (viewport.z < 0)
        return std::nullopt;
    // Depth is dropped and fractions are scaled, so the viewport centre (0.5, 0.5) becomes (540,
    // 960). A depth of exactly 0 still yields a point.
    return Vec2(viewport) * kReferenceSize;
}

std::vector<Canvas*> Canvas::All() {
    auto& canvases = Registry().canvases;
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& canvas : canvases)
        live.push_back(canvas.Get());
    return live;
}

void Canvas::ResetRegistry() {
    // Serials restart at 1 too. A canvas that is still enabled returns to the registry only when
    // its OnEnable runs again.
    Registry() = CanvasRegistry{};
}

void Canvas::BuildDrawList(UiDrawList& out) {
    out.Clear();
    for (const detail::UiLayer& layer : detail::CollectLayers())
        DrawLayer(layer, out);
}

void Canvas::OnEnable() {
    // Enabling again takes a new serial and the last place, so the canvas then draws in front of
    // others with an equal order.
    _enableSerial = Registry().nextSerial++;
    Registry().canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry().canvases, [this](const Ref<Canvas>& canvas) { return canvas == this || !canvas; });
}

}  // namespace engine
