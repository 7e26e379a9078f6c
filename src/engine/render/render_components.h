// The scene side of drawing: renderers, cameras, the sun and the world's sky, light and fog, as components that
// content places and the render system gathers each frame.
#pragma once

#include "engine/render/render_assets.h"
#include "engine/render/render_frame.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTarget;
class Image;

/// The layer bit of an object: 1 << its layer (layers 0 to 31), matched against cameras' culling masks.
uint32_t LayerBit(int layer);

/// Draws a mesh asset (or a mesh set from code) with one material, or the same mesh once per material.
/// Per-renderer overrides tint, fade and dissolve one object without a material of its own.
class MeshRenderer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The mesh drawn: the one set from code, else the asset's.
    std::shared_ptr<Mesh> GetMesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh) { _codeMesh = std::move(mesh); }
    void SetMeshAsset(Ref<MeshAsset> mesh) { _mesh = std::move(mesh); }
    /// Replaces the content materials by one made in code.
    void SetMaterial(std::shared_ptr<const Material> material) { _codeMaterial = std::move(material); }
    void SetMaterialAsset(Ref<MaterialAsset> material);
    /// The single content material (empty when the renderer lists several, or none).
    const Ref<MaterialAsset>& GetMaterialAsset() const { return _material; }

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool value) { _castShadows = value; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool value) { _receiveShadows = value; }
    /// The layer drawn on: its own when set (0 to 31), else the object's.
    int Layer() const;
    void SetLayer(int layer) { _layer = layer; }

    const PropertyOverrides& Overrides() const { return _overrides; }
    void SetColor(const Color& color) { _overrides.color = color; }
    void SetTextureScaleOffset(const Vec2& scale, const Vec2& offset) {
        _overrides.textureScaleOffset = Vec4(scale, offset);
    }
    void SetDissolve(float amount) { _overrides.dissolve = amount; }
    void SetAlpha(float alpha) { _overrides.alpha = alpha; }
    void SetGlow(const Color& color, float strength) {
        _overrides.glowColor = color;
        _overrides.glowStrength = strength;
    }
    void ClearOverrides() { _overrides = {}; }
    /// Replaces every override at once.
    void SetOverrides(const PropertyOverrides& overrides) { _overrides = overrides; }

    /// Appends one draw item per material.
    void Collect(std::vector<DrawItem>& out) const;

private:
    Ref<MeshAsset> _mesh;
    Ref<MaterialAsset> _material;
    std::vector<Ref<MaterialAsset>> _materials;
    std::shared_ptr<Mesh> _codeMesh;
    std::shared_ptr<const Material> _codeMaterial;
    bool _castShadows = true;
    bool _receiveShadows = true;
    int _layer = -1;
    PropertyOverrides _overrides;
};

/// A view into the world from its object's pose. Among enabled cameras the one of highest depth draws the screen.
class SceneCamera final : public Component {
public:
    void Describe(Fields& fields) override;

    float fieldOfView = 60;  ///< Vertical, degrees.
    float nearClip = 0.1f;
    float farClip = 200;
    bool orthographic = false;
    float orthographicSize = 5;
    bool clearWithSky = true;  ///< Else the background is `clearColor`.
    Color clearColor = Color::Black();
    int32_t cullingMask = -1;  ///< Layer bits drawn (-1: all).
    float depth = 0;           ///< Higher draws the screen.

    /// The camera maths for this pose at a screen size.
    Camera ToCamera(const Vec2& screenSize) const;
};

/// A camera pose that takes over the main camera while active and enabled: the highest priority wins (ties: the one
/// enabled last), blending over `blendTime` seconds on the way in and out.
class VirtualCamera final : public Component {
public:
    void Describe(Fields& fields) override;

    int32_t priority = 10;
    float blendTime = 0;
    float fieldOfView = 0;  ///< 0 keeps the main camera's.

    uint64_t EnableSerial() const { return _enableSerial; }

protected:
    void OnEnable() override;

private:
    uint64_t _enableSerial = 0;
};

/// The sun: light along its object's forward, with shadows.
class DirectionalLight final : public Component {
public:
    void Describe(Fields& fields) override;

    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 0.8f;
    bool castShadows = true;
    float shadowStrength = 0.6f;
    float shadowDistance = 30;
    Color shadowTint{0.55f, 0.6f, 0.85f, 1};

    SunLight ToSun() const;
};

/// The world's sky gradient, sky and ground light, rim light and fog. One per scene; the active scene's wins.
class WorldEnvironment final : public Component {
public:
    void Describe(Fields& fields) override;

    Sky sky;
    AmbientLight ambient;
    RimLight rim;
    Fog fog;
};

/// A ribbon through points in world space or in its object's space.
class LineRenderer final : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<Vec3> points;
    bool worldSpace = false;
    float width = 0.1f;
    Color color = Color::White();
    Color endColor = Color::White();
    float textureRepeat = 1;

    void SetPoints(std::vector<Vec3> newPoints) { points = std::move(newPoints); }
    /// Scales and shifts the texture along (x) and across (y) the strip, over the material's own; scrolling beams
    /// move the offset each frame.
    void SetTextureScaleOffset(const Vec2& scale, const Vec2& offset) { _textureScaleOffset = Vec4(scale, offset); }
    const std::optional<Vec4>& TextureScaleOffset() const { return _textureScaleOffset; }
    void ClearTextureScaleOffset() { _textureScaleOffset.reset(); }
    const Ref<MaterialAsset>& GetMaterialAsset() const { return _material; }
    /// The strip to draw this frame, or nothing with fewer than two points.
    bool Collect(LineStrip& out);

private:
    Ref<MaterialAsset> _material;
    std::optional<Vec4> _textureScaleOffset;
};

/// A camera-facing sprite at its object, `size` metres (scaled by the object), tinted by `color`.
class SpriteRenderer final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<TextureAsset> sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    bool additive = false;

    /// The material its sprites share (made once GL is up).
    std::shared_ptr<const Material> GetMaterial();

private:
    std::shared_ptr<Material> _material;
};

/// Shows 3D models inside the interface: the object's child tree (or `model`) is drawn by the tree's own camera
/// (or one framing the model from the front) into a texture that the object's Image displays. Previews of hands and
/// pets. The tree is left out of the main view.
class UiModelView final : public Component {
public:
    ~UiModelView() override;
    void Describe(Fields& fields) override;

    Vec2 resolution{512, 512};
    Color background = Color::Clear();
    float fieldOfView = 30;

    /// The root of the tree drawn (the `model` field, else the first child), or null.
    SceneObject* ModelRoot() const;
    /// The camera the tree is drawn with.
    Camera ViewCamera() const;
    /// The target drawn into, made on first use with GL current.
    RenderTarget& Target();
    uint32_t UiId() const { return _uiId; }
    void ReleaseGpu();

protected:
    void OnEnable() override;

private:
    Ref<SceneObject> _model;
    Ref<SceneCamera> _camera;
    std::unique_ptr<RenderTarget> _target;
    uint64_t _targetContext = 0;
    uint32_t _uiId = 0;
};

/// Registers the drawing components with Content.
void RegisterRenderComponents();

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::FogMode, {0, "None"}, {1, "Linear"}, {2, "Exponential"});
