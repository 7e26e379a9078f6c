/*
 * Builds text layouts from the game's own faces and compares the lines, glyph quads, link regions
 * and strike bars with what the source text and rectangle allow. The layout tests share a fixture
 * that owns the font library and hands out ready settings; a test adjusts those settings and
 * passes them to TextLayout::Build. The markup parser, the UTF-8 decoder, the glyph atlas and the
 * font library are also tested directly, without the fixture. Coordinates have y pointing up, so a
 * line's top has a larger y than its baseline.
 */
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/rich_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

// Loads the game's faces once; every test lays out with them.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        _fonts = LoadGameFonts(_library);
        // A fatal failure here keeps the test body from running, so no test lays out text with a
        // null face.
        ASSERT_NE(_fonts.regular, nullptr);
        ASSERT_NE(_fonts.bold, nullptr);
        ASSERT_NE(_fonts.pictograms, nullptr);
    }

    // Fills in only the faces, font size and rectangle. Wrapping, overflow, alignment and best fit
    // keep their TextSettings defaults, and a test that depends on another mode sets it on the
    // returned copy.
    TextSettings Settings(Vec2 size, float fontSize = 40) const {
        TextSettings settings;
        settings.font = _fonts.regular;
        settings.boldFont = _fonts.bold;
        settings.fontSize = fontSize;
        settings.size = size;
        return settings;
    }

    // Declared before _fonts so that it is destroyed after it. gtest makes a new fixture object
    // for each test, so atlas contents do not carry over from one test to the next.
    FontLibrary _library;
    GameFonts _fonts;
};

float MaxGlyphRight(const TextLayout& layout) {
    // A layout without glyphs returns this start value, which passes any upper bound. Callers must
    // first check that something was laid out.
    float right = -1e9f;
    for (const GlyphQuad& glyph : layout.Glyphs())
        right = std::max(right, glyph.rect.max.x);
    return right;
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string text = "Collect the scrap before the storm reaches the yard and melts every last bolt";
    std::vector<int> wordLengths;
    // For the last word find() returns npos, which min() clamps to the text size; end + 1 then
    // ends the loop. "Collect the" gives end 7 and length 7, then start 8 and length 3. This
    // relies on single spaces, since a double one would add a word of length 0, and on ASCII text,
    // where bytes and glyphs match in number.
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        wordLengths.push_back(int(end - start));
        start = end + 1;
    }
    for (const float width : {220.0f, 400.0f, 700.0f}) {
        SCOPED_TRACE(width);
        TextLayout layout = TextLayout::Build(_library, text, Settings({width, 2000}));
        ASSERT_GT(layout.Lines().size(), 1u);
        // Every line holds whole words: its glyph count is the sum of a run of word lengths.
        size_t word = 0;
        for (const TextLine& line : layout.Lines()) {
            EXPECT_LE(line.width, width + 0.01f);
            // Spaces produce no glyphs, so a line "Collect the" counts 7 + 3 = 10. If a line ended
            // inside a word, say after 9 glyphs, the sum would step from 7 to 10 and miss the
            // count.
            int glyphs = 0;
            while (word < wordLengths.size() && glyphs < line.glyphCount)
                glyphs += wordLengths[word++];
            EXPECT_EQ(glyphs, line.glyphCount);
        }
        // Catches words lost at the end of the text, which the per-line sums alone would not
        // notice.
        EXPECT_EQ(word, wordLengths.size());
        // Side bearings and the outline may reach a little past the advance, never a whole glyph.
        EXPECT_LE(MaxGlyphRight(layout), width + 10);
    }
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLine) {
    // The word has no space to break at, so the layout has to split it between letters to respect
    // the width.
    TextLayout layout = TextLayout::Build(_library, "Supercalifragilistic", Settings({150, 1000}));
    EXPECT_GT(layout.Lines().size(), 2u);
    for (const TextLine& line : layout.Lines())
        EXPECT_LE(line.width, 150.01f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings = Settings({500, 130});
    settings.bestFit = true;
    settings.minSize = 20;
    settings.maxSize = 120;
    const std::string text = "Daily reward ready to claim";
    TextLayout fitted = TextLayout::Build(_library, text, settings);
    const float size = fitted.FontSize();
    // The size must lie strictly between the limits. Then it was the rectangle that decided it,
    // not minSize or maxSize, and the check one unit larger below means something.
    EXPECT_GT(size, 20);
    EXPECT_LT(size, 120);
    EXPECT_LE(fitted.Bounds().Height(), 130.01f);
    for (const TextLine& line : fitted.Lines())
        EXPECT_LE(line.width, 500.01f);
    // One unit larger would not fit.
    settings.bestFit = false;
    settings.fontSize = size + 1;
    TextLayout larger = TextLayout::Build(_library, text, settings);
    float widest = 0;
    for (const TextLine& line : larger.Lines())
        widest = std::max(widest, line.width);
    // Too much in either direction is enough. Wrapping is on by default, so a larger size may show
    // up as an extra line and more height while every line still stays within 500.
    EXPECT_TRUE(larger.Bounds().Height() > 130.01f || widest > 500.01f);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        float expectedLeft;  // as a share of the free width
        float expectedTop;   // as a share of the free height, from the top
    };
    // The two axes are independent, so three cases cover the start, middle and end of both without
    // trying all nine pairs.
    const Case cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                          {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                          {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}};
    for (const Case& c : cases) {
        TextSettings settings = Settings({800, 400});
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        TextLayout layout = TextLayout::Build(_library, "Play", settings);
        const TextRect bounds = layout.Bounds();
        // With a text 100 wide, 700 of the 800 units are free: left gives 0, centre 350 and right
        // 700. The vertical check below measures the gap from the top edge, hence 400 - max.y.
        EXPECT_NEAR(bounds.min.x, (800 - bounds.Width()) * c.expectedLeft, 0.01f);
        EXPECT_NEAR(400 - bounds.max.y, (400 - bounds.Height()) * c.expectedTop, 0.01f);
    }
}

