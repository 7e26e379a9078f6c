/*
 * Quads are stored in the order they are added, each tagged with the index of the innermost clip
 * rectangle at that moment, or -1.
 */
#include "engine/render/ui_draw_list.h"

namespace engine {

UiRect UiRect::Intersect(const UiRect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float top = std::min(y + height, other.y + other.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

void UiDrawList::Add(UiQuad quad) {
    quad.clip = _clipStack.empty() ? -1 : _clipStack.back();
    _quads.push_back(std::move(quad));
}

void UiDrawList::PushClip(const UiRect& rect) {
    const UiRect clipped = _clipStack.empty() ? rect : _clips[static_cast<size_t>(_clipStack.back())].Intersect(rect);
    // Popped rectangles stay in _clips, since quads already added refer to them by index; only
    // Clear drops them, together with those quads.
    _clips.push_back(clipped);
    _clipStack.push_back(static_cast<int>(_clips.size() - 1));
}

void UiDrawList::PopClip() {
    if (!_clipStack.empty())
        _clipStack.pop_back();
}

void UiDrawList::Clear() {
    _quads.clear();
    _clips.clear();
    _clipStack.clear();
}

}  // namespace engine
