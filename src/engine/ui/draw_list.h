// The interface's output for the renderer: a flat list of quads in canvas units, back to front.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/screen.h"

namespace engine {

/// What a quad does: draw, or add or remove its shape from the stencil mask that clips the quads after it.
enum class UiQuadKind : uint8_t {
    Draw,
    MaskPush,  ///< writes its shape into the mask: later quads draw where the mask depth equals `maskDepth` + 1
    MaskPop,   ///< removes the same shape again
};

/// How a quad is cut by its fill amount on the GPU (straight cuts are already applied to rect and uv).
enum class UiRadialFill : uint8_t { None, Radial };

/// One quad of the interface, in canvas units (1080 x 1920, y up; multiply by Canvas::ScaleFactor() for pixels).
struct UiQuad {
    UiQuadKind kind = UiQuadKind::Draw;
    Rect rect;                     ///< canvas units
    float rotationRadians = 0;     ///< turned about the rect's centre, counter-clockwise
    Rect uv{0, 0, 1, 1};           ///< texture coordinates: lower-left corner and size, v up
    Color color;                   ///< tint, alpha already multiplied by the canvas groups above
    uint32_t texture = 0;          ///< 0: plain white
    bool coverageTexture = false;  ///< the texture holds coverage only (a glyph atlas): colour comes from `color`
    /// With a coverage texture: > 0 means it holds distances, a sample s lying (s - 0.5) * distanceRange canvas units
    /// inside the glyph edge (so glyphs stay crisp at any size); 0 means plain coverage.
    float distanceRange = 0;
    Color outlineColor = Color::Black();  ///< around distance glyphs, or just inside the edge of other quads
    float outlineWidth = 0;               ///< canvas units; 0 for none
    float cornerRadius = 0;               ///< canvas units; 0 for sharp corners
    UiRadialFill fill = UiRadialFill::None;
    float fillAmount = 1;         ///< share of the full turn shown, for radial fills
    float fillStartDegrees = 90;  ///< where the radial fill starts, counter-clockwise from +x
    bool fillClockwise = true;
    bool clipped = false;  ///< draw only inside `clip`
    Rect clip;             ///< canvas units
    int maskDepth = 0;     ///< the stencil depth the quad is drawn at (number of shape masks around it)
};

/// The quads of one frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