TEST_F(TextLayoutTest, OverflowModesDropWhatDoesNotFit) {
    TextSettings settings = Settings({300, 100});
    // Without wrapping the text has to stay on one line, so the overflow mode alone decides what
    // happens past 300.
    settings.wrap = false;
    const std::string text = "A very long single line of text";
    TextLayout overflow = TextLayout::Build(_library, text, settings);
    EXPECT_GT(overflow.Lines()[0].width, 300);
    EXPECT_FALSE(overflow.Truncated());

    // The same settings object is changed step by step, so each block inherits what the one before
    // it set. The last block still runs with Ellipsis.
    settings.overflow = TextOverflow::Truncate;
    TextLayout truncated = TextLayout::Build(_library, text, settings);
    EXPECT_TRUE(truncated.Truncated());
    EXPECT_LE(truncated.Lines()[0].width, 300.01f);

    settings.overflow = TextOverflow::Ellipsis;
    TextLayout ellipsis = TextLayout::Build(_library, text, settings);
    EXPECT_LE(ellipsis.Lines()[0].width, 300.01f);
    // The + 1 turns this into "no more glyphs than the truncated text": the ellipsis has to take
    // its room from letters.
    EXPECT_LT(ellipsis.Glyphs().size(), truncated.Glyphs().size() + 1);

    // Wrapped text taller than the rectangle keeps only the lines that fit.
    settings.wrap = true;
    settings.size = {300, 110};
    TextLayout lines = TextLayout::Build(_library, text + " " + text, settings);
    EXPECT_TRUE(lines.Truncated());
    EXPECT_LE(lines.Bounds().Height(), 110.01f);
    // Without this an empty layout would pass the height check too.
    EXPECT_GE(lines.Lines().size(), 1u);
}

