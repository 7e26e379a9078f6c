/*
 * Turns sprites and plain colours into quads for the canvas. An image fits its rectangle to the
 * sprite's aspect, mirrors and cuts it by the fill amount in its own space, and only then has the
 * placement map the result to canvas units and append one quad. Sprite names go through a resolver
 * shared by all images, which has to be installed before names are looked up, or the frame stays
 * plain white. Graphics mark their rectangle's layout dirty when they are switched on or off,
 * because layout counts enabled graphics only.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised;
// empty until a resolver is installed.
Image::SpriteResolver& Resolver() {
    static Image::SpriteResolver resolver;
    return resolver;
}

/// Canvas units per local unit along x (for corner radii of scaled objects).
float HorizontalScale(const Mat4& toCanvas) {
    return glm::length(Vec3(toCanvas[0]));
}

}  // namespace

// Maps all four corners, since after a turn any of them can be the outermost: a 100 by 100 square
// turned by 45 degrees has bounds about 141 wide.
Rect GraphicPlacement::ToCanvas(const Rect& local) const {
    const Vec2 corners[4] = {
        local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : corners) {
        Vec2 point(toCanvas * Vec4(corner, 0, 1));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

// The first column is where the own x axis lands on the canvas. A positive scale lengthens both of
// its parts alike and leaves the angle unchanged.
float GraphicPlacement::RotationRadians() const {
    return std::atan2(toCanvas[0][1], toCanvas[0][0]);
}

// The column lengths give the scale without the turn. A 100 by 50 rectangle at scale 2, turned by
// 90 degrees, gives 200 by 100, where ToCanvas would give 100 by 200.
Rect GraphicPlacement::ToCanvasUnturned(const Rect& local) const {
    const Vec2 center(toCanvas * Vec4(local.Center(), 0, 1));
    const Vec2 size{local.width * glm::length(Vec3(toCanvas[0])), local.height * glm::length(Vec3(toCanvas[1]))};
    return Rect::FromMinMax(center - size * 0.5f, center + size * 0.5f);
}

UiQuad GraphicPlacement::BaseQuad() const {
    UiQuad quad;
    quad.clipped = clipped;
    quad.clip = clip;
    quad.maskDepth = maskDepth;
    return quad;
}

void Graphic::Describe(Fields& fields) {
    fields.Optional("color", _color);
    fields.Optional("raycastTarget", _raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {_color.r * _transitionTint.r, _color.g * _transitionTint.g, _color.b * _transitionTint.b,
            _color.a * _transitionTint.a * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const {
    return Owner().GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    if (RectTransform* rect = GetRectTransform())
        rect->MarkLayoutDirty();
}

void Graphic::OnDisable() {
    if (RectTransform* rect = GetRectTransform())
        rect->MarkLayoutDirty();
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", _spriteName);
    fields.Optional("cornerRadius", _cornerRadius);
    fields.Optional("fill", _fill);
    fields.Optional("fillAmount", _fillAmount);
    fields.Optional("fillReversed", _fillReversed);
    fields.Optional("fillClockwise", _fillClockwise);
    fields.Optional("mirrored", _mirrored);
    fields.Optional("preserveAspect", _preserveAspect);
}

void Image::SetSpriteResolver(SpriteResolver resolver) {
    Resolver() = std::move(resolver);
}

// The name is kept even when no frame is found, so OnCreate can look it up again while the texture
// is still 0.
void Image::SetSprite(std::string_view name) {
    _spriteName = name;
    _frame = name.empty() || !Resolver() ? SpriteFrame{} : Resolver()(name);
}

void Image::SetFillAmount(float amount) {
    _fillAmount = math::Clamp01(amount);
}

// Describe reads only the name, so the frame is looked up here. A frame that already has a texture
// is left alone.
void Image::OnCreate() {
    if (!_spriteName.empty() && _frame.texture == 0)
        SetSprite(std::string(_spriteName));
}

Rect Image::DrawnRect(const Rect& localRect) const {
    if (!_preserveAspect || _frame.size.x <= 0 || _frame.size.y <= 0 || localRect.height <= 0)
        return localRect;
    float spriteAspect = _frame.size.x / _frame.size.y;
    float rectAspect = localRect.width / localRect.height;
    Vec2 size = localRect.Size();
    // The side that limits the fit is kept and the other follows from the aspect. A 200 by 100
    // sprite in a 100 by 100 rectangle becomes 100 by 50, centred.
    if (spriteAspect > rectAspect) {
        size.y = size.x / spriteAspect;
    } else {
        size.x = size.y * spriteAspect;
    }
    Vec2 min = localRect.Center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

void Image::Populate(const GraphicPlacement& placement, UiDrawList& out) const {
    Rect rect = DrawnRect(placement.localRect);
    Rect uv = _frame.uv;
    // A negative width walks the texture from right to left: x 0.25 with width 0.5 becomes x 0.75
    // with width -0.5. The fill below works on the signed width too.
    if (_mirrored) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    // Clamped again because Describe sets the field without going through SetFillAmount.
    float amount = math::Clamp01(_fillAmount);
    if (_fill == ImageFill::Horizontal || _fill == ImageFill::Vertical) {
        if (amount <= 0)
            return;
        int axis = _fill == ImageFill::Horizontal ? 0 : 1;
        float* position[] = {&rect.x, &rect.y};
        float* size[] = {&rect.width, &rect.height};
        float* uvPosition[] = {&uv.x, &uv.y};
        float* uvSize[] = {&uv.width, &uv.height};
        // The start moves before the size shrinks, as the shift needs the full size: width 100 at
        // amount 0.25 starts 75 further on and is 25 wide. The texture rectangle is cut by the
        // same share, so the sprite is cropped and not squeezed.
        if (_fillReversed) {
            *position[axis] += *size[axis] * (1 - amount);
            *uvPosition[axis] += *uvSize[axis] * (1 - amount);
        }
        *size[axis] *= amount;
        *uvSize[axis] *= amount;
    }
    UiQuad quad = placement.BaseQuad();
    // A turned image (a dial's needle, a tilted star) is drawn turned, not stretched over its bounds.
    constexpr float kUnturned = 1e-4f;  // radians
    const float turn = placement.RotationRadians();
    if (std::abs(turn) > kUnturned) {
        quad.rect = placement.ToCanvasUnturned(rect);
        quad.rotationRadians = turn;
    } else {
        quad.rect = placement.ToCanvas(rect);
    }
    quad.uv = uv;
    quad.color = DrawColor(placement.alpha);
    quad.texture = _frame.texture;
    float radius = _cornerRadius * HorizontalScale(placement.toCanvas);
    // At most half the shorter side, so that opposite corners do not overlap: radius 40 on a 100
    // by 60 quad becomes 30.
    quad.cornerRadius = std::min(radius, std::min(quad.rect.width, quad.rect.height) * 0.5f);
    // A radial fill keeps the whole rectangle and hands the amount on with the quad.
    if (_fill == ImageFill::Radial) {
        quad.fill = UiRadialFill::Radial;
        quad.fillAmount = amount;
        quad.fillClockwise = _fillClockwise;
    }
    out.quads.push_back(quad);
}

void RectMask::Describe(Fields& fields) {
    fields.Optional("padding", _padding);
}

void Mask::Describe(Fields& fields) {
    fields.Optional("showMaskGraphic", _showMaskGraphic);
}

}  // namespace engine
