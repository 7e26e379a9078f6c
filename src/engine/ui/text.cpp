/*
 * Measures a label, hands its text and scaled style to the installed TextRenderer for drawing, and
 * turns clicks into link events. The setters store new values and mark the RectTransform's layout
 * dirty, since the preferred size may have changed. Drawing and link lookup do nothing while no
 * renderer is installed, whereas measuring falls back to an estimate. The renderer is a single
 * pointer shared by all labels.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <limits>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Rough metrics for measuring without a font: the average advance and the line height, in ems.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kEstimatedLineHeight = 1.2f;

// Returns a reference to the pointer so that SetRenderer can assign through it. It starts null and
// is not deleted here, so whoever installs a renderer keeps ownership.
TextRenderer*& InstalledRenderer() {
    static TextRenderer* renderer = nullptr;
    return renderer;
}

/// Characters shown, without rich-text tags: UTF-8 lead bytes outside <...>.
int VisibleCharacters(std::string_view text, bool richText) {
    int count = 0;
    bool inTag = false;
    for (char c : text) {
        if (richText && c == '<') {
            inTag = true;
        } else if (inTag) {
            // The closing '>' ends the tag without being counted, so "<b>Hi</b>" gives 2. A '<'
            // that is never closed hides the rest of the string.
            inTag = c != '>';
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("text", _text);
    fields.Optional("fontSize", _style.fontSize);
    fields.Optional("outlineColor", _style.outlineColor);
    fields.Optional("outlineWidth", _style.outlineWidth);
    fields.Optional("alignment", _style.alignment);
    fields.Optional("wrap", _style.wrap);
    fields.Optional("bestFit", _style.bestFit);
    fields.Optional("minFontSize", _style.minFontSize);
    fields.Optional("lineSpacing", _style.lineSpacing);
    fields.Optional("richText", _style.richText);
    fields.Optional("onLinkClicked", _linkClicked);
}

void Text::SetRenderer(TextRenderer* renderer) {
    InstalledRenderer() = renderer;
}

TextRenderer* Text::Renderer() {
    return InstalledRenderer();
}

void Text::SetText(std::string text) {
    // Setting an equal string leaves the layout untouched, so repeated calls with the same text
    // cause no new layout.
    if (text == _text)
        return;
    _text = std::move(text);
    if (RectTransform* rect = GetRectTransform())
        rect->MarkLayoutDirty();
}

void Text::SetStyle(const TextStyle& style) {
    _style = style;
    if (RectTransform* rect = GetRectTransform())
        rect->MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
    TextStyle style = _style;
    style.fontSize = size;
    SetStyle(style);
}

void Text::Populate(const GraphicPlacement& placement, UiDrawList& out) const {
    TextRenderer* renderer = Renderer();
    if (!renderer || _text.empty())
        return;
    // The length of the matrix's first column is the scale along x; lengths in the style are
    // multiplied by it because the renderer works in canvas units. At a scale of 0.5 a font size
    // of 48 becomes 24.
    float scale = glm::length(Vec3(placement.toCanvas[0]));
    TextStyle style = _style;
    style.fontSize *= scale;
    style.minFontSize *= scale;
    style.outlineWidth *= scale;
    style.color = DrawColor(placement.alpha);
    // Must follow the assignment of style.color, whose alpha fades the outline together with the
    // fill.
    style.outlineColor.a *= style.color.a;
    UiQuad base = placement.BaseQuad();
    base.color = style.color;
    renderer->Build(_text, style, placement.ToCanvas(placement.localRect), base, out);
}

Vec2 Text::PreferredSize() const {
    float maxWidth = std::numeric_limits<float>::infinity();
    const RectTransform* rect = GetRectTransform();
    if (_style.wrap && rect)
        maxWidth = rect->Size().x;
    return PreferredSize(maxWidth);
}

Vec2 Text::PreferredSize(float maxWidth) const {
    if (TextRenderer* renderer = Renderer())
        return renderer->PreferredSize(_text, _style, maxWidth);
    float width = VisibleCharacters(_text, _style.richText) * _style.fontSize * kEstimatedAdvance;
    float lines = 1;
    // Estimates wrapping by dividing the one-line width. 20 characters at size 48 are 528 wide;
    // with a maxWidth of 200 that makes ceil(2.64) = 3 lines, 200 wide and 172.8 high at a line
    // spacing of 1. Empty text still measures one line high.
    if (_style.wrap && std::isfinite(maxWidth) && maxWidth > 0 && width > maxWidth) {
        lines = std::ceil(width / maxWidth);
        width = maxWidth;
    }
    return {width, lines * _style.fontSize * kEstimatedLineHeight * _style.lineSpacing};
}

void Text::OnPointerClick(PointerEventData& pointer) {
    TextRenderer* renderer = Renderer();
    const RectTransform* rect = GetRectTransform();
    if (!renderer || !rect)
        return;
    std::string link = renderer->LinkAt(_text, _style, rect->CanvasRect(), pointer.CanvasPosition());
    if (!link.empty())
        _linkClicked.Invoke(link);
}

}  // namespace engine
