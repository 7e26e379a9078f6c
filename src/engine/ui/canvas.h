// The interface canvas: a 1080 x 1920 surface over the whole view, drawn in front of the world.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/screen.h"
#include "engine/scene/component.h"

namespace engine {

struct UiDrawList;

/// The root of an interface tree, or (with `overrideSorting`) a nested one drawn in its own order. Root canvases
/// always cover the view: 1080 x 1920 canvas units, scaled to the view and letterboxed with it, y up.
/// Canvases draw in ascending `sortingOrder` (ties: the one enabled first), each tree in sibling order.
class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    void Describe(Fields& fields) override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// Whether no enabled canvas stands above this one.
    bool IsRootCanvas() const;
    /// The order in which canvases were enabled: ties of sorting order fall back on it.
    uint64_t EnableSerial() const { return _enableSerial; }

    /// Screen points per canvas unit.
    static float ScaleFactor();
    static Vec2 ScreenToCanvas(const Vec2& screenPoint) { return screenPoint / ScaleFactor(); }
    static Vec2 CanvasToScreen(const Vec2& canvasPoint) { return canvasPoint * ScaleFactor(); }
    /// The screen's safe area in canvas units.
    static Rect SafeArea();
    /// A world point in canvas units, through a camera's projection from world to viewport fractions (z: depth,
    /// negative behind the camera). Empty when the point is behind the camera.
    static std::optional<Vec2> WorldToCanvas(const Vec3& world, const std::function<Vec3(const Vec3&)>& toViewport);

    /// Every enabled canvas, in the order enabled.
    static std::vector<Canvas*> All();
    /// Forgets every canvas (a fresh game in the same process).
    static void ResetRegistry();
    /// Fills the draw list with every canvas's quads, back to front.
    static void BuildDrawList(UiDrawList& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    uint64_t _enableSerial = 0;
};

}  // namespace engine
