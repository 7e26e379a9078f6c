/*
 * Converts coverage bytes into distance bytes with two exact distance transforms, one measuring
 * how far each pixel is from the shape and one how far it is from the background.
 * BuildDistanceField seeds both grids, Transform2D runs Transform1D over the columns and then the
 * rows, and the difference of the two square roots gives the signed distance. The grids hold
 * squared distances until that last step.
 */
#include "engine/ui/text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kFar = 1e20f;

// Exact squared Euclidean distance transform along one row or column (lower envelope of parabolas), in place.
void Transform1D(std::vector<float>& f, int n, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    // v lists the positions of the parabolas on the envelope and z[k] is where parabola k starts
    // to be the lowest. n must be at least 1, and z needs n + 1 entries because a closing bound is
    // written after the last parabola.
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    int k = 0;
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[k];
            s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * float(q - p));
            // If the new parabola crosses the last one at or before that one's start, the last is
            // hidden everywhere and is dropped. The first entry has nothing before it to fall back
            // on, so the loop stops there.
            if (s > z[k] || k == 0)
                break;
            --k;
        }
        if (s <= z[k])
            s = z[k];
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q))
            ++k;
        const float dq = float(q - v[k]);
        // Written to d, not f, because later positions still read the original f. For example
        // {kFar, 0, kFar} becomes {1, 0, 1}.
        d[q] = dq * dq + f[v[k]];
    }
    std::copy(d.begin(), d.begin() + n, f.begin());
}

void Transform2D(std::vector<float>& grid, int width, int height) {
    const int longest = std::max(width, height);
    std::vector<float> line(longest), out(longest), z(longest + 1);
    std::vector<int> v(longest);
    for (int x = 0; x < width; ++x) {
        // Columns are copied out because their values lie a full row apart. The row pass then adds
        // the horizontal part to these squared results, which makes the distance exact in two
        // dimensions.
        for (int y = 0; y < height; ++y)
            line[y] = grid[size_t(y) * width + x];
        Transform1D(line, height, out, v, z);
        for (int y = 0; y < height; ++y)
            grid[size_t(y) * width + x] = line[y];
    }
    for (int y = 0; y < height; ++y) {
        std::copy_n(&grid[size_t(y) * width], width, line.begin());
        Transform1D(line, width, out, v, z);
        std::copy_n(line.begin(), width, &grid[size_t(y) * width]);
    }
}

}  // namespace

std::vector<uint8_t> BuildDistanceField(const uint8_t* coverage, int width, int height, int pitch, int spread) {
    const int outWidth = width + 2 * spread, outHeight = height + 2 * spread;
    const size_t count = size_t(outWidth) * outHeight;
    // Partly covered pixels seed both transforms with their sub-pixel distance to the half-coverage edge.
    std::vector<float> outside(count, kFar), inside(count, 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // pitch is the number of bytes between source rows and may differ from width.
            const float a = coverage[size_t(y) * pitch + x] / 255.0f;
            const size_t i = size_t(y + spread) * outWidth + x + spread;
            if (a >= 1.0f) {
                outside[i] = 0;
                inside[i] = kFar;
            } else if (a > 0.0f) {
                const float toEdgeOut = std::max(0.0f, 0.5f - a), toEdgeIn = std::max(0.0f, a - 0.5f);
                outside[i] = toEdgeOut * toEdgeOut;
                inside[i] = toEdgeIn * toEdgeIn;
            }
        }
    }
    Transform2D(outside, outWidth, outHeight);
    Transform2D(inside, outWidth, outHeight);
    std::vector<uint8_t> field(count);
    // spread must be positive, as it divides here. With a spread of 10, one pixel inside the edge
    // gives 127.5 + 12.75, stored as 140; distances beyond the spread clamp to 0 or 255.
    const float scale = 127.5f / float(spread);
    for (size_t i = 0; i < count; ++i) {
        const float distance = std::sqrt(inside[i]) - std::sqrt(outside[i]);
        field[i] = uint8_t(std::clamp(std::lround(127.5f + distance * scale), 0L, 255L));
    }
    return field;
}

}  // namespace engine
