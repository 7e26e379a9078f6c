/*
 * Turns one RenderFrame into GL calls: it fits a shadow box to the camera, sorts and batches the
 * items, then draws shadow map, world, sky, lines, sprites and overlay in that order. The passes
 * share one State, which holds the programs, the shadow view, the batches and a single instance
 * buffer. FitShadow has to run before CollectItems, which culls casters against its result, and
 * CollectItems before any DrawBatches, which reads the batches and the uploaded instances. GL
 * state such as the bound framebuffer, depth mask and cull mode carries over from pass to pass, so
 * each step relies on what the earlier ones left set.
 */
#include "engine/render/renderer.h"

#include "engine/render/renderer_state.h"
#include "engine/render/shaders.h"
#include "engine/render/window.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include <limits>
#include <unordered_map>

namespace engine {
namespace {

// The model matrix takes locations 4 to 7 from here. SetInstanceAttributes writes the following
// ones, 8 to 14, as plain numbers, so moving this constant means moving those and the shader
// inputs too.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr float kShadowCasterReach = 30;  // metres towards the sun beyond the view where casters still count
// Multiplied by the world size of a shadow texel, so the offset grows with the area the map
// covers: 8 m over 1024 texels gives about 0.0078 m per texel and an offset of about 0.012 m.
constexpr float kShadowNormalOffsetTexels = 1.5f;
constexpr float kShadowSizeStep = 2;  // metres: the shadow map's extent changes in these steps
// Slope and constant bias go to glPolygonOffset in DrawShadows and push stored depths away from
// the sun, so that a lit surface does not shadow itself through rounding.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
constexpr int kSoftTextureSize = 64;

// Bound by DrawBatches when a material has no texture, so the same shader can sample in both
// cases.
std::unique_ptr<Texture> MakeWhiteTexture() {
    const std::array<uint8_t, 4> pixel = {255, 255, 255, 255};
    return std::make_unique<Texture>(1, 1, TextureFormat::Rgba8, pixel);
}

/// White with alpha falling off from the centre (round particles) or across v only (ribbons).
std::unique_ptr<Texture> MakeSoftTexture(bool round) {
    // A ribbon's alpha does not change along u, so four equal columns are enough.
    const int width = round ? kSoftTextureSize : 4;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSoftTextureSize; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, mapped to -1..1: row 0 gives -0.984 and row 63 gives
            // 0.984, so the falloff is symmetric.
            const float v = (y + 0.5f) / kSoftTextureSize * 2 - 1;
            const float u = round ? (x + 0.5f) / kSoftTextureSize * 2 - 1 : 0;
            // In the corners of the round texture the distance reaches about 1.39. Without the
            // clamp, pow would get a negative base and return NaN.
            const float distance = std::min(std::sqrt(u * u + v * v), 1.0f);
            // Halfway out, 0.5 to the power 1.5 is 0.354, which is stored as 90 of 255.
            const float alpha = std::pow(1 - distance, 1.5f);
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<uint8_t>(alpha * 255 + 0.5f)});
        }
    }
    return std::make_unique<Texture>(width, kSoftTextureSize, TextureFormat::Rgba8, pixels);
}

// Makes a depth-only framebuffer around a texture that the lit shaders can sample with a depth
// comparison. Reads s.shadowSize, which must be set before the call, and leaves the shadow
// framebuffer bound. Throws if the GL rejects the framebuffer.
void CreateShadowMap(Renderer::State& s) {
    glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.shadowSize, s.shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // There is only one mip level, and the default minifying filter expects a full chain, so the
    // filter has to be set for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one instead of
    // the depth itself. GL ES 3.0 also needs this mode for a depth texture with linear filtering
    // to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    // No colour is attached, so drawing and reading of colour are switched off for this
    // framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map framebuffer is not usable on this GL");
    }
}

// Points the per-instance attributes of the bound vertex array at the batch's part of the buffer.
// GL ES 3.0 has no draw call with a base instance, so the start is put into the pointers, and they
// must be set again for each batch. The mesh's vertex array has to be bound first, because that is
// where the pointers are recorded.
void SetInstanceAttributes(GLuint buffer, size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const size_t base = firstInstance * sizeof(InstanceData);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column; column 2, for example, lands at location
    // 6, 32 bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        attribute(kFirstInstanceAttribute + column, 4, offsetof(InstanceData, model) + column * sizeof(Vec4));
    }
    attribute(8, 3, offsetof(InstanceData, normal0));
    attribute(9, 3, offsetof(InstanceData, normal1));
    attribute(10, 3, offsetof(InstanceData, normal2));
    attribute(11, 4, offsetof(InstanceData, color));
    attribute(12, 4, offsetof(InstanceData, uvScaleOffset));
    attribute(13, 4, offsetof(InstanceData, emission));
    attribute(14, 4, offsetof(InstanceData, params));
}

