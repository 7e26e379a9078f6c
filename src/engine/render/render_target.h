// Offscreen render targets: a colour texture (optionally drawn with multisampling) plus depth, read back as pixels.
#pragma once

#include "engine/render/texture.h"

#include <array>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// RGBA pixels in rows from the top, as written to image files.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    /// The pixel at (x, y), y from the top, as RGBA bytes.
    std::array<uint8_t, 4> At(int x, int y) const;
    /// Writes a PNG file; throws with the path on failure.
    void SavePng(const std::string& path) const;
};

/// A framebuffer with depth and stencil (interface masks) to draw into; its colour can be sampled as a texture (3D
/// models inside interface panels) or read.
class RenderTarget {
public:
    /// `samples` is clamped to what the GL offers; 1 draws without multisampling.
    RenderTarget(int width, int height, int samples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    /// The resolved colour, for sampling. Valid after Resolve (the renderer resolves at the end of each draw).
    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }

    /// Binds the framebuffer to draw into and sets the viewport.
    void BindForDrawing() const;
    /// Copies the multisampled colour into the texture.
    void Resolve() const;
    /// Reads the resolved colour back.
    PixelImage ReadPixels() const;
    /// The framebuffer holding the resolved colour (for presenting to a window).
    uint32_t ResolvedFramebuffer() const { return _resolveFramebuffer; }

private:
    int _width;
    int _height;
    int _samples = 1;
    std::shared_ptr<Texture> _color;
    uint32_t _drawFramebuffer = 0;
    uint32_t _resolveFramebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthBuffer = 0;
    uint64_t _contextSerial = 0;
};

}  // namespace engine
