// Font faces and the library that rasterises their glyphs into shared atlases.
#pragma once

#include "engine/ui/text/glyph_atlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where the game's typefaces live on the system (Debian's fonts-quicksand and fonts-noto-color-emoji).
namespace font_paths {
inline constexpr const char* kRegular = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
inline constexpr const char* kBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* kPictograms = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}  // namespace font_paths

/// Where one rasterised glyph sits in its atlas and how to place it. Lengths are in em: multiply by the font size in
/// canvas units. `left` and `top` place the quad's upper-left corner relative to the pen on the baseline, y up.
struct GlyphInfo {
    AtlasFormat atlas = AtlasFormat::Distance;
    AtlasRect atlasRect;
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
    /// Whether there is anything to draw (false for spaces and glyphs the atlas had no room for).
    bool visible = false;
};

/// One loaded typeface. Owned by its FontLibrary; pointers stay valid for the library's life.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    /// Whether glyphs come as colour bitmaps (pictograms) rather than outlines.
    bool IsColor() const { return _color; }
    /// Height above the baseline, in em.
    float Ascender() const { return _ascender; }
    /// Depth below the baseline, in em (negative).
    float Descender() const { return _descender; }
    /// Distance between the baselines of two lines at a line spacing of 1, in em.
    float LineHeight() const { return _lineHeight; }
    /// The face's glyph for a character; 0 when it has none.
    uint32_t GlyphIndex(char32_t character) const;
    /// Horizontal adjustment between two glyphs of this face, in em, from the kerning table or else the
    /// 'kern' feature of the glyph positioning table.
    float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const;

private:
    friend class FontLibrary;
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face, int id);

    std::string _path;
    std::unique_ptr<Face> _face;
    int _id;
    bool _color = false;
    float _ascender = 0, _descender = 0, _lineHeight = 0;
    float _pixelsPerEm = 0;
};

/// A glyph chosen for a character: from the asked face when it has one, else from the first fallback that does.
struct ResolvedGlyph {
    const Font* font = nullptr;
    uint32_t index = 0;
};

/// Loads faces and caches their glyphs in two atlases: a one-channel signed distance atlas for outline faces (fill and
/// outline of any size are cut from it by threshold, see DistanceRangeEm) and an RGBA atlas for colour pictograms.
class FontLibrary {
public:
    /// Em size in pixels at which outline glyphs are rasterised before their distance field is built.
    static constexpr int kEmPixels = 64;
    /// Reach of the distance field beyond the glyph edge, in pixels at kEmPixels; bounds the widest outline.
    static constexpr int kSpreadPixels = 10;
    /// The distance in em that the whole 0..1 range of a distance-atlas sample covers: a sample s lies
    /// (s - 0.5) * DistanceRangeEm() em inside the glyph edge (negative outside).
    static constexpr float DistanceRangeEm() { return 2.0f * kSpreadPixels / kEmPixels; }
    /// The widest outline the distance field can draw, in em.
    static constexpr float MaxOutlineEm() { return float(kSpreadPixels - 1) / kEmPixels; }

    /// `initialAtlasSide` is the starting width and height of each atlas in pixels; they grow as glyphs arrive.
    explicit FontLibrary(int initialAtlasSide = 512);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Loads a face from a font file, or returns the one already loaded from that path. Logs and returns null when the
    /// file cannot be read as a font.
    const Font* Load(const std::string& path);
    /// Faces asked, in order, for characters that a face lacks.
    void AddFallback(const Font* font);
    ResolvedGlyph Resolve(const Font& font, char32_t character) const;
    /// The glyph's atlas place and metrics, rasterising it on first use.
    const GlyphInfo& Glyph(const Font& font, uint32_t glyphIndex);

    GlyphAtlas& DistanceAtlas() { return _distanceAtlas; }
    GlyphAtlas& ColorAtlas() { return _colorAtlas; }
    GlyphAtlas& Atlas(AtlasFormat format) { return format == AtlasFormat::Rgba ? _colorAtlas : _distanceAtlas; }

private:
    struct Library;
    GlyphInfo Rasterise(const Font& font, uint32_t glyphIndex);
    GlyphInfo RasteriseOutline(const Font& font, uint32_t glyphIndex);
    GlyphInfo RasteriseColor(const Font& font, uint32_t glyphIndex);

    std::unique_ptr<Library> _library;
    std::vector<std::unique_ptr<Font>> _fonts;
    std::vector<const Font*> _fallbacks;
    std::unordered_map<uint64_t, GlyphInfo> _glyphs;
    GlyphAtlas _distanceAtlas;
    GlyphAtlas _colorAtlas;
};

/// The game's faces: regular and bold text, with pictograms as fallback for both.
struct GameFonts {
    const Font* regular = nullptr;
    const Font* bold = nullptr;
    const Font* pictograms = nullptr;
};

/// Loads the game's faces into `library` and registers the pictogram face as its fallback.
GameFonts LoadGameFonts(FontLibrary& library);

}  // namespace engine
