/*
 * Converts scene components into the plain data that drawing takes: draw items, cameras, the sun,
 * line strips and sprite materials. Describe binds the content fields, and the conversion methods
 * read those fields and the owner's pose afresh when called. Materials come from
 * MaterialAsset::Get(), which may create textures, so collecting textured items needs GL current.
 * UiModelView goes the other way: it registers an interface texture id whose resolver supplies the
 * colour texture of its own render target.
 */
#include "engine/render/render_components.h"

#include "engine/content/content.h"
#include "engine/render/render_target.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// One layer for each bit of the 32-bit masks.
constexpr int kLayerCount = 32;
constexpr float kFramingMargin = 1.15f;  ///< Room around a previewed model, as a share of its size.

uint64_t& EnableCounter() {
    // Starts at 0 and is incremented before use, so the first camera enabled gets 1 and 0 means
    // never enabled.
    static uint64_t counter = 0;
    return counter;
}

}  // namespace

uint32_t LayerBit(int layer) {
    // Layer 3 gives 8. Outside 0 to 31 the shift would be undefined, so the result is 0, a bit
    // that matches no culling mask.
    return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

// MeshRenderer ----------------------------------------------------------------------------------------------------

void MeshRenderer::Describe(Fields& fields) {
    fields.Optional("mesh", _mesh);
    fields.Optional("material", _material);
    fields.Optional("materials", _materials);
    fields.Optional("castShadows", _castShadows);
    fields.Optional("receiveShadows", _receiveShadows);
    fields.Optional("layer", _layer);
    fields.Check(_layer >= -1 && _layer < kLayerCount, "layer runs from 0 to 31 (-1: the object's)");
}

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    // A mesh set from code hides the asset without clearing it, so SetMesh(nullptr) brings the
    // asset's mesh back. The result is null when neither is there.
    if (_codeMesh)
        return _codeMesh;
    const MeshAsset* asset = _mesh.TryGet();
    return asset ? asset->GetMesh() : nullptr;
}

void MeshRenderer::SetMaterialAsset(Ref<MaterialAsset> material) {
    _material = std::move(material);
    // The list and the code material are cleared as well: Collect would draw the list on top of
    // the new material, and a code material would hide it.
    _materials.clear();
    _codeMaterial.reset();
}

int MeshRenderer::Layer() const {
    return _layer >= 0 ? _layer : Owner().Layer();
}

void MeshRenderer::Collect(std::vector<DrawItem>& out) const {
    std::shared_ptr<Mesh> mesh = GetMesh();
    if (!mesh)
        return;
    // Everything except the material is filled in once. Each push then copies this item with a
    // different material, so all copies share the same mesh, pose and overrides.
    DrawItem item;
    item.mesh = std::move(mesh);
    item.world = Owner().LocalToWorld();
    item.overrides = _overrides;
    item.layerMask = LayerBit(Layer());
    item.castShadows = _castShadows;
    item.receiveShadows = _receiveShadows;
    auto push = [&](std::shared_ptr<const Material> material) {
        item.material = std::move(material);
        out.push_back(item);
    };
    // A code material replaces the content materials altogether, so exactly one item comes out.
    if (_codeMaterial) {
        push(_codeMaterial);
        return;
    }
    bool any = false;
    if (MaterialAsset* material = _material.TryGet()) {
        push(material->Get());
        any = true;
    }
    // The list adds to the single material: one `material` and two resolved `materials` give three
    // items. References that don't resolve are skipped.
    for (const Ref<MaterialAsset>& ref : _materials) {
        if (MaterialAsset* material = ref.TryGet()) {
            push(material->Get());
            any = true;
        }
    }
    // Without a usable material the mesh is still drawn, using a default Material that all such
    // renderers share.
    if (!any) {
        static const auto kPlain = std::make_shared<const Material>();
        push(kPlain);
    }
}

// SceneCamera -----------------------------------------------------------------------------------------------------

