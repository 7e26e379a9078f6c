/*
 * Turns styled text into canvas quads, measures it and finds links in it, with TextLayout doing
 * the line work. SettingsFor translates a style for all three jobs, so drawing and link lookup
 * agree on where glyphs lie. Drawing goes through a layout cache, while measuring and link lookup
 * lay the text out afresh. Layout writes glyph pixels into the library's atlases, and Upload later
 * copies them to textures when an atlas id is resolved.
 */
#include "engine/ui/text_renderer.h"

#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/ui/draw_list.h"

#include <algorithm>

namespace engine {
namespace {

HorizontalAlign HorizontalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            return HorizontalAlign::Left;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            return HorizontalAlign::Right;
        // Top and Bottom land here with the centre values, as they name no side.
        default:
            return HorizontalAlign::Center;
    }
}

VerticalAlign VerticalOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            return VerticalAlign::Top;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            return VerticalAlign::Bottom;
        // Left and Right land here, as they name no vertical edge.
        default:
            return VerticalAlign::Middle;
    }
}

/// A very wide box for measuring without wrapping.
constexpr float kUnboundedWidth = 1e6f;

/// Layouts kept for drawing: more than the interface shows at once; past it the cache starts again.
constexpr size_t kMaxCachedLayouts = 512;

size_t HashOf(std::string_view text, const TextSettings& settings) {
    // Only the text and five numbers are mixed in, so settings that differ elsewhere, say in
    // alignment, share a hash. LayoutFor therefore compares text and settings in full before it
    // trusts a match.
    size_t hash = std::hash<std::string_view>()(text);
    for (float value : {settings.fontSize, settings.size.x, settings.size.y, settings.color.a, settings.outlineWidth})
        hash = hash * 31 + std::hash<float>()(value);
    return hash;
}

}  // namespace

FontTextRenderer::FontTextRenderer() : _library(kInitialAtlasSide) {
    _fonts = LoadGameFonts(_library);
    // The callbacks capture `this` and refer to the slots, so the renderer must stay at one
    // address until the destructor unregisters them. The ids stay the same when the textures
    // behind them are replaced.
    _distance.id = UiTextures::Register([this] { return Upload(_library.DistanceAtlas(), _distance); });
    _color.id = UiTextures::Register([this] { return Upload(_library.ColorAtlas(), _color); });
}

FontTextRenderer::~FontTextRenderer() {
    UiTextures::Unregister(_distance.id);
    UiTextures::Unregister(_color.id);
}

void FontTextRenderer::ReleaseGpu() {
    // Ids and cached layouts survive, since layouts hold atlas pixel places and no texture
    // handles; the empty slot makes the next Upload build a new texture.
    _distance.texture.reset();
    _color.texture.reset();
}

TextSettings FontTextRenderer::SettingsFor(const TextStyle& style, const Vec2& size) const {
    TextSettings settings;
    // Either face may be missing, but not both: callers check that before laying out.
    settings.font = _fonts.bold ? _fonts.bold : _fonts.regular;
    settings.boldFont = _fonts.bold;
    settings.fontSize = style.fontSize;
    settings.size = size;
    settings.horizontal = HorizontalOf(style.alignment);
    settings.vertical = VerticalOf(style.alignment);
    settings.lineSpacing = style.lineSpacing;
    settings.wrap = style.wrap;
    settings.bestFit = style.bestFit;
    // Keeps the best-fit range in order: a style with minimum 40 and size 32 gives 32 to 32.
    settings.minSize = std::min(style.minFontSize, style.fontSize);
    settings.maxSize = style.fontSize;
    settings.richText = style.richText;
    settings.color = style.color;
    settings.outlineColor = style.outlineColor;
    // std::clamp needs its upper bound at or above 0, so the font size must not be negative.
    settings.outlineWidth = std::clamp(style.outlineWidth, 0.0f, FontLibrary::MaxOutlineEm() * style.fontSize);
    return settings;
}

