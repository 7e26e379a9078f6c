// Turns an anti-aliased coverage bitmap into a signed distance field, so one rasterisation serves every text size,
// the fill and the outline.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Signed distance field of a `width` x `height` coverage bitmap (0 outside, 255 inside), padded by `spread` pixels on
/// every side. Output bytes map distances from -spread (0, outside) to +spread (255, inside) linearly; the edge lies
/// at 127.5. The result is (width + 2 spread) x (height + 2 spread).
std::vector<uint8_t> BuildDistanceField(const uint8_t* coverage, int width, int height, int pitch, int spread);

}  // namespace engine
