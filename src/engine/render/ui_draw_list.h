// The interface draw list: textured, tinted quads in canvas space (1080 x 1920, y up), drawn in order on top of the
// world or into a render target. Text layout emits glyph quads into it; the canvas emits images and panels.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <memory>
#include <vector>

namespace engine {

/// Size of the interface canvas in canvas units; it covers the whole 9:16 view.
inline constexpr Vec2 kUiCanvasSize{1080, 1920};

/// A rectangle in canvas units: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const UiRect&) const = default;
    /// The overlap of two rectangles (zero-sized when they do not meet).
    UiRect Intersect(const UiRect& other) const;
};

/// Which part of a quad is shown, for bars and timers.
enum class UiFill : uint8_t {
    None,
    Horizontal,  ///< From the left (from the right when reversed).
    Vertical,    ///< From the bottom (from the top when reversed).
    Radial,      ///< Clockwise from twelve o'clock (anticlockwise when reversed).
};

/// How the texture is read.
enum class UiMask : uint8_t {
    Color,            ///< RGBA image tinted by the colour.
    Coverage,         ///< Single channel (R) coverage tinted by the colour: plain glyphs.
    CoverageOutline,  ///< R fill coverage, G outline coverage: outline in `outlineColor` around the fill.
    /// R is a distance: a sample s lies (s - 0.5) * distanceRange canvas units inside the edge. Fill where that is
    /// above 0, outline where it is above -outlineWidth. For outlines that must not cover neighbouring letters, add
    /// every glyph once with a clear colour and the outline, then again with the colour and no outline.
    Distance,
};

/// One quad. A negative width or height mirrors the image about the rectangle.
struct UiQuad {
    UiRect rect;
    /// Texture coordinates from (0, 0) at the texture's first row. Images uploaded top row first (glyph atlases) use a
    /// negative height: {x / W, (y + h) / H, w / W, -h / H} for atlas pixels (x, y, w, h) of a W x H atlas.
    UiRect uv{0, 0, 1, 1};
    Color color = Color::White();
    std::shared_ptr<const Texture> texture;  ///< None draws the plain colour.
    float cornerRadius = 0;                  ///< Canvas units; edges are smoothed in the shader.
    UiFill fill = UiFill::None;
    float fillAmount = 1;
    bool fillReversed = false;
    UiMask mask = UiMask::Color;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;   ///< Canvas units: inside the edge of a (rounded) rectangle, or around Distance glyphs.
    float distanceRange = 8;  ///< Canvas units spanned by Distance samples from 0 to 1, at this quad's scale.
    int clip = -1;            ///< Index into UiDrawList::clips, or -1 for none (set by Add from the clip stack).
};

/// An ordered list of quads with a stack of clip rectangles.
class UiDrawList {
public:
    /// Adds a quad clipped by the current clip rectangle.
    void Add(UiQuad quad);
    /// Clips following quads to `rect` intersected with the current clip.
    void PushClip(const UiRect& rect);
    void PopClip();
    void Clear();

    const std::vector<UiQuad>& Quads() const { return _quads; }
    const std::vector<UiRect>& Clips() const { return _clips; }
    bool Empty() const { return _quads.empty(); }

private:
    std::vector<UiQuad> _quads;
    std::vector<UiRect> _clips;
    std::vector<int> _clipStack;
};

}  // namespace engine