// Flattens an item into what the shaders read per instance. An override wins over the material's
// value, so items with different overrides can still share a batch.
InstanceData MakeInstance(const DrawItem& item, const Material& material) {
    const PropertyOverrides& o = item.overrides;
    InstanceData data;
    data.model = item.world;
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with a scale of
    // (2, 1, 1) the x part of a normal is halved, not doubled.
    const Mat3 normal = glm::transpose(glm::inverse(Mat3(item.world)));
    data.normal0 = normal[0];
    data.normal1 = normal[1];
    data.normal2 = normal[2];
    data.color = o.color.value_or(material.baseColor).ToVec4();
    // The alpha override multiplies the colour's own alpha instead of replacing it: 0.8 with an
    // override of 0.5 gives 0.4. IsTransparent computes alpha the same way, and the two must stay
    // in step.
    data.color.a *= o.alpha.value_or(1.0f);
    data.uvScaleOffset = o.textureScaleOffset.value_or(Vec4(material.textureScale, material.textureOffset));
    const Color glow = o.glowColor.value_or(material.emissionColor);
    data.emission = Vec4(glow.r, glow.g, glow.b, o.glowStrength.value_or(material.emissionStrength));
    // x is the dissolve amount, which the grouping functions read back to set Batch::dissolves; y
    // says whether the item receives shadows.
    data.params = Vec4(o.dissolve.value_or(material.dissolve), item.receiveShadows ? 1.0f : 0.0f, 0, 0);
    return data;
}

// Decides by blend mode and by colour alpha. Alpha in the texture is not looked at, and a
// dissolving item with full alpha still counts as opaque.
bool IsTransparent(const DrawItem& item, const Material& material) {
    if (material.blend != BlendMode::Opaque)
        return true;
    const float alpha = item.overrides.color.value_or(material.baseColor).a * item.overrides.alpha.value_or(1.0f);
    return alpha < 1.0f;
}

/// A visible item with its distance along the view.
struct Candidate {
    const DrawItem* item;
    // Sort key, not always the distance of the centre: CollectItems adds the item's reach for
    // opaque items and stores 0 for casters, which are not sorted.
    float depth;
};

/// Groups candidates by mesh and material in first-seen order (never pointer order), appending their instances.
std::vector<Batch> GroupByMeshAndMaterial(const std::vector<Candidate>& candidates, std::vector<InstanceData>& out) {
    std::vector<Batch> batches;
    std::vector<std::vector<const Candidate*>> members;
    // Used for lookup and never iterated, so the pointer values cannot affect the draw order.
    std::unordered_map<const void*, std::unordered_map<const void*, size_t>> index;
    for (const Candidate& c : candidates) {
        // The value tried is the index the new batch would get, so on insertion the slot already
        // points at the batch pushed below; otherwise it holds the existing one.
        auto [slot, inserted] = index[c.item->mesh.get()].try_emplace(c.item->material.get(), batches.size());
        if (inserted) {
            batches.push_back({c.item->mesh.get(), c.item->material.get(), 0, 0});
            members.emplace_back();
        }
        members[slot->second].push_back(&c);
    }
    // Instances are written in a second pass because a batch needs its own in one unbroken range.
    // Items A, B, A with 5 instances already in `out` give A the range from 5 with count 2 and B
    // the range from 7 with count 1.
    for (size_t b = 0; b < batches.size(); ++b) {
        batches[b].firstInstance = out.size();
        batches[b].count = static_cast<int>(members[b].size());
        for (const Candidate* c : members[b]) {
            out.push_back(MakeInstance(*c->item, *c->item->material));
            // One dissolving instance switches the whole batch to the dissolve program; the others
            // in it carry their own amount of 0.
            batches[b].dissolves = batches[b].dissolves || out.back().params.x > 0;
        }
    }
    return batches;
}

