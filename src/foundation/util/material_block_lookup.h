// Per-renderer material overrides collected during a frame and handed to each renderer once, at the frame's end.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_components.h"
#include "engine/render/texture.h"

namespace foundation {

/// Integer ids of the material properties a renderer override can carry; other names get ids of their own.
class ShaderProperty {
public:
    /// The id of a property name, the same for the same name for the life of the process.
    static int PropertyToID(std::string_view name);

    /// Tint colour ("color").
    static int Color();
    /// Texture scale in x and y, offset in z and w ("textureScaleOffset").
    static int TextureScaleOffset();
    /// Cut-out amount, 0 whole to 1 gone ("dissolve").
    static int Dissolve();
    /// Multiplier of the colour's alpha ("alpha").
    static int Alpha();
    /// Colour of the surface's own light ("glowColor").
    static int GlowColor();
    /// Strength of the surface's own light ("glowStrength").
    static int GlowStrength();
};

/// A set of material overrides keyed by property id: floats, colours, four-component vectors and textures.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetColor(int id, const engine::Color& value) { _colors[id] = value; }
    void SetVector(int id, const engine::Vec4& value) { _vectors[id] = value; }
    void SetTexture(int id, std::shared_ptr<const engine::Texture> value) { _textures[id] = std::move(value); }

    const float* GetFloat(int id) const;
    const engine::Color* GetColor(int id) const;
    const engine::Vec4* GetVector(int id) const;
    std::shared_ptr<const engine::Texture> GetTexture(int id) const;

    bool IsEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty() && _textures.empty(); }
    void Clear();
    /// The overrides a mesh renderer draws with; properties it has no slot for (textures among them) stay here.
    engine::PropertyOverrides ToOverrides() const;

private:
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, engine::Color> _colors;
    std::unordered_map<int, engine::Vec4> _vectors;
    std::unordered_map<int, std::shared_ptr<const engine::Texture>> _textures;
};

/// Batches per-renderer overrides: every set goes into the renderer's block, and the blocks changed during a frame
/// reach their renderers once, after the frame's updates, however many values were set.
class MaterialBlockLookup {
public:
    using Renderers = std::vector<engine::MeshRenderer*>;

    /// Starts the flush routine on the engine's per-frame list (the start-up hook after the first scene; once).
    static void Init();
    static void RegisterStartupHook();

    static void SetFloat(engine::MeshRenderer& renderer, int id, float value);
    static void SetFloat(const Renderers& renderers, int id, float value);
    static void SetColor(engine::MeshRenderer& renderer, int id, const engine::Color& value);
    static void SetColor(const Renderers& renderers, int id, const engine::Color& value);
    static void SetVector4(engine::MeshRenderer& renderer, int id, const engine::Vec4& value);
    static void SetVector4(const Renderers& renderers, int id, const engine::Vec4& value);
    static void SetTexture(engine::MeshRenderer& renderer, int id, std::shared_ptr<const engine::Texture> value);
    /// Takes the overrides off each renderer at once. The blocks are kept, so a later set brings the earlier
    /// values back together with the new one.
    static void ResetBlock(const Renderers& renderers);

    /// Hands each queued block to its renderer (a destroyed renderer's block is cleared), then empties the queue.
    static void Flush();
    /// The renderer's block, or nullptr when it was never given a value.
    static const MaterialPropertyBlock* Find(const engine::MeshRenderer& renderer);
    static size_t QueuedCount();
    /// Forgets every block and stops the routine (a fresh game in the same process).
    static void Reset();
};

}  // namespace foundation