void SceneCamera::Describe(Fields& fields) {
    fields.Optional("fieldOfView", fieldOfView);
    fields.Optional("near", nearClip);
    fields.Optional("far", farClip);
    fields.Optional("orthographic", orthographic);
    fields.Optional("orthographicSize", orthographicSize);
    fields.Optional("clearWithSky", clearWithSky);
    fields.Optional("clearColor", clearColor);
    fields.Optional("cullingMask", cullingMask);
    fields.Optional("depth", depth);
    fields.Check(nearClip > 0 && farClip > nearClip, "near must be positive and far beyond it");
    fields.Check(fieldOfView > 0 && fieldOfView < 180, "fieldOfView runs between 0 and 180 degrees");
}

Camera SceneCamera::ToCamera(const Vec2& screenSize) const {
    Camera camera;
    camera.position = Owner().Position();
    camera.rotation = Owner().Rotation();
    camera.fieldOfViewDegrees = fieldOfView;
    camera.nearClip = nearClip;
    camera.farClip = farClip;
    camera.orthographic = orthographic;
    camera.orthographicSize = orthographicSize;
    // The field is signed so content can write -1, which converts to a mask with all 32 bits set.
    camera.cullingMask = static_cast<uint32_t>(cullingMask);
    camera.screenSize = screenSize;
    // A screen without height, such as a minimised window, keeps the default aspect instead of
    // dividing by zero. 1920 by 1080 gives about 1.78.
    camera.aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : camera.aspect;
    return camera;
}

// VirtualCamera ---------------------------------------------------------------------------------------------------

void VirtualCamera::Describe(Fields& fields) {
    fields.Optional("priority", priority);
    fields.Optional("blendTime", blendTime);
    fields.Optional("fieldOfView", fieldOfView);
    fields.Check(blendTime >= 0, "blendTime must not be negative");
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a new, higher number, so among equal priorities the camera enabled last
    // can be told apart.
    _enableSerial = ++EnableCounter();
}

// DirectionalLight ------------------------------------------------------------------------------------------------

void DirectionalLight::Describe(Fields& fields) {
    fields.Optional("color", color);
    fields.Optional("intensity", intensity);
    fields.Optional("castShadows", castShadows);
    fields.Optional("shadowStrength", shadowStrength);
    fields.Optional("shadowDistance", shadowDistance);
    fields.Optional("shadowTint", shadowTint);
}

SunLight DirectionalLight::ToSun() const {
    SunLight sun;
    // Brought to unit length, so the light's strength comes from intensity and colour alone.
    sun.direction = math::Normalized(Owner().Forward());
    sun.color = color;
    sun.intensity = intensity;
    sun.castShadows = castShadows;
    sun.shadowStrength = shadowStrength;
    sun.shadowDistance = shadowDistance;
    sun.shadowTint = shadowTint;
    return sun;
}

// WorldEnvironment ------------------------------------------------------------------------------------------------

void WorldEnvironment::Describe(Fields& fields) {
    fields.Optional("sky", sky.enabled);
    fields.Optional("skyTop", sky.top);
    fields.Optional("skyHorizon", sky.horizon);
    fields.Optional("skyBottom", sky.bottom);
    fields.Optional("horizonSharpness", sky.horizonSharpness);
    fields.Optional("sunGlow", sky.sunGlow);
    fields.Optional("sunGlowStrength", sky.sunGlowStrength);
    fields.Optional("ambientSky", ambient.sky);
    fields.Optional("ambientGround", ambient.ground);
    fields.Optional("ambientIntensity", ambient.intensity);
    fields.Optional("rimColor", rim.color);
    fields.Optional("rimStrength", rim.strength);
    fields.Optional("rimPower", rim.power);
    fields.Optional("fog", fog.mode);
    fields.Optional("fogStart", fog.start);
    fields.Optional("fogEnd", fog.end);
    fields.Optional("fogDensity", fog.density);
    fields.Optional("fogUsesSkyColor", fog.useSkyColor);
    fields.Optional("fogColor", fog.color);
    // Start and end are compared for linear fog alone; other modes accept any pair.
    fields.Check(fog.mode != FogMode::Linear || fog.end > fog.start, "fogEnd must lie beyond fogStart");
}