/// Consecutive candidates with the same mesh and material share a call; order is kept (back to front).
std::vector<Batch> GroupConsecutive(const std::vector<Candidate>& candidates, std::vector<InstanceData>& out) {
    std::vector<Batch> batches;
    for (const Candidate& c : candidates) {
        Mesh* mesh = c.item->mesh.get();
        const Material* material = c.item->material.get();
        // Only the last batch is compared, so A, A, B, A becomes three batches. Merging the last A
        // into the first would draw it before B and break the blending order.
        if (batches.empty() || batches.back().mesh != mesh || batches.back().material != material) {
            batches.push_back({mesh, material, out.size(), 0});
        }
        ++batches.back().count;
        out.push_back(MakeInstance(*c.item, *material));
        batches.back().dissolves = batches.back().dissolves || out.back().params.x > 0;
    }
    return batches;
}

/// Lower and upper edge of a shadow map side covering [low, high]: whole steps in size and whole texels in place, so
/// the edges of shadows hold still while the camera moves and turns a little.
Vec2 SnapSpan(float low, float high, int mapSize) {
    // Example: -3.3 to 4.5 with 1024 texels. The length 7.8 rounds up to 8, a texel is 1/128 m,
    // and the start moves down from -3.3 to -423/128, about -3.305, so the span ends near 4.695.
    const float size = std::ceil((high - low) / kShadowSizeStep) * kShadowSizeStep;
    const float texel = size / static_cast<float>(mapSize);
    const float start = std::floor(low / texel) * texel;
    return {start, start + size};
}

// Fits an orthographic box, seen along the sun's direction, around the part of the camera's view
// that gets shadows. Without shadows, sunlight or a direction it returns a default ShadowView.
ShadowView FitShadow(const RenderFrame& frame, int mapSize) {
    ShadowView view;
    const Vec3 direction = math::Normalized(frame.sun.direction);
    if (!frame.sun.castShadows || frame.sun.intensity <= 0 || direction == Vec3(0))
        return view;
    Camera slice = frame.camera;
    // Shadows stop at the shadow distance or the camera's far plane, whichever is nearer. Twice
    // the near distance is the lower limit, so that a shadow distance of 0 does not collapse the
    // slice and its matrix stays invertible.
    slice.farClip = std::min(slice.farClip, std::max(frame.sun.shadowDistance, slice.nearClip * 2));
    const Mat4 inverse = glm::inverse(slice.ViewProjection());
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // straight overhead switches to the forward axis.
    const Vec3 up = std::abs(direction.y) > 0.99f ? math::kForward : math::kUp;
    const Mat4 lightView = glm::lookAtLH(Vec3(0), direction, up);
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    // The three bits of i pick the low or high side of each axis, which visits the eight corners
    // of clip space.
    for (int i = 0; i < 8; ++i) {
        const Vec4 ndc{(i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1};
        const Vec4 world = inverse * ndc;
        // The inverse of a perspective matrix leaves w different from 1, so the corner has to be
        // divided by it before it is a world position.
        const Vec3 light = Vec3(lightView * Vec4(Vec3(world) / world.w, 1));
        low = glm::min(low, light);
        high = glm::max(high, light);
    }
    const Vec2 x = SnapSpan(low.x, high.x, mapSize);
    const Vec2 y = SnapSpan(low.y, high.y, mapSize);
    // Casters between the sun and the view slice still throw shadows into it.
    const Mat4 projection = glm::orthoLH_NO(x.x, x.y, y.x, y.y, low.z - kShadowCasterReach, high.z);
    view.enabled = true;
    view.viewProjection = projection * lightView;
    // Clip space runs from -1 to 1 and texture coordinates and stored depth from 0 to 1: halving
    // and then adding 0.5 maps -1 to 0 and 1 to 1.
    const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    view.textureMatrix = toTexture * view.viewProjection;
    view.texelWorldSize = std::max(x.y - x.x, y.y - y.x) / static_cast<float>(mapSize);
    return view;
}

}  // namespace

