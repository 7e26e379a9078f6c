// A debug picture of laid-out text: rasterises layouts on the CPU the way the interface shader is meant to draw them
// (every outline of a text first, then the fills) and writes /tmp/text_demo.png to look at.
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layout.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// One canvas unit maps to one pixel, so the box positions in the test have to fit within these
// numbers.
constexpr int kWidth = 1080, kHeight = 1100;

// An opaque float image stored row by row from the top. Drawing methods take canvas coordinates
// with y up and flip them only when they call Blend, which works in image coordinates.
class Picture {
public:
    Picture() : _pixels(size_t(kWidth) * kHeight) {
        for (int y = 0; y < kHeight; ++y) {
            const float t = float(y) / kHeight;
            for (int x = 0; x < kWidth; ++x)
                _pixels[size_t(y) * kWidth + x] = {0.30f - 0.1f * t, 0.45f - 0.15f * t, 0.75f - 0.2f * t, 1};
        }
    }

    // Mixes a colour over the pixel by alpha times the colour's own alpha. White at 0.35 over a
    // red value of 0.30 gives 0.30 + 0.70 * 0.35 = 0.545. Points outside the picture are dropped
    // here, so callers need no clipping of their own.
    void Blend(int x, int y, Color c, float alpha) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0)
            return;
        Color& p = _pixels[size_t(y) * kWidth + x];
        const float a = std::clamp(alpha * c.a, 0.0f, 1.0f);
        p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a, 1};
    }

    // Canvas rectangle (y up, offset by `origin`) to image pixels.
    void FillRect(Vec2 origin, const TextRect& rect, Color c, float alpha) {
        // Each pixel the rectangle touches is filled at full strength, without soft edges: 10.2 to
        // 12.5 covers rows 10, 11 and 12. The upper bound is exclusive, so a whole-number edge
        // does not spill into the next row.
        for (int y = int(std::floor(origin.y + rect.min.y)); y < int(std::ceil(origin.y + rect.max.y)); ++y) {
            for (int x = int(std::floor(origin.x + rect.min.x)); x < int(std::ceil(origin.x + rect.max.x)); ++x) {
                Blend(x, kHeight - 1 - y, c, alpha);
            }
        }
    }

    // The four strips lie inside the rectangle. Two of them overlap at each corner, so a
    // translucent colour comes out stronger there.
    void FrameRect(Vec2 origin, const TextRect& rect, Color c) {
        const float t = 2;
        FillRect(origin, {rect.min, {rect.max.x, rect.min.y + t}}, c, 1);
        FillRect(origin, {{rect.min.x, rect.max.y - t}, rect.max}, c, 1);
        FillRect(origin, {rect.min, {rect.min.x + t, rect.max.y}}, c, 1);
        FillRect(origin, {{rect.max.x - t, rect.min.y}, rect.max}, c, 1);
    }

    // The passes run from back to front: strike outlines, glyph outlines, glyph fills, strike
    // bars. If each glyph were finished before the next, a wide outline would cover part of its
    // neighbour's fill. The library has to be the one the layout was built with, since the glyphs
    // refer to its atlases.
    void Draw(FontLibrary& library, const TextLayout& layout, Vec2 origin) {
        for (const StrikeLine& bar : layout.Strikes()) {
            const Vec2 grow{bar.outlineWidth, bar.outlineWidth};
            FillRect(origin, {bar.rect.min - grow, bar.rect.max + grow}, bar.outlineColor, 1);
        }
        for (const GlyphQuad& glyph : layout.Glyphs())
            DrawGlyph(library, glyph, origin, true);
        for (const GlyphQuad& glyph : layout.Glyphs())
            DrawGlyph(library, glyph, origin, false);
        for (const StrikeLine& bar : layout.Strikes())
            FillRect(origin, bar.rect, bar.color, 1);
    }

    bool Save(const char* path) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            return false;
        auto* out = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color& p = _pixels[size_t(y) * kWidth + x];
                // Rows are stepped by the surface's pitch in bytes, which may be larger than 4 *
                // kWidth.
                uint8_t* o = out + size_t(y) * surface->pitch + size_t(x) * 4;
                o[0] = uint8_t(std::lround(p.r * 255));
                o[1] = uint8_t(std::lround(p.g * 255));
                o[2] = uint8_t(std::lround(p.b * 255));
                o[3] = 255;
            }
        }
        // IMG_SavePNG returns 0 on success. The surface is freed whether or not the write worked.
        const bool saved = IMG_SavePNG(surface, path) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