TEST(RichText, ParsesNestedTagsAndLeavesUnknownOnesAsText) {
    RichStyle base;
    base.size = 40;
    // Expected spans: "a" plain, "b" coloured, "c" at 50% of 40 = 20, "d" bold at 20, "e" bold at
    // 40, and the rest as text. The unknown <wobble> and the </s> that closes nothing share the
    // base style with "f", so the three join into one span.
    const RichText rich = ParseRichText("a<color=#FF000080>b<size=50%>c<b>d</size>e</b></color><wobble>f</s>", base);
    ASSERT_EQ(rich.spans.size(), 6u);
    EXPECT_EQ(rich.spans[0].text, U"a");
    EXPECT_EQ(rich.spans[1].style.color, Color::FromHex(0xFF000080));
    EXPECT_EQ(rich.spans[2].text, U"c");
    EXPECT_FLOAT_EQ(rich.spans[2].style.size, 20);
    EXPECT_TRUE(rich.spans[3].style.bold);
    EXPECT_FLOAT_EQ(rich.spans[3].style.size, 20);
    // Closing <size> inside <b> restores only the size.
    EXPECT_EQ(rich.spans[4].text, U"e");
    EXPECT_TRUE(rich.spans[4].style.bold);
    EXPECT_FLOAT_EQ(rich.spans[4].style.size, 40);
    EXPECT_EQ(rich.spans[5].text, U"<wobble>f</s>");
    EXPECT_EQ(rich.spans[5].style, base);

    // A tag with a bad or empty value, or without its closing bracket, stays as written. Entities
    // are decoded to plain characters that are not read as tags again, so "&lt;b&gt;" shows "<b>"
    // and turns nothing bold.
    const struct {
        const char* markup;
        const char32_t* text;
    } literal[] = {
        {"<size=abc>x", U"<size=abc>x"}, {"<color=#12>x", U"<color=#12>x"}, {"a < b", U"a < b"}, {"<b", U"<b"},
        {"&lt;b&gt; &amp;", U"<b> &"},   {"<link=>x", U"<link=>x"}};
    for (const auto& c : literal) {
        const RichText parsed = ParseRichText(c.markup, base);
        ASSERT_EQ(parsed.spans.size(), 1u) << c.markup;
        EXPECT_EQ(parsed.spans[0].text, c.text) << c.markup;
    }
}

TEST(RichText, EscapedDataCannotInjectTags) {
    // Holds both a tag and a ready-made entity. Escaping must cover the ampersand as well, or
    // "&lt;" would come back as "<" and differ from the name.
    const std::string name = "<color=red>Bob</color> &lt;";
    const RichText rich = ParseRichText("<b>" + EscapeRichText(name) + "</b>", RichStyle{});
    ASSERT_EQ(rich.spans.size(), 1u);
    EXPECT_EQ(rich.spans[0].text, DecodeUtf8(name));
    EXPECT_TRUE(rich.spans[0].style.bold);
}

TEST(RichText, DecodesUtf8AndReplacesBrokenBytes) {
    // Sequences of one to four bytes in a row. For the second character, C3 A9 gives (0x03 << 6) |
    // 0x29 = 0xE9.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA5"), U"a\u00E9\u20AC\U0001F525");
    // A lead byte cut off by the end of the text yields one replacement character; the overlong
    // pair below yields one for each byte.
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong form of '/'
}

TEST_F(TextLayoutTest, LinksBecomeRectanglesThatMapClicksToIds) {
    // The narrow width forces the first link to wrap. Each piece gets a region of its own with the
    // same id, so three or more regions reduce to two ids in the set.
    TextSettings settings = Settings({260, 1000});
    TextLayout layout = TextLayout::Build(
        _library,
        "Read the <link=\"https://example.org/terms\">terms of service</link> and <link='privacy'>privacy</link>",
        settings);
    ASSERT_GE(layout.Links().size(), 3u);  // the first link wraps onto a second line
    std::set<std::string> ids;
    for (const LinkRegion& link : layout.Links()) {
        ids.insert(link.id);
        const Vec2 middle = (link.rect.min + link.rect.max) * 0.5f;
        // Has to be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(layout.LinkAt(middle).has_value());
        EXPECT_EQ(*layout.LinkAt(middle), link.id);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"https://example.org/terms", "privacy"}));
    // The start of the first line ("Read") is not a link.
    const TextLine& first = layout.Lines()[0];
    // A point just above the baseline, inside the first letter. The next check takes a point
    // outside the rectangle altogether.
    EXPECT_FALSE(layout.LinkAt({5, first.baseline + 5}).has_value());
    EXPECT_FALSE(layout.LinkAt({-50, -50}).has_value());
}

