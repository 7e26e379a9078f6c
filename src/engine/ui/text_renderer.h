// The text seam's implementation: lays labels out with the game's fonts and turns glyphs into canvas quads that sample
// the font atlases, which it keeps uploaded as textures.
#pragma once

#include "engine/ui/text.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

/// Lays out text with the game's faces (bold for labels, pictograms as fallback) and emits distance-field glyph quads
/// with outlines: every outline of a text first, then the fills, so no outline covers a neighbouring letter. The two
/// atlases appear in quads as interface texture ids, uploaded when the renderer resolves them: whole after a growth,
/// the changed rectangles otherwise.
class FontTextRenderer final : public TextRenderer {
public:
    /// Starting side of each atlas in pixels: room for the game's labels without growing.
    static constexpr int kInitialAtlasSide = 1024;

    FontTextRenderer();
    ~FontTextRenderer() override;

    void Build(std::string_view text, const TextStyle& style, const Rect& rect, const UiQuad& base,
               UiDrawList& out) override;
    Vec2 PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) override;
    std::string LinkAt(std::string_view text, const TextStyle& style, const Rect& rect, const Vec2& point) override;

    FontLibrary& Library() { return _library; }
    /// The interface texture ids of the distance and colour atlases.
    uint32_t DistanceAtlasId() const { return _distance.id; }
    uint32_t ColorAtlasId() const { return _color.id; }
    /// Drops the atlas textures (they are made again, whole, when next drawn).
    void ReleaseGpu();

private:
    struct AtlasTexture {
        uint32_t id = 0;
        std::shared_ptr<Texture> texture;
        int sizeRevision = -1;
        uint64_t context = 0;
    };

    /// A label's layout as drawn last, so that an unchanged label is drawn again without laying it out.
    struct CachedLayout {
        std::string text;
        TextSettings settings;
        TextLayout layout;
    };

    TextSettings SettingsFor(const TextStyle& style, const Vec2& size) const;
    const TextLayout& LayoutFor(std::string_view text, const TextSettings& settings);
    uint32_t Upload(GlyphAtlas& atlas, AtlasTexture& slot);

    FontLibrary _library;
    std::unordered_map<size_t, CachedLayout> _layouts;  // by a hash of text and settings
    GameFonts _fonts;
    AtlasTexture _distance;
    AtlasTexture _color;
};

}  // namespace engine