private:
    // Bilinear lookup at a position in atlas pixels. An atlas with fewer than four bytes per pixel
    // leaves the remaining channels at 0, so a single-channel atlas delivers its value in r.
    static Color Sample(const GlyphAtlas& atlas, float u, float v) {
        const int bpp = atlas.BytesPerPixel();
        // Pixel centres lie at half positions: u = 10.5 reads pixel 10 alone, and u = 11 takes
        // half of pixel 10 and half of pixel 11.
        const float fx = u - 0.5f, fy = v - 0.5f;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const float tx = fx - x0, ty = fy - y0;
        float sum[4] = {0, 0, 0, 0};
        // The low bit of k picks the left or right neighbour and the high bit the upper or lower
        // one. Neighbours beyond the atlas are clamped to its edge, which keeps the index in
        // range.
        for (int k = 0; k < 4; ++k) {
            const int x = std::clamp(x0 + (k & 1), 0, atlas.Width() - 1),
                      y = std::clamp(y0 + (k >> 1), 0, atlas.Height() - 1);
            const float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
            const uint8_t* p = &atlas.Pixels()[(size_t(y) * atlas.Width() + x) * bpp];
            for (int c = 0; c < bpp; ++c)
                sum[c] += w * p[c] / 255.0f;
        }
        return {sum[0], sum[1], sum[2], sum[3]};
    }

    void DrawGlyph(FontLibrary& library, const GlyphQuad& glyph, Vec2 origin, bool outlinePass) {
        const GlyphAtlas& atlas = library.Atlas(glyph.atlas);
        // Colour glyphs have no outline, so they are drawn once, in the fill pass.
        if (glyph.atlas == AtlasFormat::Rgba && outlinePass)
            return;
        const TextRect& r = glyph.rect;
        for (int y = int(std::floor(origin.y + r.min.y)); y < int(std::ceil(origin.y + r.max.y)); ++y) {
            for (int x = int(std::floor(origin.x + r.min.x)); x < int(std::ceil(origin.x + r.max.x)); ++x) {
                // The pixel's centre, moved back into the layout's own coordinates.
                const float cx = x + 0.5f - origin.x, cy = y + 0.5f - origin.y;
                const float u = glyph.atlasRect.x + (cx - r.min.x) / r.Width() * glyph.atlasRect.width;
                // Measured from the top of the glyph because atlas rows run downwards while canvas
                // y runs up.
                const float v = glyph.atlasRect.y + (r.max.y - cy) / r.Height() * glyph.atlasRect.height;
                const Color s = Sample(atlas, u, v);
                if (glyph.atlas == AtlasFormat::Rgba) {
                    // A colour glyph keeps the colours of its picture and takes only the alpha
                    // from the text colour.
                    Blend(x, kHeight - 1 - y, {s.r, s.g, s.b, glyph.color.a}, s.a);
                    continue;
                }
                // One canvas unit is one pixel here, so the soft edge is one unit wide.
                const float inside = (s.r - 0.5f) * glyph.distanceRange;
                // Adding the width moves the edge outwards: a point 5 units outside the glyph is 4
                // units inside an outline 9 wide.
                const float edge = outlinePass ? inside + glyph.outlineWidth : inside;
                // On the edge itself the coverage is 0.5; it reaches 1 half a unit inside and 0
                // half a unit outside.
                const float alpha = std::clamp(edge + 0.5f, 0.0f, 1.0f);
                Blend(x, kHeight - 1 - y, outlinePass ? glyph.outlineColor : glyph.color, alpha);
            }
        }
    }

    std::vector<Color> _pixels;
};