TEST_F(TextLayoutTest, StrikeThroughCoversTheStruckWordsOnly) {
    TextLayout layout = TextLayout::Build(_library, "was <s>100</s> now 50", Settings({1000, 200}));
    ASSERT_EQ(layout.Strikes().size(), 1u);
    const StrikeLine& bar = layout.Strikes()[0];
    // Glyphs 3..5 are "100"; the bar spans them and lies between baseline and cap height.
    const auto& glyphs = layout.Glyphs();
    // The 10 units of slack allow for side bearings at the ends. The check against glyph 6, the
    // "n" of "now", has no slack: the bar must stop before the next word.
    EXPECT_LT(bar.rect.min.x, glyphs[3].rect.min.x + 10);
    EXPECT_GT(bar.rect.max.x, glyphs[5].rect.max.x - 10);
    EXPECT_LT(bar.rect.max.x, glyphs[6].rect.min.x);
    EXPECT_GT(bar.rect.min.y, layout.Lines()[0].baseline);
}

TEST_F(TextLayoutTest, MissingGlyphsFallBackToColourPictograms) {
    TextLayout layout = TextLayout::Build(_library, "Hot \xF0\x9F\x94\xA5\xEF\xB8\x8F!", Settings({800, 200}));
    ASSERT_EQ(layout.Glyphs().size(), 5u);  // H o t, the flame (its variation selector is not drawn), !
    const GlyphQuad& flame = layout.Glyphs()[3];
    ASSERT_EQ(flame.atlas, AtlasFormat::Rgba);
    EXPECT_GT(flame.rect.Width(), 20);
    // The pictogram arrives in colour: some pixel of it is strongly red and opaque.
    const GlyphAtlas& atlas = _library.ColorAtlas();
    bool red = false;
    for (int y = 0; y < flame.atlasRect.height; ++y) {
        for (int x = 0; x < flame.atlasRect.width; ++x) {
            // Rows are as long as the atlas is wide, with four bytes to a pixel. In an atlas 512
            // wide, a glyph placed at (10, 2) starts at byte (2 * 512 + 10) * 4 = 4136.
            const uint8_t* p =
                &atlas.Pixels()[(size_t(flame.atlasRect.y + y) * atlas.Width() + flame.atlasRect.x + x) * 4];
            // High red alone would also accept white, so green has to be low as well.
            red = red || (p[0] > 200 && p[1] < 150 && p[3] > 200);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_EQ(layout.Glyphs()[2].atlas, AtlasFormat::Distance);
}

TEST_F(TextLayoutTest, KernsPairsThatTheFaceTightens) {
    const Font& font = *_fonts.bold;
    // Kerning is given for a font size of 1 and grows with the size: -0.05 would pull a pair 5
    // units together at size 100.
    const float av = font.Kerning(font.GlyphIndex(U'A'), font.GlyphIndex(U'V'));
    EXPECT_LT(av, -0.01f);
    EXPECT_EQ(font.Kerning(font.GlyphIndex(U'o'), font.GlyphIndex(U'o')), 0);
    // "AV" is narrower than "A" and "V" laid out apart by exactly the kerning.
    TextSettings settings = Settings({1000, 200}, 100);
    // The width is copied out as a float before the temporary layout is destroyed at the end of
    // the statement.
    const float pair = TextLayout::Build(_library, "AV", settings).Lines()[0].width;
    const float apart = TextLayout::Build(_library, "A", settings).Lines()[0].width +
                        TextLayout::Build(_library, "V", settings).Lines()[0].width;
    EXPECT_NEAR(pair, apart + av * 100, 0.01f);
}

TEST(GlyphAtlas, GrowsWithoutMovingPlacedGlyphs) {
    // Starts at 32 x 32 and may grow to a side of 256. Sixty blocks of at least 5 x 6 pixels need
    // 1800 or more, against 1024 at the start, so it is bound to grow.
    GlyphAtlas atlas(AtlasFormat::Distance, 32, 32, 256);
    std::vector<std::pair<AtlasRect, uint8_t>> placed;
    for (int i = 0; i < 60; ++i) {
        const int w = 5 + i % 7, h = 6 + i % 5;
        // Each block is filled with a number of its own from 1 to 60, so an overlap or a shifted
        // row shows up as a wrong value.
        const std::vector<uint8_t> block(size_t(w) * h, uint8_t(i + 1));
        const std::optional<AtlasRect> rect = atlas.Add(w, h, block.data());
        ASSERT_TRUE(rect.has_value());
        placed.push_back({*rect, uint8_t(i + 1)});
    }
    EXPECT_GT(atlas.SizeRevision(), 0);
    EXPECT_GT(atlas.Width() * atlas.Height(), 32 * 32);
    for (const auto& [rect, value] : placed) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                // The row length must come from the current Width(), since growing changes it even
                // though the rectangles keep their coordinates.
                ASSERT_EQ(atlas.Pixels()[size_t(y) * atlas.Width() + x], value) << "glyph " << int(value);
            }
        }
    }
    // A growth leaves one dirty rectangle that covers everything, so the whole texture is sent again.
    ASSERT_FALSE(atlas.DirtyRects().empty());
    EXPECT_EQ(atlas.DirtyRects().front(), (AtlasRect{0, 0, atlas.Width(), atlas.Height()}));
    // With the list cleared and no growth needed, a new glyph should mark only its own rectangle.
    atlas.ClearDirty();
    const uint8_t one = 7;
    const std::optional<AtlasRect> small = atlas.Add(1, 1, &one);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(atlas.DirtyRects(), std::vector<AtlasRect>{*small});
    // Past its largest side it refuses instead of growing.
    GlyphAtlas tiny(AtlasFormat::Rgba, 8, 8, 8);
    const std::vector<uint8_t> big(16 * 16 * 4, 255);
    EXPECT_FALSE(tiny.Add(16, 16, big.data()).has_value());
}

