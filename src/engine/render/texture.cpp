/*
 * Creates, fills and deletes GL textures, and decodes image files or bytes into RGBA pixels for
 * them. Both loading paths go through FromSurface, which flips the rows, and then FromImage.
 * Decode makes no GL calls, while building a Texture needs a current context. Creating, updating
 * or resizing leaves the texture bound on the active unit.
 */
#include "engine/render/texture.h"

#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct GlFormat {
    GLint internal;
    GLenum format;
};

// Must agree with Channels: CheckSize counts bytes by that one, GL reads them by this one.
GlFormat ToGl(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return {GL_R8, GL_RED};
        case TextureFormat::Rg8:
            return {GL_RG8, GL_RG};
        case TextureFormat::Rgba8:
            break;
    }
    return {GL_RGBA8, GL_RGBA};
}

void CheckSize(int width, int height, size_t bytes, TextureFormat format) {
    const size_t wanted = static_cast<size_t>(width) * static_cast<size_t>(height) * Texture::Channels(format);
    // Zero bytes pass, which lets the constructor reserve storage without data. Otherwise 16 x 4
    // in Rg8 wants exactly 128.
    if (bytes != 0 && bytes != wanted) {
        throw std::invalid_argument("texture: pixel data of " + std::to_string(bytes) + " bytes, wanted " +
                                    std::to_string(wanted));
    }
}

DecodedImage FromSurface(SDL_Surface* loaded, const std::string& name) {
    // Takes ownership of the surface. Null means the load failed, reported here for both loaders.
    if (loaded == nullptr)
        throw std::runtime_error("Could not load image '" + name + "': " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        throw std::runtime_error("Could not convert image '" + name + "': " + SDL_GetError());
    const int rowBytes = rgba->w * 4;
    DecodedImage image{rgba->w, rgba->h, {}};
    image.pixels.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    // Goes row by row because the surface's pitch may exceed width * 4. In a three-row image, row
    // 0 lands in row 2.
    for (int row = 0; row < rgba->h; ++row) {
        // Images store the top row first; textures start at the bottom.
        std::copy_n(source + static_cast<ptrdiff_t>(row) * rgba->pitch, rowBytes,
                    image.pixels.data() + static_cast<ptrdiff_t>(rgba->h - 1 - row) * rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

int Texture::Channels(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return 1;
        case TextureFormat::Rg8:
            return 2;
        case TextureFormat::Rgba8:
            break;
    }
    return 4;
}

Texture::Texture(int width, int height, TextureFormat format, std::span<const uint8_t> pixels, TextureFilter filter,
                 bool repeat)
    : _width(width), _height(height), _format(format) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture: size must be positive");
    // Checked before a GL name exists: the destructor doesn't run when a constructor throws, so
    // the name would leak.
    CheckSize(width, height, pixels.size(), format);
    _contextSerial = Window::ContextSerial();
    glGenTextures(1, &_handle);
    glBindTexture(GL_TEXTURE_2D, _handle);
    const GLint filterMode = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, which would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GlFormat gl = ToGl(format);
    // Rows have no padding. With GL's default of 4, a five-pixel R8 row would be read as eight
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0, gl.format, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
}

Texture::~Texture() {
    // Once the context has been replaced, the same number may name another texture, so the handle
    // is left alone.
    if (_handle != 0 && _contextSerial == Window::ContextSerial())
        glDeleteTextures(1, &_handle);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("Could not open image '" + path + "': " + SDL_GetError());
    const bool svg = IMG_isSVG(file) != 0;
    // Only SVGs are rendered at a requested size; other images, or a size of zero, load at their
    // own size. The 0 leaves closing the stream to this function.
    SDL_Surface* surface =
        svg && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    return FromImage(FromSurface(surface, path));
}

std::shared_ptr<Texture> Texture::LoadFromMemory(std::span<const uint8_t> bytes, const std::string& name, int width,
                                                 int height) {
    return FromImage(Decode(bytes, name, width, height));
}

std::shared_ptr<Texture> Texture::FromImage(const DecodedImage& image, TextureFilter filter, bool repeat) {
    return std::make_shared<Texture>(image.width, image.height, TextureFormat::Rgba8, image.pixels, filter, repeat);
}

DecodedImage Texture::Decode(std::span<const uint8_t> bytes, const std::string& name, int width, int height) {
    // Reads the caller's bytes in place, so they must stay valid until the surface is loaded.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool svg = IMG_isSVG(memory) != 0;
    SDL_Surface* surface =
        svg && width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(memory, width, height) : IMG_Load_RW(memory, 0);
    SDL_RWclose(memory);
    return FromSurface(surface, name);
}

void Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
    if (x < 0 || y < 0 || x + width > _width || y + height > _height) {
        throw std::out_of_range("texture: update rectangle outside the texture");
    }
    CheckSize(width, height, pixels.size(), _format);
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, ToGl(_format).format, GL_UNSIGNED_BYTE, pixels.data());
}

void Texture::Resize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("texture: size must be positive");
    _width = width;
    _height = height;
    const GlFormat gl = ToGl(_format);
    glBindTexture(GL_TEXTURE_2D, _handle);
    // Keeps the handle and its filter and wrap settings but drops the old pixels; contents are
    // undefined until Update writes them.
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internal, width, height, 0, gl.format, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace engine
