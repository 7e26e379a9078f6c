/*
 * Loads typefaces through FreeType, finds glyphs for characters and turns each requested glyph
 * into an atlas entry with metrics in em. Load picks a pixel size and, for faces without a kerning
 * table, reads the positioning table. Resolve chooses a face and glyph index, and Glyph rasterises
 * that pair on first request and caches the outcome. Outline glyphs become distance fields in one
 * atlas, and colour bitmaps are shrunk into the other. FreeType keeps one current glyph per face,
 * so a glyph's bitmap must be used up before the next one is loaded from that face.
 */
#include "engine/ui/text/font.h"

#include "engine/core/log.h"
#include "engine/ui/text/distance_field.h"
#include "engine/ui/text/pair_kerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxAtlasSide = 4096;
// Pictograms are drawn a little smaller than their bitmaps' em so that they sit within a line of text.
constexpr float kPictogramScale = 0.85f;
// Colour strikes are box-filtered down towards this many pixels per em before they enter the atlas.
constexpr int kPictogramTargetEmPixels = 64;

// Puts the font id in the upper 32 bits and the glyph index in the lower, so equal indices in
// different faces do not collide: font 2, glyph 5 gives 0x200000005.
uint64_t GlyphKey(int fontId, uint32_t glyphIndex) {
    return (uint64_t(uint32_t(fontId)) << 32) | glyphIndex;
}

// Averages `factor` x `factor` blocks of premultiplied BGRA and returns straight RGBA.
std::vector<uint8_t> DownsampleBgra(const FT_Bitmap& bitmap, int factor, int& outWidth, int& outHeight) {
    // Rounds up so that a partial block at the right or bottom edge keeps its pixels: 137 pixels
    // at a factor of 2 give 69.
    outWidth = (int(bitmap.width) + factor - 1) / factor;
    outHeight = (int(bitmap.rows) + factor - 1) / factor;
    std::vector<uint8_t> out(size_t(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            float sum[4] = {0, 0, 0, 0};
            const int samples = factor * factor;
            for (int sy = y * factor; sy < std::min(int(bitmap.rows), (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(int(bitmap.width), (x + 1) * factor); ++sx) {
                    const uint8_t* p = bitmap.buffer + size_t(sy) * bitmap.pitch + size_t(sx) * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            }
            // Divides by the full block size even at a cut-off edge, so the absent samples count
            // as transparent and the border fades.
            const float alpha = sum[3] / samples;
            uint8_t* o = &out[(size_t(y) * outWidth + x) * 4];
            // Colour sums are already weighted by alpha, so dividing by the alpha sum restores the
            // straight colour: a premultiplied 64 at alpha 128 becomes 128. A fully transparent
            // block gets black instead of a division by zero.
            const float unpremultiply = alpha > 0 ? 255.0f / sum[3] : 0.0f;
            // Index 2 is red in BGRA, hence the swap of the first and third channels.
            o[0] = uint8_t(std::min(255.0f, std::round(sum[2] * unpremultiply)));
            o[1] = uint8_t(std::min(255.0f, std::round(sum[1] * unpremultiply)));
            o[2] = uint8_t(std::min(255.0f, std::round(sum[0] * unpremultiply)));
            o[3] = uint8_t(std::round(alpha));
        }
    }
    return out;
}

}  // namespace

// Owns the FreeType face and releases it, also when Load gives up halfway.
struct Font::Face {
    FT_Face face = nullptr;
    // Most current faces keep their kerning only in the positioning table, which the rasteriser does not apply.
    PairKerning positioning;
    ~Face() {
        if (face)
            FT_Done_Face(face);
    }
};

// Must outlive every face, since FT_Done_FreeType also destroys the faces still open. FontLibrary
// declares _library before _fonts, and members are destroyed in reverse order, so the fonts go
// first; keep that order.
struct FontLibrary::Library {
    FT_Library library = nullptr;
    ~Library() {
        if (library)
            FT_Done_FreeType(library);
    }
};

Font::Font(std::string path, std::unique_ptr<Face> face, int id)
    : _path(std::move(path)), _face(std::move(face)), _id(id) {
    FT_Face f = _face->face;
    // A face may report 0 units per em, and the substitute 1 keeps the divisions below finite.
    const float unitsPerEm = f->units_per_EM > 0 ? float(f->units_per_EM) : 1.0f;
    // A face with both colour and outlines counts as an outline face.
    _color = FT_HAS_COLOR(f) && !FT_IS_SCALABLE(f);
    _ascender = f->ascender / unitsPerEm;
    _descender = f->descender / unitsPerEm;
    _lineHeight = f->height / unitsPerEm;
}

// Defined here because unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

uint32_t Font::GlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(_face->face, FT_ULong(character));
}

