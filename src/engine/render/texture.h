// GPU textures made from pixels, images (PNG, SVG) or renders; sampled by materials, sprites and the interface.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixel layout of a texture: colour, single-channel coverage (glyphs), or two channels (fill and outline).
enum class TextureFormat { Rgba8, R8, Rg8 };

/// Sampling of a texture when magnified or minified.
enum class TextureFilter { Linear, Nearest };

/// RGBA pixels decoded from an image file, bottom row first (as textures take them). Needs no GL context.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// A 2D texture on the GPU. Needs a current GL context to create, update and destroy.
class Texture {
public:
    /// `pixels` may be empty (contents undefined) or hold width * height * channels bytes. The first row given is at
    /// texture coordinate v = 0; images loaded from files are flipped so that v = 0 is their bottom row.
    Texture(int width, int height, TextureFormat format, std::span<const uint8_t> pixels = {},
            TextureFilter filter = TextureFilter::Linear, bool repeat = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG or SVG (SVG rasterised at `width` x `height` when given, else its own size). Throws with the path.
    static std::shared_ptr<Texture> Load(const std::string& path, int width = 0, int height = 0);
    /// Same from bytes in memory (an SVG document, a PNG file); `name` appears in errors.
    static std::shared_ptr<Texture> LoadFromMemory(std::span<const uint8_t> bytes, const std::string& name,
                                                   int width = 0, int height = 0);

    /// Decodes a PNG or SVG from bytes on the CPU (SVG rasterised at `width` x `height` when given). Throws with
    /// `name`.
    static DecodedImage Decode(std::span<const uint8_t> bytes, const std::string& name, int width = 0, int height = 0);
    /// A texture of decoded pixels.
    static std::shared_ptr<Texture> FromImage(const DecodedImage& image, TextureFilter filter = TextureFilter::Linear,
                                              bool repeat = false);

    /// Replaces a sub-rectangle (x, y counted in rows as given at creation) with tightly packed pixels of this format.
    void Update(int x, int y, int width, int height, std::span<const uint8_t> pixels);
    /// Reallocates at a new size with undefined contents (growing a glyph atlas, then re-uploading).
    void Resize(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    uint32_t Handle() const { return _handle; }
    static int Channels(TextureFormat format);

private:
    uint32_t _handle = 0;
    uint64_t _contextSerial = 0;  // the GL context that holds the texture
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
};

}  // namespace engine