// LineRenderer ----------------------------------------------------------------------------------------------------

void LineRenderer::Describe(Fields& fields) {
    fields.Optional("points", points);
    fields.Optional("worldSpace", worldSpace);
    fields.Optional("width", width);
    fields.Optional("color", color);
    fields.Optional("endColor", endColor);
    fields.Optional("textureRepeat", textureRepeat);
    fields.Optional("material", _material);
}

bool LineRenderer::Collect(LineStrip& out) {
    // Returns before touching `out`, which may still hold an earlier strip, so callers must go by
    // the result.
    if (points.size() < 2)
        return false;
    out.points.clear();
    // Points in object space are transformed on each call, so the ribbon follows its owner; world
    // points are copied as they are.
    for (const Vec3& point : points)
        out.points.push_back(worldSpace ? point : Owner().TransformPoint(point));
    out.width = width;
    out.color = color;
    out.endColor = endColor;
    out.textureRepeat = textureRepeat;
    out.textureScaleOffset = _textureScaleOffset;
    MaterialAsset* material = _material.TryGet();
    // A null material is passed on when the reference doesn't resolve, so the user of the strip
    // has to handle it.
    out.material = material ? material->Get() : nullptr;
    return true;
}

// SpriteRenderer --------------------------------------------------------------------------------------------------

void SpriteRenderer::Describe(Fields& fields) {
    fields.Optional("sprite", sprite);
    fields.Optional("color", color);
    fields.Optional("size", size);
    fields.Optional("additive", additive);
    // The blend mode is fixed when the material is built, so the material is dropped here to let a
    // changed `additive` take effect.
    if (fields.IsWriting())
        _material.reset();
}

std::shared_ptr<const Material> SpriteRenderer::GetMaterial() {
    if (!_material) {
        _material = std::make_shared<Material>();
        _material->shader = ShaderKind::Sprite;
        _material->blend = additive ? BlendMode::Additive : BlendMode::Alpha;
        // Sprites are blended, and writing depth would let their transparent parts hide things
        // drawn after them.
        _material->depthWrite = false;
    }
    // The sprite may be swapped after the first draw (a marker showing another icon).
    if (TextureAsset* texture = sprite.TryGet(); texture && _material->texture != texture->Gpu())
        _material->texture = texture->Gpu();
    return _material;
}

// UiModelView -----------------------------------------------------------------------------------------------------

UiModelView::~UiModelView() {
    // The resolver captures `this`, so the id must not outlive the view.
    if (_uiId != 0)
        UiTextures::Unregister(_uiId);
}

void UiModelView::Describe(Fields& fields) {
    fields.Optional("model", _model);
    fields.Optional("camera", _camera);
    fields.Optional("resolution", resolution);
    fields.Optional("background", background);
    fields.Optional("fieldOfView", fieldOfView);
    // Keeps the target's size at one pixel or more and the aspect division in ViewCamera away from
    // zero.
    fields.Check(resolution.x >= 1 && resolution.y >= 1, "resolution must be at least one pixel");
}

void UiModelView::OnEnable() {
    // The id is registered once and survives disabling. The target is not made here but when the
    // id is resolved, so enabling works without GL.
    if (_uiId == 0) {
        _uiId = UiTextures::Register([this] { return Target().ColorTexture()->Handle(); });
    }
    // Set again on each enable, so the Image shows the whole target at the current resolution. An
    // object without an Image is left alone.
    if (auto* image = Owner().GetComponent<engine::Image>())
        image->SetSprite(SpriteFrame{_uiId, {0, 0, 1, 1}, resolution});
}

SceneObject* UiModelView::ModelRoot() const {
    if (SceneObject* model = _model.TryGet())
        return model;
    return Owner().ChildCount() > 0 ? &Owner().Child(0) : nullptr;
}

