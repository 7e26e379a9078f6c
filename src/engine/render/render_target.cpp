/*
 * Holds an offscreen picture on the GPU and brings it back to memory or to a PNG. With more than
 * one sample, drawing goes to multisampled renderbuffers and Resolve averages them into the colour
 * texture; with one sample, both framebuffer names are the same and drawing lands in the texture
 * directly. The order is BindForDrawing, draw, Resolve, then ReadPixels, which reads the texture
 * and not the multisampled buffer.
 */
#include "engine/render/render_target.h"

#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <stdexcept>

namespace engine {

// Four bytes per pixel, rows from the top in images from ReadPixels: width 4, x 1, y 2 starts at
// (2 * 4 + 1) * 4 = 36. The caller keeps x and y inside the image.
std::array<uint8_t, 4> PixelImage::At(int x, int y) const {
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

// The surface borrows `pixels` without copying, and SDL wants a non-const pointer. It is freed
// before the result is checked, so a failed write does not leak it.
void PixelImage::SavePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error("Could not save '" + path + "': " + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error("Could not save '" + path + "': " + IMG_GetError());
}

RenderTarget::RenderTarget(int width, int height, int samples)
    : _width(width), _height(height), _contextSerial(Window::ContextSerial()) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Kept between 1 and the GL's limit: asking for 4 where the limit is 8 gives 4.
    _samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    _color = std::make_shared<Texture>(width, height, TextureFormat::Rgba8);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->Handle(), 0);
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    if (_samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
        glGenRenderbuffers(1, &_colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glGenFramebuffers(1, &_drawFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        _drawFramebuffer = _resolveFramebuffer;
    }
    // Goes to whichever framebuffer was bound last, the drawing one in both branches. Its sample
    // count must match the colour attachment's or the framebuffer is incomplete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is not usable on this GL");
    }
}

RenderTarget::~RenderTarget() {
    // Names from a lost context may belong to other objects in a new one, so deleting them here
    // could destroy those.
    if (_contextSerial != Window::ContextSerial())
        return;  // the context went first, and its objects with it
    if (_drawFramebuffer != _resolveFramebuffer)
        glDeleteFramebuffers(1, &_drawFramebuffer);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    if (_colorBuffer != 0)
        glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glViewport(0, 0, _width, _height);
}

void RenderTarget::Resolve() const {
    if (_drawFramebuffer == _resolveFramebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // GL ES resolves samples only between equal rectangles, so source and destination match
    // exactly. Depth is dropped afterwards, so later drawing can't rely on it.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The multisampled depth and stencil are not needed once resolved; saying so saves the software renderer a copy.
    const GLenum discard[] = {GL_DEPTH_STENCIL_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
}

PixelImage RenderTarget::ReadPixels() const {
    PixelImage image{_width, _height, std::vector<uint8_t>(static_cast<size_t>(_width) * _height * 4)};
    std::vector<uint8_t> bottomUp(image.pixels.size());
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y) {
        // GL returns the bottom row first and the image wants the top one first: with height 3,
        // row 0 is copied from row 2.
        std::copy_n(bottomUp.data() + (static_cast<size_t>(_height - 1 - y)) * row, row,
                    image.pixels.data() + static_cast<size_t>(y) * row);
    }
    return image;
}

}  // namespace engine
