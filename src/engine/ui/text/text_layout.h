// Lays out interface text in a rectangle: wrapping, alignment, overflow, best fit, rich tags and links.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/text/font.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An axis-aligned rectangle in canvas units, y up.
struct TextRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// What happens to lines and characters that do not fit the rectangle.
enum class TextOverflow {
    /// Drawn past the rectangle.
    Overflow,
    /// Lines below the rectangle (and, without wrapping, characters past its width) are dropped.
    Truncate,
    /// As Truncate, and the last line shown ends in an ellipsis.
    Ellipsis,
};

/// Everything that shapes a layout besides the text itself.
struct TextSettings {
    const Font* font = nullptr;
    /// Face for bold text; bold requests are ignored without one.
    const Font* boldFont = nullptr;
    float fontSize = 48;
    /// Width and height of the rectangle, in canvas units.
    Vec2 size{400, 100};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    /// Multiple of the font's line height between baselines.
    float lineSpacing = 1;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Picks the largest whole size between minSize and maxSize at which the text fits; fontSize is then ignored.
    bool bestFit = false;
    float minSize = 32;
    float maxSize = 72;
    bool richText = true;
    bool bold = true;
    Color color = Color::White();
    Color outlineColor{0.12f, 0.10f, 0.16f, 1};
    /// Outline thickness around each glyph, in canvas units; at most FontLibrary::MaxOutlineEm() times the size.
    float outlineWidth = 4;

    bool operator==(const TextSettings&) const = default;
};

/// One glyph to draw: a quad in canvas units relative to the rectangle's lower-left corner, and its atlas place.
/// Distance-atlas glyphs: a sample s lies (s - 0.5) * distanceRange canvas units inside the glyph edge, so the fill is
/// where that is above 0 and the outline where it is above -outlineWidth. Colour glyphs are drawn as they are, tinted
/// only by the colour's alpha. Draw every outline of a text before its fills, so that the outline of one letter never
/// covers its neighbour.
struct GlyphQuad {
    TextRect rect;
    AtlasFormat atlas = AtlasFormat::Distance;
    /// Pixels of the atlas; divide by the atlas's current size for texture coordinates. Row 0 is the top of the quad.
    AtlasRect atlasRect;
    Color color;
    Color outlineColor;
    float outlineWidth = 0;
    float distanceRange = 0;
};

/// A strike-through bar, drawn as a solid rectangle with the outline of the text around it.
struct StrikeLine {
    TextRect rect;
    Color color;
    Color outlineColor;
    float outlineWidth = 0;
};

/// One laid-out line.
struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    /// Height of the baseline above the rectangle's lower edge, in canvas units.
    float baseline = 0;
    float width = 0;
    float height = 0;
};

/// The part of one line that a link covers; a link broken over lines has one region per line.
struct LinkRegion {
    std::string id;
    TextRect rect;
};

/// A finished layout: what to draw, where the lines and links are, and how much room the text wants.
class TextLayout {
public:
    /// Lays out UTF-8 text (markup when settings.richText) with `settings`, rasterising glyphs into `library`.
    static TextLayout Build(FontLibrary& library, std::string_view text, const TextSettings& settings);

    const std::vector<GlyphQuad>& Glyphs() const { return _glyphs; }
    const std::vector<StrikeLine>& Strikes() const { return _strikes; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    const std::vector<LinkRegion>& Links() const { return _links; }
    /// The id of the link under a point given relative to the rectangle's lower-left corner, if any.
    std::optional<std::string_view> LinkAt(Vec2 point) const;
    /// The size used: fontSize, or the size that best fit chose.
    float FontSize() const { return _fontSize; }
    /// Width of the widest line without wrapping, and the height of the lines as laid out, in canvas units.
    Vec2 PreferredSize() const { return _preferredSize; }
    /// Bounds of the lines as laid out, relative to the rectangle's lower-left corner.
    TextRect Bounds() const { return _bounds; }
    /// Whether characters were dropped to fit (Truncate or Ellipsis).
    bool Truncated() const { return _truncated; }

private:
    friend class TextLayoutBuilder;
    std::vector<GlyphQuad> _glyphs;
    std::vector<StrikeLine> _strikes;
    std::vector<TextLine> _lines;
    std::vector<LinkRegion> _links;
    float _fontSize = 0;
    Vec2 _preferredSize{0, 0};
    TextRect _bounds;
    bool _truncated = false;
};

}  // namespace engine
