/*
 * Turns described assets into decoded pixels, built meshes and shared materials, and keeps a
 * process-wide table from interface texture ids to callbacks. Describe fills an asset's settings
 * and OnLoaded builds from them, so that order matters. The GL texture waits until Gpu() runs,
 * which happens through an id's resolver or through a material's Get(). Images named directly by
 * content come in through the loaders at the end and skip the reading step in OnLoaded.
 */
#include "engine/render/render_assets.h"

#include "engine/content/content.h"
#include "engine/core/files.h"

#include <fmt/format.h>
#include "engine/ui/draw_list.h"

#include <map>
#include <span>
#include <stdexcept>

namespace engine {
namespace {

/// Far above the small numbers GL hands out, so the two kinds of id never meet.
constexpr uint32_t kFirstUiTextureId = 0x40000000u;

struct UiTextureTable {
    std::map<uint32_t, UiTextures::Resolver> resolvers;
    uint32_t next = kFirstUiTextureId;
};

UiTextureTable& Table() {
    static UiTextureTable table;
    return table;
}

std::span<const uint8_t> BytesOf(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

// UiTextures ------------------------------------------------------------------------------------------------------

uint32_t UiTextures::Register(Resolver resolver) {
    UiTextureTable& table = Table();
    // The counter moves on and erased ids are not handed back, so a quad still holding an old id
    // cannot show another texture.
    const uint32_t id = table.next++;
    table.resolvers.emplace(id, std::move(resolver));
    return id;
}

void UiTextures::Unregister(uint32_t id) {
    Table().resolvers.erase(id);
}

uint32_t UiTextures::Resolve(uint32_t id) {
    auto& resolvers = Table().resolvers;
    auto it = resolvers.find(id);
    // An unknown id below the first interface id is taken as a GL handle, so 7 stays 7. One at or
    // above it, such as 0x40000005 after Unregister, gives 0.
    if (it == resolvers.end())
        return id < kFirstUiTextureId ? id : 0;
    return it->second();
}

void UiTextures::ResolveAll(UiDrawList& list) {
    uint32_t lastId = 0;
    uint32_t lastHandle = 0;
    for (UiQuad& quad : list.quads) {
        if (quad.texture == 0)
            continue;
        // Neighbouring quads with the same texture share one lookup and one resolver call.
        // Starting lastId at 0 is sound because quads with texture 0 were skipped above.
        if (quad.texture != lastId) {
            lastId = quad.texture;
            lastHandle = Resolve(quad.texture);
        }
        quad.texture = lastHandle;
    }
}

void UiTextures::Reset() {
    // `next` keeps its value, so ids given out before a reset resolve to 0 instead of matching
    // later registrations.
    Table().resolvers.clear();
}

// TextureAsset ----------------------------------------------------------------------------------------------------

TextureAsset::~TextureAsset() {
    // The resolver captures `this`, so it must leave the table before the asset is gone.
    if (_uiId != 0)
        UiTextures::Unregister(_uiId);
}

void TextureAsset::Describe(Fields& fields) {
    fields.Required("file", _file);
    fields.Optional("size", _size);
    fields.Optional("repeat", _repeat);
    fields.Optional("nearest", _nearest);
    fields.Check(_size.x >= 0 && _size.y >= 0, "size must not be negative");
}

void TextureAsset::OnLoaded() {
    // Assets from FromBytes already hold pixels and have no file, so they go straight to
    // registering an id.
    if (_image.pixels.empty() && !_file.empty()) {
        const std::string path = files::Join(Content::Root(), _file);
        auto bytes = files::Read(path);
        if (!bytes)
            throw ContentError(fmt::format("{}: no image file '{}'", Path(), _file));
        Decode(*bytes, path);
    }
    // Registering needs no GL, since the lambda runs when the id is resolved. An asset without a
    // texture yields 0.
    if (_uiId == 0)
        _uiId = UiTextures::Register([this] { return Gpu() ? Gpu()->Handle() : 0u; });
}

std::unique_ptr<TextureAsset> TextureAsset::FromBytes(const std::string& bytes, const std::string& name, Vec2 size) {
    auto asset = std::make_unique<TextureAsset>();
    // Decode reads _size, so it has to be set first.
    asset->_size = size;
    asset->Decode(bytes, name);
    return asset;
}

void TextureAsset::Decode(const std::string& bytes, const std::string& name) {
    _image = Texture::Decode(BytesOf(bytes), name, static_cast<int>(_size.x), static_cast<int>(_size.y));
}

const std::shared_ptr<Texture>& TextureAsset::Gpu() {
    // The decoded pixels stay in _image, which lets the texture be remade after ReleaseGpu. With
    // no image the returned pointer is null, so callers must test it.
    if (!_gpu && _image.width > 0) {
        _gpu = Texture::FromImage(_image, _nearest ? TextureFilter::Nearest : TextureFilter::Linear, _repeat);
    }
    return _gpu;
}

// MeshAsset -------------------------------------------------------------------------------------------------------

void MeshAsset::Describe(Fields& fields) {
    _recipe.Describe(fields);
}

void MeshAsset::OnLoaded() {
    try {
        _mesh = std::make_shared<Mesh>(BuildMesh(_recipe));
    } catch (const std::invalid_argument& error) {
        // Rethrown with the asset's path, because the recipe's own message doesn't say which asset
        // failed.
        throw ContentError(fmt::format("{}: {}", Path(), error.what()));
    }
}

// MaterialAsset ---------------------------------------------------------------------------------------------------

void MaterialAsset::Describe(Fields& fields) {
    fields.Optional("shader", _material.shader);
    fields.Optional("color", _material.baseColor);
    fields.Optional("texture", _texture);
    fields.Optional("textureScale", _material.textureScale);
    fields.Optional("textureOffset", _material.textureOffset);
    fields.Optional("glowColor", _material.emissionColor);
    fields.Optional("glow", _material.emissionStrength);
    fields.Optional("blend", _material.blend);
    fields.Optional("dissolve", _material.dissolve);
    fields.Optional("dissolveEdgeColor", _material.dissolveEdgeColor);
    fields.Optional("dissolveEdgeWidth", _material.dissolveEdgeWidth);
    fields.Optional("rim", _material.rimStrength);
    fields.Optional("specular", _material.specular);
    fields.Optional("doubleSided", _material.doubleSided);
    fields.Optional("depthWrite", _material.depthWrite);
    fields.Check(_material.dissolve >= 0 && _material.dissolve <= 1, "dissolve runs from 0 to 1");
    // Drops the cached copy so that the next Get() picks up the new settings. Whoever still holds
    // the old pointer keeps the old material.
    if (fields.IsWriting())
        _shared.reset();
}

std::shared_ptr<const Material> MaterialAsset::Get() {
    // One copy serves all callers until Describe drops it, so they share a single Material object.
    if (!_shared)
        _shared = std::make_shared<Material>(_material);
    if (TextureAsset* texture = _texture.TryGet(); texture && !_shared->texture)
        _shared->texture = texture->Gpu();
    return _shared;
}

void MaterialAsset::ReleaseGpu() {
    // Clears the texture inside the shared object, so existing holders let go of it too. The next
    // Get() fills it in again from the texture asset.
    if (_shared)
        _shared->texture.reset();
}

// Registration ----------------------------------------------------------------------------------------------------

void RegisterRenderAssets() {
    Content::RegisterAsset<MeshAsset>("MeshAsset");
    Content::RegisterAsset<MaterialAsset>("MaterialAsset");
    Content::RegisterAsset<TextureAsset>("TextureAsset");
    Content::RegisterLoader(".svg", [](const std::string& file, const std::string& bytes) -> std::unique_ptr<Asset> {
        // An SVG has no fixed pixel size, so it is rendered at 128 by 128; the PNG loader passes 0
        // to keep the image's own size.
        return TextureAsset::FromBytes(bytes, file, Vec2(TextureAsset::kDefaultSvgPixels));
    });
    Content::RegisterLoader(".png", [](const std::string& file, const std::string& bytes) -> std::unique_ptr<Asset> {
        return TextureAsset::FromBytes(bytes, file, Vec2(0));
    });
}

}  // namespace engine
