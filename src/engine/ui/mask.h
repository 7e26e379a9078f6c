// Masks: clip the children of an object to its rectangle or to the shape of its image.
#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Clips drawing and touches of everything below the object to its rectangle (a scissor rectangle).
class RectMask final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Extra room around the rectangle, in canvas units, before clipping starts.
    float Padding() const { return _padding; }
    void SetPadding(float padding) { _padding = padding; }

private:
    float _padding = 0;
};

/// Clips the children to the shape of the image on the same object (rounded corners included), through the
/// stencil. Touches are clipped to its rectangle.
class Mask final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Whether the masking image itself is drawn too.
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine
