/*
 * Lays out styled text in a rectangle and yields glyph quads, strike-through bars and link
 * regions. The builder parses the markup on construction; Build then picks a size, breaks the text
 * with Lines, trims it with Clip and places it with Emit. Heights must be summed after Clip, since
 * it may drop lines. Widths and heights are in canvas units, font metrics are in em, and y points
 * up from the rectangle's bottom edge. Items keep pointers to library glyphs, which must stay
 * valid until Emit has run.
 */
#include "engine/ui/text/text_layout.h"

#include "engine/ui/text/rich_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';
// Strike-through bar: its thickness and the height of its middle above the baseline, in em.
constexpr float kStrikeThicknessEm = 0.07f;
constexpr float kStrikeRiseEm = 0.3f;
// Slack for float sums when comparing a measured width or height against the rectangle.
constexpr float kFitTolerance = 0.01f;
// As a maximum width it makes the overflow test in Lines false, so only newlines end a line.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters that steer shaping we do not do (variation selectors, joiners) and are not drawn.
bool IsIgnorable(char32_t c) {
    return c == 0xFE0E || c == 0xFE0F || c == 0x200D || c == 0x200B || c == U'\r';
}

// One measured character. `size`, `advance` and `kerning` are already scaled to canvas units;
// `span` indexes the parsed spans, from which the style is looked up again when drawing.
struct Item {
    char32_t character = 0;
    int span = 0;
    const Font* font = nullptr;
    const GlyphInfo* glyph = nullptr;
    float size = 0;
    float advance = 0;
    float kerning = 0;  // adjustment before this glyph when it follows its neighbour on the same line
};

// `height` includes the line spacing factor while `ascent` and `descent` do not, so their sum may
// differ from it.
struct Line {
    std::vector<Item> items;
    float width = 0;
    float height = 0;
    float ascent = 0;   // baseline below the line's top
    float descent = 0;  // line's bottom below the baseline
};

// The first item's kerning is left out because it refers to a neighbour that may now be on the
// line above. Advances 10 and 12 with kernings -3 and -1 give 21.
float ItemsWidth(const std::vector<Item>& items) {
    float width = 0;
    for (size_t i = 0; i < items.size(); ++i)
        width += items[i].advance + (i > 0 ? items[i].kerning : 0);
    return width;
}

}  // namespace

/// Turns styled characters into lines and then quads; one instance per Build call.
class TextLayoutBuilder {
public:
    TextLayoutBuilder(FontLibrary& library, std::string_view text, const TextSettings& settings)
        : _library(library), _settings(settings) {
        RichStyle base;
        base.size = settings.fontSize;
        base.color = settings.color;
        base.bold = settings.bold;
        _rich = ParseRichText(text, base, settings.richText);
    }

    TextLayout Build() {
        TextLayout layout;
        // The code below dereferences the font and divides by the font size, so neither may be
        // missing or zero from here on.
        if (!_settings.font || _settings.fontSize <= 0)
            return layout;
        float size = _settings.fontSize;
        if (_settings.bestFit)
            size = FitSize();
        std::vector<Line> lines = Lines(size, _settings.wrap ? _settings.size.x : kUnbounded);
        float widest = 0;
        // A second pass without a width limit finds the preferred width, that of the text broken
        // only at its own newlines. The preferred height, in contrast, comes from the wrapped and
        // clipped lines.
        for (const Line& line : Lines(size, kUnbounded))
            widest = std::max(widest, line.width);
        layout._truncated = Clip(lines, size);
        float height = 0;
        for (const Line& line : lines)
            height += line.height;
        layout._fontSize = size;
        layout._preferredSize = {widest, height};
        Emit(layout, lines, height);
        return layout;
    }

private:
    const Font& FaceFor(const RichStyle& style) const {
        return style.bold && _settings.boldFont ? *_settings.boldFont : *_settings.font;
    }

    // `scale` applies a fitted size to explicit sizes too: with a font size of 40 fitted down to
    // 20, a <size=60> run is measured at 30.
    Item Measure(char32_t character, int span, float scale) {
        const RichStyle& style = _rich.spans[span].style;
        const ResolvedGlyph resolved = _library.Resolve(FaceFor(style), character);
        Item item{character, span, resolved.font, &_library.Glyph(*resolved.font, resolved.index), style.size * scale};
        item.advance = item.glyph->advance * item.size;
        return item;
    }