float Font::Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const {
    FT_Face f = _face->face;
    if (f->units_per_EM == 0)
        return 0;
    // This test mirrors the one in Load, which fills the positioning data only for faces without a
    // kerning table.
    if (!FT_HAS_KERNING(f))
        return float(_face->positioning.Adjustment(leftGlyph, rightGlyph)) / float(f->units_per_EM);
    FT_Vector delta{};
    // Unscaled kerning comes in font units, so dividing by the units per em makes it independent
    // of size: -50 in a face of 1000 units is -0.05 em.
    if (FT_Get_Kerning(f, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return float(delta.x) / float(f->units_per_EM);
}

FontLibrary::FontLibrary(int initialAtlasSide)
    : _library(std::make_unique<Library>()),
      _distanceAtlas(AtlasFormat::Distance, initialAtlasSide, initialAtlasSide, kMaxAtlasSide),
      _colorAtlas(AtlasFormat::Rgba, initialAtlasSide, initialAtlasSide, kMaxAtlasSide) {
    if (FT_Init_FreeType(&_library->library) != 0) {
        // The null handle makes Load return null and keeps the destructor from releasing a library
        // that never started.
        _library->library = nullptr;
        Log::Error("Text: the font rasteriser could not start; no text will be drawn");
    }
}

FontLibrary::~FontLibrary() = default;

const Font* FontLibrary::Load(const std::string& path) {
    // Paths are compared as plain strings, so two spellings of one file load twice. Failed loads
    // are not remembered and are tried and logged again on the next call.
    for (const auto& font : _fonts) {
        if (font->Path() == path)
            return font.get();
    }
    if (!_library->library)
        return nullptr;
    auto face = std::make_unique<Font::Face>();
    if (FT_New_Face(_library->library, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        Log::Error("Text: cannot load the font '{}'", path);
        return nullptr;
    }
    FT_Face f = face->face;
    float pixelsPerEm = kEmPixels;
    if (FT_IS_SCALABLE(f)) {
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(f, 0, kEmPixels);
    } else if (f->num_fixed_sizes > 0) {
        // Bitmap faces draw at one of their strikes: take the largest and scale it down at layout.
        int best = 0;
        for (int i = 1; i < f->num_fixed_sizes; ++i) {
            if (f->available_sizes[i].y_ppem > f->available_sizes[best].y_ppem)
                best = i;
        }
        FT_Select_Size(f, best);
        // y_ppem is in 26.6 fixed point, so 6400 means 100 pixels per em.
        pixelsPerEm = float(f->available_sizes[best].y_ppem) / 64.0f;
    } else {
        Log::Error("Text: the font '{}' has neither outlines nor bitmap strikes", path);
        return nullptr;
    }
    FT_ULong length = 0;
    // With a null buffer and a length of 0, FreeType only reports the table's size; the second
    // call fills the buffer.
    if (!FT_HAS_KERNING(f) && FT_Load_Sfnt_Table(f, TTAG_GPOS, 0, nullptr, &length) == 0 && length > 0) {
        std::vector<uint8_t> table(length);
        if (FT_Load_Sfnt_Table(f, TTAG_GPOS, 0, table.data(), &length) == 0) {
            face->positioning = PairKerning(std::move(table));
        }
    }
    // The constructor is private, which rules out make_unique. The id is the font's position in
    // _fonts and stays unique because fonts are only appended. Holding them by pointer keeps their
    // addresses fixed when the vector grows.
    auto font = std::unique_ptr<Font>(new Font(path, std::move(face), int(_fonts.size())));
    font->_pixelsPerEm = pixelsPerEm;
    _fonts.push_back(std::move(font));
    return _fonts.back().get();
}

void FontLibrary::AddFallback(const Font* font) {
    // Null is ignored, so the result of a failed Load can be passed straight in. A face already
    // listed keeps its place in the order.
    if (font && std::find(_fallbacks.begin(), _fallbacks.end(), font) == _fallbacks.end())
        _fallbacks.push_back(font);
}

ResolvedGlyph FontLibrary::Resolve(const Font& font, char32_t character) const {
    if (const uint32_t index = font.GlyphIndex(character))
        return {&font, index};
    for (const Font* fallback : _fallbacks) {
        if (fallback == &font)
            continue;
        if (const uint32_t index = fallback->GlyphIndex(character))
            return {fallback, index};
    }
    // When no face has the character, index 0 selects the asked face's own missing-glyph shape.
    return {&font, 0};
}

const GlyphInfo& FontLibrary::Glyph(const Font& font, uint32_t glyphIndex) {
    const uint64_t key = GlyphKey(font._id, glyphIndex);
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second;
    // Failures are cached too, so a glyph that found no room is neither retried nor logged again.
    // References into an unordered_map survive later insertions.
    return _glyphs.emplace(key, Rasterise(font, glyphIndex)).first->second;
}

GlyphInfo FontLibrary::Rasterise(const Font& font, uint32_t glyphIndex) {
    return font.IsColor() ? RasteriseColor(font, glyphIndex) : RasteriseOutline(font, glyphIndex);
}

GlyphInfo FontLibrary::RasteriseOutline(const Font& font, uint32_t glyphIndex) {
    GlyphInfo info;
    FT_Face f = font._face->face;
    if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_NO_HINTING) != 0)
        return info;
    // Set before rendering so that a space, which has no bitmap, still moves the pen. The advance
    // is in 26.6 pixels: 2240 is 35 pixels, or about 0.547 em.
    info.advance = float(f->glyph->advance.x) / 64.0f / kEmPixels;
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return info;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return info;
    const std::vector<uint8_t> field =
        BuildDistanceField(bitmap.buffer, int(bitmap.width), int(bitmap.rows), bitmap.pitch, kSpreadPixels);
    const int width = int(bitmap.width) + 2 * kSpreadPixels, height = int(bitmap.rows) + 2 * kSpreadPixels;
    const std::optional<AtlasRect> rect = _distanceAtlas.Add(width, height, field.data());
    if (!rect) {
        Log::Error("Text: the glyph atlas is full; glyph {} of '{}' is not drawn", glyphIndex, font.Path());
        return info;
    }
    info.atlas = AtlasFormat::Distance;
    info.atlasRect = *rect;
    // The field is padded on every side, so the quad starts kSpreadPixels further left and higher
    // than the bitmap. A bitmap_left of 3 gives -7 / 64 em.
    info.left = float(f->glyph->bitmap_left - kSpreadPixels) / kEmPixels;
    info.top = float(f->glyph->bitmap_top + kSpreadPixels) / kEmPixels;
    info.width = float(width) / kEmPixels;
    info.height = float(height) / kEmPixels;
    info.visible = true;
    return info;
}

GlyphInfo FontLibrary::RasteriseColor(const Font& font, uint32_t glyphIndex) {
    GlyphInfo info;
    info.atlas = AtlasFormat::Rgba;
    FT_Face f = font._face->face;
    if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_COLOR) != 0)
        return info;
    // Dividing by the scale enlarges the em and so shrinks all lengths measured in it. A strike of
    // 109 pixels per em gives about 128.2, which makes a bitmap 136 pixels wide about 1.06 em.
    const float em = font._pixelsPerEm / kPictogramScale;
    info.advance = float(f->glyph->advance.x) / 64.0f / em;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return info;
    // 109 / 64 rounds to a factor of 2, while small strikes keep a factor of 1 and are not
    // enlarged.
    const int factor = std::max(1, int(std::lround(font._pixelsPerEm / kPictogramTargetEmPixels)));
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = DownsampleBgra(bitmap, factor, width, height);
    const std::optional<AtlasRect> rect = _colorAtlas.Add(width, height, pixels.data());
    if (!rect) {
        Log::Error("Text: the pictogram atlas is full; glyph {} of '{}' is not drawn", glyphIndex, font.Path());
        return info;
    }
    info.atlasRect = *rect;
    info.left = float(f->glyph->bitmap_left) / em;
    info.top = float(f->glyph->bitmap_top) / em;
    // Uses the bitmap's size before shrinking, so the factor changes the atlas resolution but not
    // the drawn size.
    info.width = float(bitmap.width) / em;
    info.height = float(bitmap.rows) / em;
    info.visible = true;
    return info;
}

GameFonts LoadGameFonts(FontLibrary& library) {
    // A face that fails to load is left null here, so callers must check before using it. Calling
    // this again on the same library returns the fonts already loaded.
    GameFonts fonts{library.Load(font_paths::kRegular), library.Load(font_paths::kBold),
                    library.Load(font_paths::kPictograms)};
    library.AddFallback(fonts.pictograms);
    return fonts;
}

}  // namespace engine
