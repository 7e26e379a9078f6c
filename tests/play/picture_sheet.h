// Pictures composed into sheets for the documentation: a part of a frame, halved, and tiles laid out in rows.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/render_target.h"

namespace play::testing {

/// The part of a picture from (left, top), halved.
inline engine::PixelImage Tile(const engine::PixelImage& image, int left, int top, int width, int height) {
    engine::PixelImage tile;
    tile.width = width / 2;
    tile.height = height / 2;
    tile.pixels.resize(static_cast<size_t>(tile.width * tile.height * 4));
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += image.At(left + 2 * x + dx, top + 2 * y + dy)[static_cast<size_t>(c)];
                tile.pixels[static_cast<size_t>((y * tile.width + x) * 4 + c)] = static_cast<uint8_t>(sum / 4);
            }
        }
    }
    return tile;
}

/// Tiles of one size in rows of `columns`, on a dark ground with a small gap between them.
inline engine::PixelImage Sheet(const std::vector<engine::PixelImage>& tiles, int columns) {
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    const int gap = 4;
    engine::PixelImage sheet;
    sheet.width = columns * (tiles[0].width + gap) + gap;
    sheet.height = rows * (tiles[0].height + gap) + gap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width * sheet.height * 4), 40);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int left = gap + static_cast<int>(i) % columns * (tiles[i].width + gap);
        const int top = gap + static_cast<int>(i) / columns * (tiles[i].height + gap);
        for (int y = 0; y < tiles[i].height; ++y) {
            std::copy_n(&tiles[i].pixels[static_cast<size_t>(y * tiles[i].width * 4)], tiles[i].width * 4,
                        &sheet.pixels[static_cast<size_t>(((top + y) * sheet.width + left) * 4)]);
        }
    }
    for (size_t i = 3; i < sheet.pixels.size(); i += 4)
        sheet.pixels[i] = 255;
    return sheet;
}

}  // namespace play::testing