void FontTextRenderer::Build(std::string_view text, const TextStyle& style, const Rect& rect, const UiQuad& base,
                             UiDrawList& out) {
    if (!_fonts.regular && !_fonts.bold)
        return;
    // This reference points into the cache and holds until the next LayoutFor call, which may
    // clear or overwrite the entry.
    const TextLayout& layout = LayoutFor(text, SettingsFor(style, rect.Size()));
    const Vec2 origin = rect.Min();
    auto quadFor = [&](const GlyphQuad& glyph) {
        UiQuad quad = base;
        quad.rect = {origin.x + glyph.rect.min.x, origin.y + glyph.rect.min.y, glyph.rect.Width(), glyph.rect.Height()};
        GlyphAtlas& atlas = _library.Atlas(glyph.atlas);
        const float width = static_cast<float>(atlas.Width());
        const float height = static_cast<float>(atlas.Height());
        // Atlas rows run top-down and are uploaded as they are, so the quad's bottom edge samples the rectangle's
        // last row: the texture rectangle starts there and runs upwards with a negative height.
        const AtlasRect& place = glyph.atlasRect;
        // In an atlas 1024 high, a glyph at y 256 with height 64 starts at 320 / 1024 = 0.3125 and
        // runs by -0.0625 up to 0.25.
        quad.uv = {place.x / width, (place.y + place.height) / height, place.width / width, -place.height / height};
        return quad;
    };
    // Outlines first: the whole glyph grown by the outline width, in the outline's colour.
    for (const GlyphQuad& glyph : layout.Glyphs()) {
        if (glyph.atlas != AtlasFormat::Distance || glyph.outlineWidth <= 0 || glyph.outlineColor.a <= 0)
            continue;
        UiQuad quad = quadFor(glyph);
        quad.texture = _distance.id;
        quad.coverageTexture = true;
        quad.distanceRange = glyph.distanceRange;
        // Both colours are the outline's, so this quad also paints the glyph's inside, which the
        // fill pass then covers.
        quad.color = glyph.outlineColor;
        quad.outlineColor = glyph.outlineColor;
        quad.outlineWidth = glyph.outlineWidth;
        out.quads.push_back(quad);
    }
    // Strikes come between the passes: over the outlines, under the letter fills. The quad grows
    // by the outline on each side, so a 100 by 4 bar with outline 4 becomes 108 by 12.
    for (const StrikeLine& strike : layout.Strikes()) {
        UiQuad quad = base;
        quad.rect = {origin.x + strike.rect.min.x - strike.outlineWidth,
                     origin.y + strike.rect.min.y - strike.outlineWidth, strike.rect.Width() + strike.outlineWidth * 2,
                     strike.rect.Height() + strike.outlineWidth * 2};
        quad.color = strike.color;
        quad.outlineColor = strike.outlineColor;
        quad.outlineWidth = strike.outlineWidth;
        out.quads.push_back(quad);
    }
    for (const GlyphQuad& glyph : layout.Glyphs()) {
        UiQuad quad = quadFor(glyph);
        if (glyph.atlas == AtlasFormat::Rgba) {
            quad.texture = _color.id;
            quad.color = Color(1, 1, 1, glyph.color.a);
        } else {
            quad.texture = _distance.id;
            quad.coverageTexture = true;
            quad.distanceRange = glyph.distanceRange;
            quad.color = glyph.color;
            // The outline pass has drawn the outline already, and `base` may carry a width of its
            // own.
            quad.outlineWidth = 0;
        }
        out.quads.push_back(quad);
    }
}

