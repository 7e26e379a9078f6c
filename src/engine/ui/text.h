// Text labels: the component, its style, and the seam to the font layout that builds its glyph quads.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

/// Where lines sit in a text's rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The look of a text, in canvas units.
struct TextStyle {
    static constexpr float kMinReadableSize = 32;  ///< no text is drawn smaller than this on the canvas

    float fontSize = 48;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
    bool bestFit = false;  ///< shrink (down to minFontSize) until the text fits its rectangle
    float minFontSize = kMinReadableSize;
    float lineSpacing = 1;
    bool richText = true;  ///< tags such as <b>, <color=#fff>, <size=40> and <link=id>
};

/// Lays out text and produces glyph quads; the font module installs one. Rectangles are in canvas units.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    /// Appends the glyph quads of `text` laid out in `rect`; `base` carries clip and mask for every quad.
    virtual void Build(std::string_view text, const TextStyle& style, const Rect& rect, const UiQuad& base,
                       UiDrawList& out) = 0;
    /// The size the text takes when lines may be `maxWidth` wide (infinity: no wrapping).
    virtual Vec2 PreferredSize(std::string_view text, const TextStyle& style, float maxWidth) = 0;
    /// The id of the link under a point of `rect`, or empty.
    virtual std::string LinkAt(std::string_view text, const TextStyle& style, const Rect& rect, const Vec2& point) = 0;
};

/// A label. Without an installed TextRenderer it draws nothing and measures by a rough per-character estimate.
/// With rich text and a link listener it takes clicks and reports the link's id.
class Text : public Graphic, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;

    static void SetRenderer(TextRenderer* renderer);
    static TextRenderer* Renderer();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return _style.fontSize; }
    void SetFontSize(float size);

    /// Raised with the link's id when a link of the text is clicked.
    Event<std::string>& OnLinkClicked() { return _linkClicked; }

    void Populate(const GraphicPlacement& placement, UiDrawList& out) const override;
    Vec2 PreferredSize() const override;
    /// The size the text takes when lines may be `maxWidth` wide.
    Vec2 PreferredSize(float maxWidth) const;

    bool AcceptsPointer() const override { return _style.richText && _linkClicked.ListenerCount() > 0; }
    void OnPointerClick(PointerEventData& pointer) override;

private:
    std::string _text;
    TextStyle _style;
    Event<std::string> _linkClicked;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::TextAlignment, {0, "TopLeft"}, {1, "Top"}, {2, "TopRight"}, {3, "Left"}, {4, "Center"},
                      {5, "Right"}, {6, "BottomLeft"}, {7, "Bottom"}, {8, "BottomRight"});