Camera UiModelView::ViewCamera() const {
    // A camera from content is used as placed, with the target's resolution as its screen size;
    // the automatic framing below is skipped.
    if (const SceneCamera* camera = _camera.TryGet())
        return camera->ToCamera(resolution);
    Camera camera;
    camera.screenSize = resolution;
    camera.aspect = resolution.x / resolution.y;
    camera.fieldOfViewDegrees = fieldOfView;
    // Frame the tree's meshes from the front (-z looking along +z), whole and centred.
    Bounds bounds{Vec3(-0.5f), Vec3(0.5f)};
    bool any = false;
    if (SceneObject* root = ModelRoot()) {
        std::vector<MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers);
        for (MeshRenderer* renderer : renderers) {
            auto mesh = renderer->GetMesh();
            if (!mesh)
                continue;
            Bounds world = mesh->LocalBounds().Transformed(renderer->Owner().LocalToWorld());
            // The first mesh replaces the starting unit box instead of growing it, so a tiny model
            // isn't framed as if it were a metre wide. The box remains when no mesh is found.
            if (!any)
                bounds = world;
            bounds.Encapsulate(world.min);
            bounds.Encapsulate(world.max);
            any = true;
        }
    }
    // Framing a sphere around the bounds, rather than the box itself, keeps the model in view
    // whichever way it is turned.
    const float radius = glm::length(bounds.Extents()) * kFramingMargin;
    // Takes the tighter of the two view angles. At 30 degrees and aspect 0.5 the width counts as
    // 15 degrees, giving a half angle of 7.5. Scaling the angle by the aspect slightly understates
    // the true width, which errs towards more room.
    const float halfAngle = std::min(fieldOfView, fieldOfView * camera.aspect) * 0.5f * math::kDegToRad;
    // The sine places the camera where the edges of the view just touch the sphere; a tangent
    // would come too close and clip its sides. Radius 1 at a half angle of 15 degrees gives about
    // 3.86.
    const float distance = radius / std::sin(halfAngle);
    camera.position = bounds.Center() - math::kForward * distance;
    // Near and far lie two radii either side of the centre, so radius 1 at distance 3.86 gives
    // 1.86 and 5.86. Once the half angle passes 30 degrees, distance drops below two radii and the
    // near plane would turn negative, hence the floor of 0.01.
    camera.nearClip = std::max(distance - radius * 2, 0.01f);
    camera.farClip = distance + radius * 2;
    return camera;
}

RenderTarget& UiModelView::Target() {
    const auto width = static_cast<int>(resolution.x);
    const auto height = static_cast<int>(resolution.y);
    // GL objects belong to their context, so a new context serial calls for a new target just as a
    // changed size does. The returned reference holds until the next rebuild or ReleaseGpu.
    if (!_target || _targetContext != Window::ContextSerial() || _target->Width() != width ||
        _target->Height() != height) {
        _target = std::make_unique<RenderTarget>(width, height, 4);
        _targetContext = Window::ContextSerial();
    }
    return *_target;
}

void UiModelView::ReleaseGpu() {
    // The interface id stays registered, so resolving it later makes a new target through
    // Target().
    _target.reset();
}

// Registration ----------------------------------------------------------------------------------------------------

void RegisterRenderComponents() {
    Content::RegisterComponent<MeshRenderer>("MeshRenderer");
    // Content knows SceneCamera as "Camera". These strings are what scene files use, so changing
    // one breaks the content that names it.
    Content::RegisterComponent<SceneCamera>("Camera");
    Content::RegisterComponent<VirtualCamera>("VirtualCamera");
    Content::RegisterComponent<DirectionalLight>("DirectionalLight");
    Content::RegisterComponent<WorldEnvironment>("WorldEnvironment");
    Content::RegisterComponent<LineRenderer>("LineRenderer");
    Content::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    Content::RegisterComponent<UiModelView>("UiModelView");
}

}  // namespace engine