TEST(FontLibrary, GlyphsStayValidWhileTheAtlasGrows) {
    FontLibrary library(64);
    const Font* font = library.Load(font_paths::kBold);
    ASSERT_NE(font, nullptr);
    // Kept as a copy, to be compared with what the library returns after the atlas has grown.
    const GlyphInfo first = library.Glyph(*font, font->GlyphIndex(U'A'));
    // Looks up the pixels and the width anew at each call, because both may change as the atlas
    // grows; an iterator kept from before could dangle.
    const auto FirstRow = [&] {
        const GlyphAtlas& atlas = library.DistanceAtlas();
        const auto start = atlas.Pixels().begin() + ptrdiff_t(first.atlasRect.y) * atlas.Width() + first.atlasRect.x;
        return std::vector<uint8_t>(start, start + first.atlasRect.width);
    };
    const std::vector<uint8_t> before = FirstRow();
    // Covers 57 characters, including the punctuation between 'Z' and 'a', to fill the atlas past
    // its first size.
    for (char32_t c = U'B'; c <= U'z'; ++c)
        library.Glyph(*font, font->GlyphIndex(c));
    const GlyphAtlas& atlas = library.DistanceAtlas();
    EXPECT_GT(atlas.SizeRevision(), 0);
    // Asking for the same glyph again must return the place it already has, not add a second copy.
    EXPECT_EQ(library.Glyph(*font, font->GlyphIndex(U'A')).atlasRect, first.atlasRect);
    EXPECT_EQ(FirstRow(), before);
    EXPECT_EQ(library.Load("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
}  // namespace engine
