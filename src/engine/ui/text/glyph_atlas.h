// CPU-side glyph atlases: shelf-packed images that only grow, with dirty rectangles for partial uploads.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// A rectangle of atlas pixels; x to the right and y down, as image rows are stored.
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AtlasRect&) const = default;
};

/// What an atlas pixel holds.
enum class AtlasFormat {
    /// One byte: signed distance to the glyph edge, 128 on the edge, higher inside (see FontLibrary for the range).
    Distance,
    /// Four bytes: straight (not premultiplied) RGBA, for colour pictograms.
    Rgba,
};

/// An image that glyphs are packed into on shelves. Growing keeps every placed rectangle where it was, so atlas pixel
/// rectangles stay valid for the atlas's life; only the normalised size changes.
class GlyphAtlas {
public:
    GlyphAtlas(AtlasFormat format, int width, int height, int maxSide);

    /// Places a `width` x `height` block of pixels (rows top-down, tightly packed, BytesPerPixel() each) and marks it
    /// dirty. Grows the atlas when it is full; returns nothing once it cannot grow any further.
    std::optional<AtlasRect> Add(int width, int height, const uint8_t* pixels);

    AtlasFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == AtlasFormat::Rgba ? 4 : 1; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Counts growths, so that a renderer knows when its texture must be made anew at the new size.
    int SizeRevision() const { return _sizeRevision; }
    /// Rectangles changed since the last ClearDirty(); after a growth, one rectangle covering the whole atlas.
    const std::vector<AtlasRect>& DirtyRects() const { return _dirty; }
    void ClearDirty() { _dirty.clear(); }

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };

    std::optional<AtlasRect> Place(int width, int height);
    bool Grow();

    AtlasFormat _format;
    int _width, _height, _maxSide;
    int _sizeRevision = 0;
    std::vector<uint8_t> _pixels;
    std::vector<Shelf> _shelves;
    std::vector<AtlasRect> _dirty;
};

}  // namespace engine
