#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Blank pixels kept between neighbours so that bilinear sampling never bleeds one glyph into the next.
constexpr int kGutterPixels = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(AtlasFormat format, int width, int height, int maxSide)
    : _format(format), _width(width), _height(height), _maxSide(maxSide) {
    _pixels.assign(size_t(_width) * _height * BytesPerPixel(), 0);
}

std::optional<AtlasRect> GlyphAtlas::Add(int width, int height, const uint8_t* pixels) {
    std::optional<AtlasRect> rect = Place(width, height);
    while (!rect && Grow())
        rect = Place(width, height);
    if (!rect)
        return std::nullopt;
    const int bpp = BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        std::memcpy(&_pixels[(size_t(rect->y + row) * _width + rect->x) * bpp], pixels + size_t(row) * width * bpp,
                    size_t(width) * bpp);
    }
    if (width > 0 && height > 0)
        _dirty.push_back(*rect);
    return rect;
}

std::optional<AtlasRect> GlyphAtlas::Place(int width, int height) {
    const int paddedWidth = width + kGutterPixels, paddedHeight = height + kGutterPixels;
    if (paddedWidth > _width)
        return std::nullopt;
    // The lowest shelf that is tall enough but not wastefully so, else a new shelf below the last one.
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        const bool fits = shelf.height >= paddedHeight && shelf.usedWidth + paddedWidth <= _width;
        if (fits && shelf.height <= paddedHeight * 3 / 2 + 2 && (!best || shelf.height < best->height))
            best = &shelf;
    }
    if (!best) {
        const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + paddedHeight > _height)
            return std::nullopt;
        _shelves.push_back({top, paddedHeight, 0});
        best = &_shelves.back();
    }
    AtlasRect rect{best->usedWidth, best->y, width, height};
    best->usedWidth += paddedWidth;
    return rect;
}

bool GlyphAtlas::Grow() {
    // Taller first, then wider, so the image stays near square; rows are copied to the same coordinates.
    const int newWidth = _height >= _width * 2 ? _width * 2 : _width;
    const int newHeight = newWidth == _width ? _height * 2 : _height;
    if (newWidth > _maxSide || newHeight > _maxSide)
        return false;
    const int bpp = BytesPerPixel();
    std::vector<uint8_t> grown(size_t(newWidth) * newHeight * bpp, 0);
    for (int row = 0; row < _height; ++row) {
        std::memcpy(&grown[size_t(row) * newWidth * bpp], &_pixels[size_t(row) * _width * bpp], size_t(_width) * bpp);
    }
    _pixels = std::move(grown);
    _width = newWidth;
    _height = newHeight;
    ++_sizeRevision;
    _dirty.assign(1, AtlasRect{0, 0, _width, _height});
    return true;
}

}  // namespace engine
