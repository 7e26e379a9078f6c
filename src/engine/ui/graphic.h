// Graphics: the drawable, touchable parts of the interface.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/input/screen.h"
#include "engine/scene/component.h"

namespace engine {

struct UiDrawList;
struct UiQuad;
class RectTransform;

/// Where a graphic sits on the canvas while it is drawn: its rectangle, transform and inherited state.
struct GraphicPlacement {
    Rect localRect;        ///< the rectangle in the graphic's own space
    Mat4 toCanvas{1};      ///< own space to canvas space
    float alpha = 1;       ///< canvas groups' alpha above it
    bool clipped = false;  ///< clipped by a rectangle mask above it
    Rect clip;             ///< canvas units
    int maskDepth = 0;     ///< shape masks around it

    /// The canvas-space bounds of a rectangle given in the graphic's own space.
    Rect ToCanvas(const Rect& local) const;
    /// The turn of the graphic's own space on the canvas, counter-clockwise.
    float RotationRadians() const;
    /// A rectangle given in the graphic's own space, before the turn: its canvas-space centre and size.
    Rect ToCanvasUnturned(const Rect& local) const;
    /// A quad with this placement's clip and mask already set.
    UiQuad BaseQuad() const;
};

/// Base of everything drawn on a canvas. A graphic with `raycastTarget` catches touches over its rectangle and so
/// blocks whatever lies behind it.
class Graphic : public Component {
public:
    void Describe(Fields& fields) override;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    /// A tint multiplied onto the colour by controls (a pressed button's colour), apart from the content's colour.
    const Color& TransitionTint() const { return _transitionTint; }
    void SetTransitionTint(const Color& tint) { _transitionTint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// The colour drawn: colour times tint times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    /// Appends the graphic's quads.
    virtual void Populate(const GraphicPlacement& placement, UiDrawList& out) const = 0;
    /// Whether a point of the rectangle (own space) catches a touch; the rectangle test has already passed.
    virtual bool IsRaycastLocationValid(const Vec2& /*localPoint*/, const Rect& /*localRect*/) const { return true; }
    /// Natural size for layout (0: none).
    virtual Vec2 PreferredSize() const { return Vec2(0); }

    RectTransform* GetRectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Color _color = Color::White();
    Color _transitionTint = Color::White();
    bool _raycastTarget = true;
};

/// A sprite's place in a texture and its size in pixels.
struct SpriteFrame {
    uint32_t texture = 0;  ///< 0: plain white
    Rect uv{0, 0, 1, 1};
    Vec2 size{0};  ///< pixels, for preserve-aspect and the native size
};

/// How an image is cut by its fill amount.
enum class ImageFill { None, Horizontal, Vertical, Radial };

/// Draws a sprite (or plain colour) over its rectangle: rounded corners, filled by an amount, mirrored, or fitted
/// into the rectangle with its aspect kept.
class Image : public Graphic {
public:
    void Describe(Fields& fields) override;

    /// Finds sprites by their content name; the asset module installs it.
    using SpriteResolver = std::function<SpriteFrame(std::string_view name)>;
    static void SetSpriteResolver(SpriteResolver resolver);

    const SpriteFrame& Sprite() const { return _frame; }
    void SetSprite(const SpriteFrame& frame) { _frame = frame; }
    /// Sets the sprite by its content name through the installed resolver.
    void SetSprite(std::string_view name);
    const std::string& SpriteName() const { return _spriteName; }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }
    ImageFill Fill() const { return _fill; }
    void SetFill(ImageFill fill) { _fill = fill; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Horizontal and vertical fills grow from the left or bottom, or from the right or top when reversed.
    bool FillReversed() const { return _fillReversed; }
    void SetFillReversed(bool value) { _fillReversed = value; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    bool Mirrored() const { return _mirrored; }
    void SetMirrored(bool value) { _mirrored = value; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Populate(const GraphicPlacement& placement, UiDrawList& out) const override;
    Vec2 PreferredSize() const override { return _frame.size; }
    /// The rectangle actually covered (smaller than the object's when the aspect is preserved).
    Rect DrawnRect(const Rect& localRect) const;

protected:
    void OnCreate() override;

private:
    std::string _spriteName;
    SpriteFrame _frame;
    float _cornerRadius = 0;
    ImageFill _fill = ImageFill::None;
    float _fillAmount = 1;
    bool _fillReversed = false;
    bool _fillClockwise = true;
    bool _mirrored = false;
    bool _preserveAspect = false;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::ImageFill, {0, "None"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Radial"});
