/*
 * Provides rectangle tests and fits a centred view of fixed aspect into the window, which the
 * point conversions then use.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace engine {

bool Rect::Overlaps(const Rect& other) const {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return other.x < x + width && other.x + other.width > x && other.y < y + height && other.y + other.height > y;
}

Rect Rect::Intersection(const Rect& other) const {
    Vec2 min = glm::max(Min(), other.Min());
    // Keeping max at or above min gives separate rectangles an empty intersection instead of a
    // negative size.
    Vec2 max = glm::max(min, glm::min(Max(), other.Max()));
    return FromMinMax(min, max);
}

void Screen::SetWindowSize(int width, int height) {
    // Checked against the old view before it is replaced, so a custom safe area survives a resize.
    bool safeAreaWasWholeView = _safeArea == Rect{0, 0, _view.width, _view.height};
    // At least 1, so the view size is never zero when ScreenToViewport divides by it.
    _window = Vec2(std::max(width, 1), std::max(height, 1));
    float viewWidth = std::min(_window.x, _window.y * kAspect);
    float viewHeight = viewWidth / kAspect;
    _view = {std::floor((_window.x - viewWidth) * 0.5f), std::floor((_window.y - viewHeight) * 0.5f), viewWidth,
             viewHeight};
    if (safeAreaWasWholeView)
        _safeArea = {0, 0, viewWidth, viewHeight};
}

Vec2 Screen::WindowToScreen(const Vec2& windowPoint) {
    // Flips y to point up: in a window 600 high with the view at y 50, window y 100 becomes 450.
    return {windowPoint.x - _view.x, (_window.y - windowPoint.y) - _view.y};
}

Vec2 Screen::ScreenToViewport(const Vec2& screenPoint) {
    return screenPoint / _view.Size();
}

Vec2 Screen::ViewportToScreen(const Vec2& viewportPoint) {
    return viewportPoint * _view.Size();
}

bool Screen::InView(const Vec2& screenPoint) {
    return Rect{0, 0, _view.width, _view.height}.Contains(screenPoint);
}

void Screen::Reset() {
    _window = Vec2(kDefaultWindowWidth, kDefaultWindowHeight);
    _view = {0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
    _safeArea = _view;
}

}  // namespace engine