Renderer::State::State(const RendererSettings& settings)
    : lit("lit", shaders::kWorldVertex, shaders::kLitFragment),
      litDissolve("lit dissolve", shaders::kWorldVertex, shaders::kLitFragment, shaders::kDissolveDefine),
      unlit("unlit", shaders::kWorldVertex, shaders::kUnlitFragment),
      unlitDissolve("unlit dissolve", shaders::kWorldVertex, shaders::kUnlitFragment, shaders::kDissolveDefine),
      skyMesh("sky mesh", shaders::kWorldVertex, shaders::kSkyMeshFragment),
      shadow("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      shadowDissolve("shadow dissolve", shaders::kShadowVertex, shaders::kShadowFragment, shaders::kDissolveDefine),
      sky("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      line("line", shaders::kLineVertex, shaders::kLineFragment),
      sprite("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment),
      ui("ui", shaders::kUiVertex, shaders::kUiFragment),
      white(MakeWhiteTexture()),
      softDot(MakeSoftTexture(true)),
      softLine(MakeSoftTexture(false)),
      shadowSize(settings.shadowMapSize) {
    // Runs after the initialiser list, so shadowSize already holds the value CreateShadowMap
    // reads. A GL context must be current for the whole constructor.
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);
    CreateShadowMap(*this);
}

Renderer::State::~State() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    // The line and sprite objects are made on first use and may still be 0 here; glDelete calls
    // ignore that name.
    const std::array<GLuint, 3> arrays = {lineVertexArray, spriteVertexArray, uiVertexArray};
    const std::array<GLuint, 6> buffers = {lineVertexBuffer,     lineIndexBuffer, spriteCornerBuffer,
                                           spriteInstanceBuffer, uiVertexBuffer,  uiIndexBuffer};
    glDeleteVertexArrays(static_cast<GLsizei>(arrays.size()), arrays.data());
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
}

// Loads the values that are the same for a whole frame. It reads shadowView, so FitShadow must
// have run, and it leaves the program in use, which DrawSky, DrawLines and DrawSprites rely on
// when they draw straight afterwards.
void Renderer::State::SetFrameUniforms(GlProgram& p, const RenderFrame& f) const {
    p.Use();
    p.Set("uViewProjection", f.camera.ViewProjection());
    p.Set("uCameraPosition", f.camera.position);
    p.SetColor("uSkyTop", f.sky.top);
    p.SetColor("uSkyHorizon", f.sky.horizon);
    p.SetColor("uSkyBottom", f.sky.bottom);
    p.Set("uSkySharpness", std::max(f.sky.horizonSharpness, 0.1f));
    p.SetColor("uSunGlow", f.sky.sunGlow, f.sky.sunGlowStrength);
    p.Set("uToSun", -math::Normalized(f.sun.direction));
    const float mode = f.fog.mode == FogMode::None ? 0.0f : f.fog.mode == FogMode::Linear ? 1.0f : 2.0f;
    p.Set("uFog", Vec4(mode, f.fog.start, f.fog.end, f.fog.density));
    p.SetColor("uFogColor", f.fog.color);
    p.Set("uFogUsesSky", f.fog.useSkyColor ? 1.0f : 0.0f);
    p.SetColor("uSunColor", f.sun.color, f.sun.intensity);
    p.SetColor("uAmbientSky", f.ambient.sky, f.ambient.intensity);
    p.SetColor("uAmbientGround", f.ambient.ground, f.ambient.intensity);
    p.Set("uRimPower", std::max(f.rim.power, 0.1f));
    p.Set("uShadowMatrix", shadowView.textureMatrix);
    p.Set("uShadowNormalOffset", shadowView.texelWorldSize * kShadowNormalOffsetTexels);
    p.Set("uShadowTexel", 1.0f / static_cast<float>(shadowSize));
    p.Set("uShadowStrength", math::Clamp01(f.sun.shadowStrength));
    p.SetColor("uShadowTint", f.sun.shadowTint);
    p.Set("uShadowsOn", shadowView.enabled ? 1.0f : 0.0f);
    // Texture unit 0 is for the material's texture and unit 1 for the shadow map; Draw binds the
    // map once and the other passes change unit 0 only.
    p.SetSampler("uTexture", 0);
    p.SetSampler("uShadowMap", 1);
}

void Renderer::State::ApplyBlend(BlendMode blend, bool depthWrite) const {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        const GLenum source = blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
        // Colour is weighted by source alpha, while the target's alpha gathers coverage: 0.5 drawn
        // over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, source, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

// Culls and sorts the frame's items and uploads the instances of all three passes in one buffer:
// casters, then opaque, then transparent. The batches keep raw mesh and material pointers, so the
// frame's items must live until drawing is done.
void Renderer::State::CollectItems(const RenderFrame& frame, RenderStats& stats) {
    const Frustum view = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Frustum light = Frustum::FromMatrix(shadowView.viewProjection);
    const Vec3 forward = frame.camera.Forward();
    std::vector<Candidate> opaque, transparent, casters;
    for (const DrawItem& item : frame.items) {
        if (!item.mesh || !item.material || (item.layerMask & frame.camera.cullingMask) == 0)
            continue;
        const Bounds bounds = item.mesh->LocalBounds().Transformed(item.world);
        const bool transparentItem = IsTransparent(item, *item.material);
        const bool lit = item.material->shader == ShaderKind::Lit;
        // Tested before the view culling below, because an item outside the picture can still
        // throw its shadow into it.
        if (shadowView.enabled && item.castShadows && lit && !transparentItem && light.Intersects(bounds)) {
            casters.push_back({&item, 0});
        }
        if (!view.Intersects(bounds)) {
            ++stats.itemsCulled;
            continue;
        }
        const float depth = glm::dot(bounds.Center() - frame.camera.position, forward);
        if (transparentItem) {
            transparent.push_back({&item, depth});
        } else {
            // Opaque items go by their far end, so that wide ones (ground, walls) come after what stands on them
            // and the depth test spares the pixels those cover.
            const float reach = glm::dot(glm::abs(forward), bounds.Extents());
            opaque.push_back({&item, depth + reach});
        }
    }
    auto nearFirst = [](const Candidate& a, const Candidate& b) { return a.depth < b.depth; };
    // Stable sorting keeps items of equal depth in frame order, so they do not swap between
    // frames. Grouping then places each opaque batch where its nearest member stood.
    std::stable_sort(opaque.begin(), opaque.end(), nearFirst);
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });
    instances.clear();
    shadowBatches = GroupByMeshAndMaterial(casters, instances);
    opaqueBatches = GroupByMeshAndMaterial(opaque, instances);
    transparentBatches = GroupConsecutive(transparent, instances);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

// The shadow pass is decided first because there the material's shader kind plays no part.
GlProgram& Renderer::State::ProgramFor(const Batch& batch, WorldPass pass) {
    if (pass == WorldPass::Shadow)
        return batch.dissolves ? shadowDissolve : shadow;
    switch (batch.material->shader) {
        case ShaderKind::Unlit:
            return batch.dissolves ? unlitDissolve : unlit;
        case ShaderKind::Sky:
            return skyMesh;
        default:
            return batch.dissolves ? litDissolve : lit;
    }
}

// In the shadow pass only culling is set here; DrawShadows has already chosen blending and depth
// writes.
void Renderer::State::ApplyMaterialState(const Material& material, WorldPass pass) const {
    if (pass == WorldPass::Transparent) {
        // Opaque materials land here when faded by an alpha override.
        const BlendMode blend = material.blend == BlendMode::Opaque ? BlendMode::Alpha : material.blend;
        // Additive surfaces never write depth, whatever the material says, so they do not hide
        // what is drawn after them.
        ApplyBlend(blend, material.depthWrite && blend != BlendMode::Additive);
    } else if (pass == WorldPass::Opaque) {
        ApplyBlend(BlendMode::Opaque, material.depthWrite);
    }
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

// Draws each batch with one instanced call. Values shared by the whole frame must already be in
// the programs; only material values are set here.
void Renderer::State::DrawBatches(const std::vector<Batch>& batches, const RenderFrame& frame, WorldPass pass,
                                  RenderStats& stats) {
    GlProgram* current = nullptr;
    for (const Batch& batch : batches) {
        const Material& material = *batch.material;
        GlProgram& program = ProgramFor(batch, pass);
        if (&program != current) {
            program.Use();
            current = &program;
        }
        ApplyMaterialState(material, pass);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, material.texture ? material.texture->Handle() : white->Handle());
        program.Set("uSpecular", material.specular);
        program.SetColor("uRimColor", frame.rim.color, frame.rim.strength * material.rimStrength);
        const Color edge = material.dissolveEdgeColor;
        program.Set("uDissolveEdge", Vec4(edge.r, edge.g, edge.b, std::max(material.dissolveEdgeWidth, 0.001f)));
        batch.mesh->Bind();
        SetInstanceAttributes(instanceBuffer, batch.firstInstance);
        const auto indexCount = static_cast<GLsizei>(batch.mesh->Data().indices.size());
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
        const int triangles = static_cast<int>(batch.mesh->TriangleCount()) * batch.count;
        const bool shadowPass = pass == WorldPass::Shadow;
        (shadowPass ? stats.shadowTriangles : stats.triangles) += triangles;
        ++(shadowPass ? stats.shadowDrawCalls : stats.drawCalls);
    }
    glBindVertexArray(0);
}

// Fills the shadow map from the sun's side. Leaves its own framebuffer and viewport set, so the
// caller has to bind the next target.
void Renderer::State::DrawShadows(const RenderFrame& frame, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    // Cleared even when nothing casts, so no shadows of an earlier frame stay in the map. The
    // depth mask must be on first, because glClear obeys it.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!shadowView.enabled || shadowBatches.empty())
        return;
    for (GlProgram* program : {&shadow, &shadowDissolve}) {
        program->Use();
        program->Set("uViewProjection", shadowView.viewProjection);
    }
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    DrawBatches(shadowBatches, frame, WorldPass::Shadow, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::State::DrawSky(const RenderFrame& frame, RenderStats& stats) {
    if (!frame.sky.enabled)
        return;
    SetFrameUniforms(sky, frame);
    sky.Set("uInverseViewProjection", glm::inverse(frame.camera.ViewProjection()));
    ApplyBlend(BlendMode::Opaque, false);
    glDisable(GL_CULL_FACE);
    // The cleared depth is 1, and GL_LESS would reject a fragment at exactly that depth. The
    // function is set back below for the passes that follow.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVertexArray);
    // Three vertices without any attributes; the empty vertex array is bound to have a valid one.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    stats.triangles += 1;
    stats.drawCalls += 1;
}

Renderer::Renderer(const RendererSettings& settings) : _state(std::make_unique<State>(settings)) {}

Renderer::~Renderer() = default;

void Renderer::Draw(const RenderFrame& frame, RenderTarget& target) {
    // Interface targets come before the world, so items that sample their textures see this
    // frame's contents. The counters are reset afterwards and leave these passes out.
    for (const UiTargetPass& pass : frame.uiTargets) {
        if (pass.target != nullptr && pass.list != nullptr)
            DrawUi(*pass.list, *pass.target, pass.clearColor);
    }
    _stats = {};
    State& s = *_state;
    s.shadowView = FitShadow(frame, s.shadowSize);
    s.CollectItems(frame, _stats);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // outward faces wind clockwise in this left-handed space
    glCullFace(GL_BACK);
    s.DrawShadows(frame, _stats);
    // Has to follow DrawShadows, which left the shadow framebuffer bound.
    target.BindForDrawing();
    const Color clear = frame.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    for (GlProgram* program : {&s.lit, &s.litDissolve, &s.unlit, &s.unlitDissolve, &s.skyMesh}) {
        s.SetFrameUniforms(*program, frame);
    }
    s.DrawBatches(s.opaqueBatches, frame, WorldPass::Opaque, _stats);
    s.DrawSky(frame, _stats);
    s.DrawBatches(s.transparentBatches, frame, WorldPass::Transparent, _stats);
    s.DrawLines(frame, _stats);
    s.DrawSprites(frame, _stats);
    glActiveTexture(GL_TEXTURE1);
    // Unbinds the map so that it is not still bound for sampling when the next frame renders into
    // it.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    if (frame.overlay != nullptr)
        s.DrawUiList(*frame.overlay, _stats);
    // Turns depth writes back on: DrawUi clears depth without setting the mask itself.
    s.ApplyBlend(BlendMode::Opaque, true);
    target.Resolve();
}

void Renderer::DrawUi(const UiDrawList& list, RenderTarget& target, std::optional<Color> clear) {
    target.BindForDrawing();
    if (clear) {
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    RenderStats ignored;
    _state->DrawUiList(list, ignored);
    _state->ApplyBlend(BlendMode::Opaque, true);
    target.Resolve();
}

void Renderer::Finish() {
    glFinish();
}

// Scales the target into the window's view rectangle. It reads the resolved framebuffer because a
// multisampled one cannot be scaled by a blit.
void Renderer::Present(const RenderTarget& target, Window& window) {
    const Vec2 drawable = window.DrawableSize();
    const ViewRect view = window.View();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glClearColor(0, 0, 0, 1);
    // Clears the whole window, and the blit then covers only the view, which leaves the black
    // bars.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.ResolvedFramebuffer());
    glBlitFramebuffer(0, 0, target.Width(), target.Height(), view.x, view.y, view.x + view.width, view.y + view.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.Swap();
}

}  // namespace engine
