// Materials: which shader draws a surface and with what colour, texture, glow, transparency and dissolve.
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>

namespace engine {

/// The program a material is drawn with.
enum class ShaderKind {
    Lit,     ///< Sun, sky light, rim, shadows and fog.
    Unlit,   ///< Flat colour with fog (glows, beams).
    Sky,     ///< The sky gradient along the view direction (domes).
    Line,    ///< Camera-facing ribbons.
    Sprite,  ///< Camera-facing quads.
    Ui,      ///< Interface quads.
};

/// How a surface combines with what is behind it.
enum class BlendMode {
    Opaque,
    Alpha,     ///< Drawn after opaque surfaces, back to front.
    Additive,  ///< Adds its light; for sparks, beams and flashes.
};

/// Surface description shared by many draw items.
struct Material {
    ShaderKind shader = ShaderKind::Lit;
    Color baseColor = Color::White();
    std::shared_ptr<const Texture> texture;  ///< Multiplied with the colour; none is white.
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    Color emissionColor = Color::Black();  ///< Light of its own (visors, lava, powers).
    float emissionStrength = 0;
    BlendMode blend = BlendMode::Opaque;
    float dissolve = 0;  ///< 0 whole, 1 gone; fragments below the threshold are cut out.
    Color dissolveEdgeColor{1, 0.6f, 0.2f, 1};
    float dissolveEdgeWidth = 0.06f;
    float rimStrength = 1;   ///< Scales the frame's rim light on this surface.
    float specular = 0.25f;  ///< Strength of the soft sun highlight.
    bool doubleSided = false;
    bool depthWrite = true;  ///< Transparent materials may turn it off.
};

/// Per-draw changes to a material that do not need a material of their own (flashes, fades, tints).
struct PropertyOverrides {
    std::optional<Color> color;
    std::optional<Vec4> textureScaleOffset;  ///< xy scale, zw offset.
    std::optional<float> dissolve;
    std::optional<float> alpha;  ///< Multiplies the colour's alpha.
    std::optional<Color> glowColor;
    std::optional<float> glowStrength;

    bool operator==(const PropertyOverrides&) const = default;
};

}  // namespace engine