    void Kern(const Item& previous, Item& item) const {
        // Kerning pairs exist within one font, and a size change leaves no single scale, so in
        // both cases the kerning stays 0.
        if (previous.font != item.font || previous.size != item.size)
            return;
        const uint32_t left = previous.font->GlyphIndex(previous.character);
        item.kerning = item.font->Kerning(left, item.font->GlyphIndex(item.character)) * item.size;
    }

    // Greedy breaking: at the last space that keeps the line within maxWidth, else between characters, so a line never
    // overflows unless a single character is wider than the rectangle.
    std::vector<Line> Lines(float size, float maxWidth) {
        const float scale = size / _settings.fontSize;
        std::vector<Line> lines(1);
        float x = 0;
        int lastSpace = -1;  // index in the current line's items
        for (int span = 0; span < int(_rich.spans.size()); ++span) {
            for (const char32_t character : _rich.spans[span].text) {
                if (IsIgnorable(character))
                    continue;
                if (character == U'\n') {
                    // A newline opens a line at once, so text ending in one gets an empty last
                    // line, and empty text still has one line.
                    lines.emplace_back();
                    x = 0;
                    lastSpace = -1;
                    continue;
                }
                // Tabs are stored as plain spaces, with the width of a space.
                Item item = Measure(IsSpace(character) ? U' ' : character, span, scale);
                std::vector<Item>& items = lines.back().items;
                if (!items.empty())
                    Kern(items.back(), item);
                const float step = item.advance + (items.empty() ? 0 : item.kerning);
                // Spaces do not cause a break; they may run past the edge, and Finish trims them.
                // Requiring a non-empty line gives each line at least one character, even when the
                // width is 0.
                if (!IsSpace(item.character) && !items.empty() && x + step > maxWidth + kFitTolerance) {
                    Line next;
                    // The part after the last space moves down with the new character. With
                    // characters 10 wide and a limit of 45, the fifth one in "aa bb" would reach
                    // 50, so the first "b" is carried over and the lines become "aa" and "bb".
                    // Without a space nothing is carried, and the new character starts the line
                    // alone.
                    if (lastSpace >= 0) {
                        next.items.assign(items.begin() + lastSpace + 1, items.end());
                        items.resize(lastSpace + 1);
                    }
                    // This may reallocate `lines` and invalidate `items`, so the code below goes
                    // through lines.back().
                    lines.push_back(std::move(next));
                    lastSpace = -1;
                    // The width is measured afresh because the first carried item loses its
                    // kerning.
                    x = ItemsWidth(lines.back().items);
                    lines.back().items.push_back(item);
                    x += item.advance + (lines.back().items.size() > 1 ? item.kerning : 0);
                    continue;
                }
                if (IsSpace(item.character))
                    lastSpace = int(items.size());
                items.push_back(item);
                x += step;
            }
        }
        for (Line& line : lines)
            Finish(line, size);
        return lines;
    }

    void Finish(Line& line, float size) const {
        // Trimming comes before measuring, so trailing spaces do not shift centred or
        // right-aligned lines.
        while (!line.items.empty() && IsSpace(line.items.back().character))
            line.items.pop_back();
        line.width = ItemsWidth(line.items);
        // A line without items, or with nothing but spaces, takes the height of the base size;
        // otherwise the largest item decides.
        float lineSize = line.items.empty() ? size : 0;
        for (const Item& item : line.items)
            lineSize = std::max(lineSize, item.size);
        // Metrics come from the main font even where another font supplies glyphs, which keeps
        // line distances even.
        const Font& font = *_settings.font;
        // Extra line height is split evenly above and below. With line height 1.2, ascender 0.9
        // and descender -0.2 the gap is 0.1, so at size 40 the ascent is 38 and the descent 10.
        const float gap = std::max(0.0f, font.LineHeight() - (font.Ascender() - font.Descender()));
        line.ascent = lineSize * (font.Ascender() + gap / 2);
        line.height = lineSize * font.LineHeight() * _settings.lineSpacing;
        line.descent = lineSize * (gap / 2 - font.Descender());
    }

    bool Fits(const std::vector<Line>& lines) const {
        float height = 0;
        for (const Line& line : lines) {
            // Wrapped lines need this test too, since a single character can be wider than the
            // rectangle.
            if (line.width > _settings.size.x + kFitTolerance)
                return false;
            height += line.height;
        }
        return height <= _settings.size.y + kFitTolerance;
    }

