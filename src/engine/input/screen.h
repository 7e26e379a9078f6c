// The window, the letterboxed 9:16 view inside it and the safe area, and conversions between their points.
#pragma once

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool Overlaps(const Rect& other) const;
    /// The common part of two rectangles (zero size when they do not meet).
    Rect Intersection(const Rect& other) const;
    static Rect FromMinMax(const Vec2& min, const Vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool operator==(const Rect&) const = default;
};

/// The window and the view: the game always shows a 9:16 view, centred and letterboxed in the window.
/// Screen points are pixels of the view with (0, 0) at its lower-left corner and y up; viewport points are
/// fractions of the view; window points are pixels of the window with y down, as the window system gives them.
class Screen {
public:
    static constexpr float kAspect = 9.0f / 16.0f;  ///< view width over view height
    static constexpr int kDefaultWindowWidth = 540;
    static constexpr int kDefaultWindowHeight = 960;

    /// Sets the window's size in pixels; the view becomes the largest 9:16 rectangle centred in it.
    static void SetWindowSize(int width, int height);
    static Vec2 WindowSize() { return _window; }
    /// The view inside the window, in window pixels measured from the window's lower-left corner.
    static const Rect& ViewInWindow() { return _view; }
    /// Width and height of the view in pixels.
    static float Width() { return _view.width; }
    static float Height() { return _view.height; }
    static Vec2 Size() { return _view.Size(); }

    /// The part of the view free of notches and rounded corners, in screen points (default: the whole view).
    static const Rect& SafeArea() { return _safeArea; }
    static void SetSafeArea(const Rect& area) { _safeArea = area; }

    static Vec2 WindowToScreen(const Vec2& windowPoint);
    static Vec2 ScreenToViewport(const Vec2& screenPoint);
    static Vec2 ViewportToScreen(const Vec2& viewportPoint);
    /// Whether a screen point lies inside the view (not on the letterbox bars).
    static bool InView(const Vec2& screenPoint);

    /// Back to the default window (a fresh game in the same process).
    static void Reset();

private:
    static inline Vec2 _window{kDefaultWindowWidth, kDefaultWindowHeight};
    static inline Rect _view{0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
    static inline Rect _safeArea{0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
};

}  // namespace engine
