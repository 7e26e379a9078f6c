// Everything one frame draws: camera, light, sky and fog, the world's draw items, lines, sprites and interface lists.
// Filled by the scene each frame and handed to Renderer::Draw; nothing in it outlives the frame.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/draw_list.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class RenderTarget;

/// The sun: one directional light that casts shadows.
struct SunLight {
    Vec3 direction = math::Normalized(Vec3(-0.4f, -1.0f, 0.55f));  ///< The way the light travels.
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 0.8f;
    bool castShadows = true;
    float shadowDistance = 30;    ///< Metres from the camera covered by the shadow map.
    float shadowStrength = 0.6f;  ///< 1 leaves only sky light in shadow; lower keeps shadows soft and bright.
    Color shadowTint{0.55f, 0.6f, 0.85f, 1};  ///< Shadows lean towards the sky's colour, never grey.
};

/// Light from the sky above and bounced from the ground below, blended by the surface's facing.
struct AmbientLight {
    Color sky{0.62f, 0.72f, 0.9f, 1};
    Color ground{0.5f, 0.45f, 0.4f, 1};
    float intensity = 0.6f;
};

/// A soft light on silhouette edges, so shapes read against the background.
struct RimLight {
    Color color{1, 1, 1, 1};
    float strength = 0.35f;
    float power = 3;  ///< Higher is thinner.
};

/// Fog falloff with distance from the camera.
enum class FogMode { None, Linear, Exponential };

/// Fog that fades the world into the sky's colour at the horizon (or into `color`).
struct Fog {
    FogMode mode = FogMode::Linear;
    float start = 20;       ///< Linear: metres where fog begins.
    float end = 90;         ///< Linear: metres where only fog remains.
    float density = 0.02f;  ///< Exponential: per metre.
    bool useSkyColor = true;
    Color color{0.8f, 0.88f, 1, 1};
};

/// A gradient sky drawn behind everything, chosen by the height of the view direction.
struct Sky {
    bool enabled = true;
    Color top{0.25f, 0.55f, 0.95f, 1};
    Color horizon{0.78f, 0.9f, 1.0f, 1};
    Color bottom{0.82f, 0.9f, 0.98f, 1};
    float horizonSharpness = 2.5f;  ///< Higher keeps the pale band thinner.
    Color sunGlow{1, 0.95f, 0.8f, 1};
    float sunGlowStrength = 0.35f;
};

/// One mesh to draw with a material at a place.
struct DrawItem {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<const Material> material;
    Mat4 world{1};
    PropertyOverrides overrides;
    uint32_t layerMask = 1;  ///< Drawn when it shares a bit with the camera's culling mask.
    bool castShadows = true;
    bool receiveShadows = true;
};

/// A camera-facing ribbon through points, for beams and chains.
struct LineStrip {
    std::vector<Vec3> points;
    float width = 0.1f;
    Color color = Color::White();
    Color endColor = Color::White();           ///< Multiplied in along the strip, for fading tails.
    std::shared_ptr<const Material> material;  ///< Texture and blend; none is additive white.
    float textureRepeat = 1;                   ///< Metres of strip per texture repeat (0 stretches it once).
    /// xy scale, zw offset of the texture coordinates (u along the strip, v across); none takes the material's.
    std::optional<Vec4> textureScaleOffset;
};

/// One particle of a sprite batch.
struct SpriteInstance {
    Vec3 position{0, 0, 0};
    Vec2 size{1, 1};
    float rotationDegrees = 0;
    Color color = Color::White();
};

/// Camera-facing quads sharing a material, drawn in one call.
struct SpriteBatch {
    std::shared_ptr<const Material> material;  ///< Texture and blend; none is additive soft dots.
    std::vector<SpriteInstance> sprites;
};

/// An interface list drawn into a render target instead of the screen.
struct UiTargetPass {
    RenderTarget* target = nullptr;
    Color clearColor = Color::Clear();
    const UiDrawList* list = nullptr;
};

/// A frame to draw.
struct RenderFrame {
    Camera camera;
    SunLight sun;
    AmbientLight ambient;
    RimLight rim;
    Fog fog;
    Sky sky;
    Color clearColor = Color::Black();  ///< Behind everything when the sky is off.
    std::vector<DrawItem> items;
    std::vector<LineStrip> lines;
    std::vector<SpriteBatch> sprites;
    const UiDrawList* overlay = nullptr;  ///< Drawn over the world in canvas space (1080 x 1920, y up).
    std::vector<UiTargetPass> uiTargets;  ///< Drawn first, so the overlay and materials can sample them.
};

/// What a frame drew.
struct RenderStats {
    int triangles = 0;  ///< Of the view: world, sky, effects and interface.
    int drawCalls = 0;
    int itemsCulled = 0;  ///< Draw items outside the view.
    int shadowTriangles = 0;
    int shadowDrawCalls = 0;
};

}  // namespace engine