// Only the loading of the bold font, the number of links and the saving of the picture are
// checked. How the text looks has to be judged by eye, with the frames showing each text's box and
// its links.
TEST(TextDemo, WritesAPictureOfLaidOutText) {
    FontLibrary library;
    const GameFonts fonts = LoadGameFonts(library);
    ASSERT_NE(fonts.bold, nullptr);
    Picture picture;
    const Color frame{1, 1, 1, 0.35f};
    // Takes the settings by value, so filling in the fonts leaves the caller's copy alone. The
    // origin is the lower left corner of the text box, and the layout is returned for further
    // checks.
    const auto Place = [&](std::string_view text, TextSettings settings, Vec2 origin) {
        settings.font = fonts.regular;
        settings.boldFont = fonts.bold;
        const TextLayout layout = TextLayout::Build(library, text, settings);
        picture.FrameRect(origin, {{0, 0}, settings.size}, frame);
        for (const LinkRegion& link : layout.Links())
            picture.FrameRect(origin, link.rect, {1, 0.8f, 0.2f, 1});
        picture.Draw(library, layout, origin);
        return layout;
    };

    TextSettings title;
    title.fontSize = 110;
    title.outlineWidth = 9;
    title.size = {1000, 140};
    title.horizontal = HorizontalAlign::Center;
    title.vertical = VerticalAlign::Middle;
    // The escapes are UTF-8 bytes. A hex digit placed directly after one would be read as part of
    // it, so keep a space or other character in between.
    Place("SCRAPSTORM \xF0\x9F\x94\xA5", title, {40, 930});

    TextSettings paragraph;
    paragraph.fontSize = 44;
    paragraph.size = {760, 420};
    paragraph.lineSpacing = 1.05f;
    // Mixes nested tags, strikethrough, escaped angle brackets and a tag name that is not used
    // elsewhere here, in a box narrow enough to need several lines.
    const TextLayout body = Place(
        "Smash the <color=#FFC233>robots</color>, grab their scrap and build a <size=120%>bigger</size> hand. "
        "Read the <link=\"terms\"><color=#7CC8FF>terms of service</color></link> \xF0\x9F\x93\x9C before you play. "
        "Price <s>500</s> <color=gold>250</color> \xF0\x9F\x92\xB0 <b>\xE2\x9C\x85</b> <wobble> &lt;tag&gt;",
        paragraph, {160, 470});
    EXPECT_EQ(body.Links().size(), 1u);

    // No font size is given: best fit picks one between minSize and maxSize for the box.
    TextSettings fit;
    fit.bestFit = true;
    fit.minSize = 32;
    fit.maxSize = 90;
    fit.size = {480, 110};
    fit.horizontal = HorizontalAlign::Center;
    fit.vertical = VerticalAlign::Middle;
    Place("Claim reward \xE2\xAD\x90", fit, {300, 320});

    // With wrapping off the text is wider than its 520 units, so it has to be shortened with an
    // ellipsis.
    TextSettings cut;
    cut.fontSize = 40;
    cut.wrap = false;
    cut.overflow = TextOverflow::Ellipsis;
    cut.size = {520, 60};
    cut.horizontal = HorizontalAlign::Right;
    Place("A name far too long for its little label", cut, {280, 220});

    // Copies the settings above, including wrap = false, and then replaces the overflow mode so
    // that the line is left whole.
    TextSettings small = cut;
    small.fontSize = 32;
    small.overflow = TextOverflow::Overflow;
    small.size = {900, 50};
    small.horizontal = HorizontalAlign::Left;
    small.bold = false;
    Place("Regular face at the smallest size: 1234567890 AVATAR Wave", small, {90, 100});

    ASSERT_TRUE(picture.Save("/tmp/text_demo.png")) << IMG_GetError();
}

}  // namespace
}  // namespace engine
