// Drawing content: meshes built from recipes, materials, and textures from image files, all loaded through Content.
// Their GPU side is made lazily, the first time a picture is drawn, so headless runs load content without GL.
#pragma once

#include "engine/content/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_recipes.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Interface texture ids that stand for GPU textures which may not exist yet: canvases, sprites and text quads carry
/// these ids, and the render system swaps them for GL handles (making the textures) just before drawing.
class UiTextures {
public:
    /// Makes or refreshes the texture with GL current and returns its GL handle (0: nothing to draw).
    using Resolver = std::function<uint32_t()>;

    /// A new id for a texture that `resolver` provides.
    static uint32_t Register(Resolver resolver);
    static void Unregister(uint32_t id);
    /// The GL handle for an id; ids that were never registered pass through unchanged. Needs GL current.
    static uint32_t Resolve(uint32_t id);
    /// Replaces every registered id in a list by its GL handle.
    static void ResolveAll(UiDrawList& list);
    static void Reset();
};

/// A texture from a PNG or SVG file. Content either names the image directly ("icons/coin" finds icons/coin.svg) or
/// writes {"type": "TextureAsset", "file": "icons/coin.svg", "size": [256, 256]} to render it at a chosen size.
class TextureAsset final : public Asset {
public:
    /// Pixels along each side an SVG is rendered at when content names it directly.
    static constexpr int kDefaultSvgPixels = 128;

    ~TextureAsset() override;
    void Describe(Fields& fields) override;
    void OnLoaded() override;

    /// A texture of an image file's bytes; `size` 0 keeps the image's own size.
    static std::unique_ptr<TextureAsset> FromBytes(const std::string& bytes, const std::string& name, Vec2 size);

    /// Pixels of the decoded image.
    Vec2 PixelSize() const { return {static_cast<float>(_image.width), static_cast<float>(_image.height)}; }
    /// The GPU texture, made on first use. Needs GL current.
    const std::shared_ptr<Texture>& Gpu();
    /// The interface id standing for this texture (see UiTextures).
    uint32_t UiId() const { return _uiId; }
    /// The whole texture as an interface sprite.
    SpriteFrame Sprite() const { return {_uiId, {0, 0, 1, 1}, PixelSize()}; }
    /// Drops the GPU texture (it is made again when next used).
    void ReleaseGpu() { _gpu.reset(); }

private:
    void Decode(const std::string& bytes, const std::string& name);

    std::string _file;
    Vec2 _size{0, 0};
    bool _repeat = false;
    bool _nearest = false;
    DecodedImage _image;
    std::shared_ptr<Texture> _gpu;
    uint32_t _uiId = 0;
};

/// A mesh from a recipe: {"type": "MeshAsset", "kind": "RoundedBox", "size": [1, 1, 1], "radius": 0.2}. Compound
/// recipes list parts, each with its own recipe, offsets and tint.
class MeshAsset final : public Asset {
public:
    void Describe(Fields& fields) override;
    void OnLoaded() override;

    const MeshRecipe& Recipe() const { return _recipe; }
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

private:
    MeshRecipe _recipe;
    std::shared_ptr<Mesh> _mesh;
};

/// A surface: {"type": "MaterialAsset", "shader": "Lit", "color": "#ff8a3d", "texture": "icons/coin", ...}.
class MaterialAsset final : public Asset {
public:
    void Describe(Fields& fields) override;

    /// The material as last described; its texture is made when GL is current.
    std::shared_ptr<const Material> Get();
    /// The material without its texture (no GL needed), for code that inspects it.
    const Material& Settings() const { return _material; }
    Ref<TextureAsset> TextureSource() const { return _texture; }
    /// Drops the GPU side (the texture pointer of the shared material).
    void ReleaseGpu();

private:
    Material _material;
    Ref<TextureAsset> _texture;
    std::shared_ptr<Material> _shared;
};

/// Registers the drawing assets and the .svg and .png loaders with Content.
void RegisterRenderAssets();

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::ShaderKind, {0, "Lit"}, {1, "Unlit"}, {2, "Sky"}, {3, "Line"}, {4, "Sprite"}, {5, "Ui"});
SCRAPSTORM_ENUM_NAMES(engine::BlendMode, {0, "Opaque"}, {1, "Alpha"}, {2, "Additive"});
