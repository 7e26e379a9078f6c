// The interface pass: the canvas's quads in canvas space, batched by texture and mask depth, drawn in list order.
// Shape masks are written into the stencil: a push raises it inside its shape, a pop lowers it again.
#include "engine/render/renderer_state.h"

// Turns a list of interface quads into one upload of vertices and indices and as few draws as list
// order allows. DrawUiList expands each quad through AppendQuad and groups neighbours into runs,
// and ApplyMaskState sets the stencil before each run is drawn. Shape data rides on the vertices,
// so quads that differ only in radius, clip or outline share a draw call. The stencil holds each
// pixel's mask depth and restarts at zero on every call, so a push has to come before the draws it
// limits and its pop after them.
#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <cmath>

namespace engine {
namespace {

// Far outside the canvas, so unclipped quads go through the same shader test and pass it.
constexpr float kNoClip = 1e9f;
// Canvas units across the whole viewport, origin at the bottom left: (540, 960) is its middle.
constexpr Vec2 kCanvasSize{1080, 1920};

/// How the fragment shader reads the texture.
enum class UiSampling { Color = 0, Coverage = 1, Distance = 2 };

/// One corner of an interface quad; the shape fields repeat on all four.
struct UiVertex {
    // These seven fields are attribute locations 0 to 6 of kUiVertex, in this order.
    // CreateUiBuffers computes each offset from the location number, so reordering or resizing a
    // field breaks both.
    Vec4 positionUv;
    Vec4 color;
    Vec4 local;  ///< From the centre, then half size.
    Vec4 shape;  ///< Corner radius, radial fill on, fill amount, sampling.
    Vec4 clip;   ///< Left, bottom, right, top.
    Vec4 outline;
    Vec4 extra;  ///< Outline width, distance range, fill start (radians), clockwise.
};

/// A run of quads drawn with the same texture, kind and mask depth.
struct UiRun {
    GLuint texture;
    UiQuadKind kind;
    int maskDepth;
    size_t firstQuad;
    size_t quadCount;
};

UiSampling SamplingOf(const UiQuad& quad) {
    if (quad.texture == 0 || !quad.coverageTexture)
        return UiSampling::Color;
    return quad.distanceRange > 0 ? UiSampling::Distance : UiSampling::Coverage;
}

void AppendQuad(const UiQuad& quad, std::vector<UiVertex>& vertices) {
    const Rect& rect = quad.rect;
    const Vec4 clip =
        quad.clipped ? Vec4(quad.clip.x, quad.clip.y, quad.clip.x + quad.clip.width, quad.clip.y + quad.clip.height)
                     : Vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const bool radial = quad.fill == UiRadialFill::Radial;
    const Vec4 shape{std::max(quad.cornerRadius, 0.0f), radial ? 1.0f : 0.0f, math::Clamp01(quad.fillAmount),
                     static_cast<float>(SamplingOf(quad))};
    const Vec4 extra{std::max(quad.outlineWidth, 0.0f), quad.distanceRange, quad.fillStartDegrees * math::kDegToRad,
                     quad.fillClockwise ? 1.0f : 0.0f};
    const Vec2 center = rect.Center();
    const float cosTurn = std::cos(quad.rotationRadians);
    const float sinTurn = std::sin(quad.rotationRadians);
    // Bit 0 picks right over left, bit 1 top over bottom: 0 is bottom left, 3 top right. The index
    // pattern in DrawUiList relies on this order.
    for (int corner = 0; corner < 4; ++corner) {
        const float cx = (corner & 1) ? 1.0f : 0.0f;
        const float cy = (corner & 2) ? 1.0f : 0.0f;
        const Vec2 offset{rect.width * (cx - 0.5f), rect.height * (cy - 0.5f)};
        const Vec2 position =
            center + Vec2(offset.x * cosTurn - offset.y * sinTurn, offset.x * sinTurn + offset.y * cosTurn);
        const Vec2 uv{quad.uv.x + quad.uv.width * cx, quad.uv.y + quad.uv.height * cy};
        // Stays unrotated, so the shader measures corners and radial fills in the quad's own
        // frame, while clipping uses the turned canvas position.
        const Vec2 local{(cx * 2 - 1) * half.x, (cy * 2 - 1) * half.y};
        vertices.push_back({Vec4(position, uv), quad.color.ToVec4(), Vec4(local, half), shape, clip,
                            quad.outlineColor.ToVec4(), extra});
    }
}

void CreateUiBuffers(Renderer::State& s) {
    glGenVertexArrays(1, &s.uiVertexArray);
    glGenBuffers(1, &s.uiVertexBuffer);
    glGenBuffers(1, &s.uiIndexBuffer);
    glBindVertexArray(s.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    for (GLuint location = 0; location < 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(location) * sizeof(Vec4)));
    }
    // The vertex array remembers this binding, so later calls reach the index buffer just by
    // binding the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexBuffer);
}

/// Stencil and colour writes for a run: draws pass where the stencil equals their depth; masks change it.
void ApplyMaskState(const UiRun& run, GlProgram& program) {
    const auto depth = static_cast<GLint>(run.maskDepth);
    const bool writesMask = run.kind != UiQuadKind::Draw;
    glColorMask(!writesMask, !writesMask, !writesMask, !writesMask);
    program.Set("uMaskWrite", writesMask ? 1.0f : 0.0f);
    if (run.kind == UiQuadKind::MaskPush) {
        // Raises only pixels inside the enclosing masks. Where quads of one push overlap, a pixel
        // rises once, since it no longer equals depth afterwards.
        glStencilFunc(GL_EQUAL, depth, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else if (run.kind == UiQuadKind::MaskPop) {
        // A pop uses its push's depth and looks for the raised value: at depth 2 it takes pixels
        // from 3 back to 2. It must cover the same shape, or pixels stay raised.
        glStencilFunc(GL_EQUAL, depth + 1, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    } else {
        glStencilFunc(GL_EQUAL, depth, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

}  // namespace

void Renderer::State::DrawUiList(const UiDrawList& list, RenderStats& stats) {
    std::vector<UiVertex> vertices;
    std::vector<UiRun> runs;
    vertices.reserve(list.quads.size() * 4);
    for (const UiQuad& quad : list.quads) {
        if (quad.rect.width <= 0 || quad.rect.height <= 0)
            continue;
        const GLuint texture = quad.texture != 0 ? quad.texture : white->Handle();
        // Only neighbours merge, because later quads paint over earlier ones. Textures A, A, B, A
        // give three runs starting at quads 0, 2 and 3.
        if (runs.empty() || runs.back().texture != texture || runs.back().kind != quad.kind ||
            runs.back().maskDepth != quad.maskDepth) {
            runs.push_back({texture, quad.kind, quad.maskDepth, vertices.size() / 4, 0});
        }
        ++runs.back().quadCount;
        AppendQuad(quad, vertices);
    }
    if (runs.empty())
        return;
    const size_t quadCount = vertices.size() / 4;
    std::vector<uint32_t> indices;
    indices.reserve(quadCount * 6);
    for (uint32_t q = 0; q < quadCount; ++q) {
        const uint32_t a = q * 4;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    if (uiVertexArray == 0)
        CreateUiBuffers(*this);
    glBindVertexArray(uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    ui.Use();
    ui.Set("uCanvasSize", kCanvasSize);
    ui.SetSampler("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    // The stencil clear below obeys this write mask, so it has to be fully open first.
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    ApplyBlend(BlendMode::Alpha, false);
    glActiveTexture(GL_TEXTURE0);
    for (const UiRun& run : runs) {
        ApplyMaskState(run, ui);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(uint32_t)));
        stats.triangles += static_cast<int>(run.quadCount * 2);
        ++stats.drawCalls;
    }
    // The last run may be a mask pop, which leaves colour writes off for whatever is drawn next.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