const TextLayout& FontTextRenderer::LayoutFor(std::string_view text, const TextSettings& settings) {
    // Glyphs keep their atlas pixels when an atlas grows (texture coordinates follow from its size at drawing), so
    // a layout stays good for as long as its text and settings do.
    const size_t hash = HashOf(text, settings);
    if (auto found = _layouts.find(hash); found != _layouts.end()) {
        // On a hash collision this test fails, and the new layout replaces the old entry below.
        if (found->second.text == text && found->second.settings == settings)
            return found->second.layout;
    }
    TextLayout layout = TextLayout::Build(_library, text, settings);
    // Clearing must come before the new entry is made, or the returned reference would dangle.
    // With 512 entries held, a miss leaves just the new one.
    if (_layouts.size() >= kMaxCachedLayouts)
        _layouts.clear();
    CachedLayout& entry = _layouts[hash];
    entry.text.assign(text);
    entry.settings = settings;
    entry.layout = std::move(layout);
    return entry.layout;
}

Vec2 FontTextRenderer::PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) {
    if (!_fonts.regular && !_fonts.bold)
        return Vec2(0);
    // Infinity, NaN, zero and negative widths all mean no limit: the text is then measured in the
    // very wide box without wrapping.
    const bool bounded = std::isfinite(maxWidth) && maxWidth > 0;
    TextSettings settings = SettingsFor(style, Vec2(bounded ? maxWidth : kUnboundedWidth, kUnboundedWidth));
    // Measured at the style's own font size, not at one shrunk to fit.
    settings.bestFit = false;
    settings.wrap = style.wrap && bounded;
    const TextLayout layout = TextLayout::Build(_library, text, settings);
    const Vec2 size = layout.PreferredSize();
    // The layout reports its width as if unwrapped, so it is capped here: text 500 wide with a
    // limit of 300 gives 300 and the height of the lines as wrapped.
    return {bounded ? std::min(size.x, maxWidth) : size.x, size.y};
}

std::string FontTextRenderer::LinkAt(std::string_view text, const TextStyle& style, const Rect& rect,
                                     const Vec2& point) {
    if (!_fonts.regular && !_fonts.bold)
        return {};
    const TextLayout layout = TextLayout::Build(_library, text, SettingsFor(style, rect.Size()));
    auto link = layout.LinkAt(point - rect.Min());
    // The id is copied because the view refers to the local layout, which ends with this call.
    return link ? std::string(*link) : std::string();
}

uint32_t FontTextRenderer::Upload(GlyphAtlas& atlas, AtlasTexture& slot) {
    const TextureFormat format = atlas.Format() == AtlasFormat::Rgba ? TextureFormat::Rgba8 : TextureFormat::R8;
    // The whole atlas is sent when there is no texture yet, when the atlas has changed size, or
    // when the window's context serial differs from the one the texture was made under.
    const bool fresh =
        !slot.texture || slot.sizeRevision != atlas.SizeRevision() || slot.context != Window::ContextSerial();
    if (fresh) {
        slot.texture = std::make_shared<Texture>(atlas.Width(), atlas.Height(), format, atlas.Pixels());
        slot.sizeRevision = atlas.SizeRevision();
        slot.context = Window::ContextSerial();
        atlas.ClearDirty();
        return slot.texture->Handle();
    }
    const int bytes = atlas.BytesPerPixel();
    std::vector<uint8_t> rows;
    for (const AtlasRect& dirty : atlas.DirtyRects()) {
        rows.resize(static_cast<size_t>(dirty.width) * dirty.height * bytes);
        for (int row = 0; row < dirty.height; ++row) {
            // Picks the rectangle's rows out of the full-width atlas and packs them without gaps.
            // With width 1024 and 1 byte per pixel, x 10, y 2 and row 1 start at 3 * 1024 + 10 =
            // 3082.
            const size_t from = (static_cast<size_t>(dirty.y + row) * atlas.Width() + dirty.x) * bytes;
            std::copy_n(atlas.Pixels().data() + from, static_cast<size_t>(dirty.width) * bytes,
                        rows.data() + static_cast<size_t>(row) * dirty.width * bytes);
        }
        slot.texture->Update(dirty.x, dirty.y, dirty.width, dirty.height, rows);
    }
    // Without this the same rectangles would be sent again at the next resolve.
    atlas.ClearDirty();
    return slot.texture->Handle();
}

}  // namespace engine