    // The largest whole size in [minSize, maxSize] that fits; minSize when none does.
    float FitSize() {
        int low = int(std::ceil(_settings.minSize)), high = int(std::floor(_settings.maxSize));
        float best = _settings.minSize;
        // Binary search, which assumes that if a size fits, smaller ones do as well. Between 10
        // and 20 it tries 15, then 18 or 12, with a complete line break at each step. If the
        // limits hold no whole size, the loop is skipped and minSize is returned.
        while (low <= high) {
            const int middle = (low + high) / 2;
            const float width = _settings.wrap ? _settings.size.x : kUnbounded;
            if (Fits(Lines(float(middle), width))) {
                best = float(middle);
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return best;
    }

    // Drops what does not fit when the overflow mode asks for it; returns whether anything was dropped.
    bool Clip(std::vector<Line>& lines, float size) {
        if (_settings.overflow == TextOverflow::Overflow)
            return false;
        bool clipped = false;
        float height = 0;
        size_t kept = 0;
        // Lines are kept or dropped whole: a height of 100 holds two lines of 40. If even the
        // first is too tall, none remain.
        while (kept < lines.size() && height + lines[kept].height <= _settings.size.y + kFitTolerance) {
            height += lines[kept++].height;
        }
        if (kept < lines.size()) {
            lines.resize(kept);
            clipped = true;
            // The last kept line gets an ellipsis even if it fits the width, because text after it
            // was dropped.
            if (!lines.empty() && _settings.overflow == TextOverflow::Ellipsis)
                Shorten(lines.back(), size, true);
        }
        if (!_settings.wrap) {
            for (Line& line : lines) {
                if (line.width > _settings.size.x + kFitTolerance) {
                    Shorten(line, size, _settings.overflow == TextOverflow::Ellipsis);
                    clipped = true;
                }
            }
        }
        return clipped;
    }

    // Removes characters from the end until the line (with an ellipsis, when asked) fits the width.
    void Shorten(Line& line, float size, bool ellipsis) {
        const float scale = size / _settings.fontSize;
        // Read before anything is removed, so the ellipsis takes the style of the line's last
        // character even if that character goes.
        const int span = line.items.empty() ? 0 : line.items.back().span;
        std::vector<Item> tail;
        if (ellipsis && !_rich.spans.empty()) {
            // Glyph index 0 is the font's missing glyph; three full stops are used instead.
            const bool hasEllipsis = FaceFor(_rich.spans[span].style).GlyphIndex(kEllipsis) != 0;
            for (const char32_t c : hasEllipsis ? std::u32string(1, kEllipsis) : std::u32string(U"...")) {
                tail.push_back(Measure(c, span, scale));
            }
        }
        const float tailWidth = ItemsWidth(tail);
        // Spaces before the cut go too, so the ellipsis follows a visible character. Five
        // characters 10 wide with a tail of 12 in a width of 45 lose two, as 30 + 12 fits.
        while (!line.items.empty() && (ItemsWidth(line.items) + tailWidth > _settings.size.x + kFitTolerance ||
                                       IsSpace(line.items.back().character))) {
            line.items.pop_back();
        }
        line.items.insert(line.items.end(), tail.begin(), tail.end());
        // Finish recomputes the height from the remaining items. The old one is put back so that
        // losing a large character does not pull up the lines below.
        const float height = line.height;
        Finish(line, size);
        line.height = height;
    }

    void Emit(TextLayout& layout, const std::vector<Line>& lines, float textHeight) const {
        const Vec2 box = _settings.size;
        float top = box.y;
        // For a box of 100 and text of 60 the top is at 80, leaving 20 above and below.
        if (_settings.vertical == VerticalAlign::Middle)
            top = (box.y + textHeight) / 2;
        if (_settings.vertical == VerticalAlign::Bottom)
            top = textHeight;
        // The horizontal limits start inverted, so the first line replaces both.
        layout._bounds = {{kUnbounded, top - textHeight}, {-kUnbounded, top}};
        float cursor = top;
        for (const Line& line : lines) {
            float x = 0;
            if (_settings.horizontal == HorizontalAlign::Center)
                x = (box.x - line.width) / 2;
            if (_settings.horizontal == HorizontalAlign::Right)
                x = box.x - line.width;
            const float baseline = cursor - line.ascent;
            // The glyph count is filled in after EmitLine. It counts quads, and invisible
            // characters such as spaces may have none.
            TextLine record{int(layout._glyphs.size()), 0, baseline, line.width, line.height};
            layout._bounds.min.x = std::min(layout._bounds.min.x, x);
            layout._bounds.max.x = std::max(layout._bounds.max.x, x + line.width);
            EmitLine(layout, line, x, baseline);
            record.glyphCount = int(layout._glyphs.size()) - record.firstGlyph;
            layout._lines.push_back(record);
            cursor -= line.height;
        }
        // With no lines the infinite limits would remain, so the bounds collapse to a point.
        if (lines.empty())
            layout._bounds = {{0, top}, {0, top}};
    }

    void EmitLine(TextLayout& layout, const Line& line, float x, float baseline) const {
        // These mark where the current line's entries begin, so bars and link regions are not
        // joined across lines.
        const size_t firstStrike = layout._strikes.size(), firstLink = layout._links.size();
        int openLink = -1;
        for (size_t i = 0; i < line.items.size(); ++i) {
            const Item& item = line.items[i];
            const RichStyle& style = _rich.spans[item.span].style;
            if (i > 0)
                x += item.kerning;
            const GlyphInfo& glyph = *item.glyph;
            // The outline is limited to what the distance field can represent at this size. Colour
            // pictograms hold no distances and get none.
            const float outline =
                glyph.atlas == AtlasFormat::Rgba
                    ? 0.0f
                    : std::clamp(_settings.outlineWidth, 0.0f, FontLibrary::MaxOutlineEm() * item.size);
            if (glyph.visible) {
                GlyphQuad quad;
                quad.rect.min = {x + glyph.left * item.size, baseline + (glyph.top - glyph.height) * item.size};
                quad.rect.max = {x + (glyph.left + glyph.width) * item.size, baseline + glyph.top * item.size};
                quad.atlas = glyph.atlas;
                quad.atlasRect = glyph.atlasRect;
                // Pictograms keep their own colours and take only the opacity of the text.
                quad.color = glyph.atlas == AtlasFormat::Rgba ? Color::White().WithAlpha(style.color.a) : style.color;
                quad.outlineColor = _settings.outlineColor;
                quad.outlineWidth = outline;
                quad.distanceRange = FontLibrary::DistanceRangeEm() * item.size;
                layout._glyphs.push_back(quad);
            }
            const float right = x + item.advance;
            if (style.strike) {
                const float middle = baseline + kStrikeRiseEm * item.size, half = kStrikeThicknessEm * item.size / 2;
                StrikeLine bar{{{x, middle - half}, {right, middle + half}},
                               style.color,
                               _settings.outlineColor,
                               std::clamp(_settings.outlineWidth, 0.0f, FontLibrary::MaxOutlineEm() * item.size)};
                auto& strikes = layout._strikes;
                // Neighbouring bars merge when colour and lower edge match and the last bar ends
                // where this item began before kerning. Exact comparison of the edge works because
                // equal baseline and size repeat the same calculation; a new size starts a new
                // bar.
                const bool joins = strikes.size() > firstStrike && strikes.back().color == bar.color &&
                                   std::abs(strikes.back().rect.max.x - (x - (i > 0 ? item.kerning : 0))) < 0.5f &&
                                   strikes.back().rect.min.y == bar.rect.min.y;
                if (joins) {
                    strikes.back().rect.max.x = right;
                } else {
                    strikes.push_back(bar);
                }
            }
            if (style.link >= 0) {
                // The region spans the line's full ascent and descent, so gaps around small glyphs
                // respond as well.
                const TextRect area{{x, baseline - line.descent}, {right, baseline + line.ascent}};
                if (openLink == style.link && layout._links.size() > firstLink) {
                    layout._links.back().rect.max.x = right;
                } else {
                    layout._links.push_back({_rich.linkIds[style.link], area});
                }
            }
            // Updated for unlinked items too, so a link that resumes after other text gets a new
            // region with the same id.
            openLink = style.link;
            x = right;
        }
    }

    FontLibrary& _library;
    const TextSettings& _settings;
    RichText _rich;
};

TextLayout TextLayout::Build(FontLibrary& library, std::string_view text, const TextSettings& settings) {
    return TextLayoutBuilder(library, text, settings).Build();
}

std::optional<std::string_view> TextLayout::LinkAt(Vec2 point) const {
    // Where regions overlap, the one emitted first wins. The id is returned as a view, to be used
    // while the layout exists.
    for (const LinkRegion& link : _links) {
        if (link.rect.Contains(point))
            return link.id;
    }
    return std::nullopt;
}

}  // namespace engine
