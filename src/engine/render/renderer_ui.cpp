// The interface pass: quads in canvas space batched by texture, drawn in list order.
#include "engine/render/renderer_state.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

namespace engine {
namespace {

constexpr float kNoClip = 1e9f;

/// One corner of an interface quad; the shape fields repeat on all four.
struct UiVertex {
    Vec4 positionUv;
    Vec4 color;
    Vec4 local;  ///< From the centre, then half size.
    Vec4 shape;  ///< Corner radius, fill mode, fill amount, mask mode.
    Vec4 clip;   ///< Left, bottom, right, top.
    Vec4 outline;
    Vec4 extra;  ///< Outline width, distance range, fill reversed.
};

/// A run of quads sharing a texture.
struct UiRun {
    GLuint texture;
    size_t firstQuad;
    size_t quadCount;
};

void AppendQuad(const UiQuad& quad, const UiDrawList& list, std::vector<UiVertex>& vertices) {
    UiRect rect = quad.rect;
    float u0 = quad.uv.x, u1 = quad.uv.x + quad.uv.width;
    float v0 = quad.uv.y, v1 = quad.uv.y + quad.uv.height;
    if (rect.width < 0) {  // mirrored: the image flips about the rectangle
        rect.x += rect.width;
        rect.width = -rect.width;
        std::swap(u0, u1);
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
        std::swap(v0, v1);
    }
    Vec4 clip{-kNoClip, -kNoClip, kNoClip, kNoClip};
    if (quad.clip >= 0 && static_cast<size_t>(quad.clip) < list.Clips().size()) {
        const UiRect& c = list.Clips()[static_cast<size_t>(quad.clip)];
        clip = {c.x, c.y, c.x + c.width, c.y + c.height};
    }
    const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const Vec4 shape{std::max(quad.cornerRadius, 0.0f), static_cast<float>(quad.fill), math::Clamp01(quad.fillAmount),
                     static_cast<float>(quad.mask)};
    const Vec4 extra{std::max(quad.outlineWidth, 0.0f), std::max(quad.distanceRange, 0.0001f),
                     quad.fillReversed ? 1.0f : 0.0f, 0};
    for (int corner = 0; corner < 4; ++corner) {
        const float cx = (corner & 1) ? 1.0f : 0.0f;
        const float cy = (corner & 2) ? 1.0f : 0.0f;
        const Vec2 position{rect.x + rect.width * cx, rect.y + rect.height * cy};
        const Vec2 uv{math::Lerp(u0, u1, cx), math::Lerp(v0, v1, cy)};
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndexBuffer);
}

}  // namespace

void Renderer::State::DrawUiList(const UiDrawList& list, RenderStats& stats) {
    if (list.Empty())
        return;
    std::vector<UiVertex> vertices;
    std::vector<UiRun> runs;
    vertices.reserve(list.Quads().size() * 4);
    for (const UiQuad& quad : list.Quads()) {
        if (quad.rect.width == 0 || quad.rect.height == 0)
            continue;
        const GLuint texture = quad.texture ? quad.texture->Handle() : white->Handle();
        if (runs.empty() || runs.back().texture != texture)
            runs.push_back({texture, vertices.size() / 4, 0});
        ++runs.back().quadCount;
        AppendQuad(quad, list, vertices);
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
    ui.Set("uCanvasSize", kUiCanvasSize);
    ui.SetSampler("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ApplyBlend(BlendMode::Alpha, false);
    glActiveTexture(GL_TEXTURE0);
    for (const UiRun& run : runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstQuad * 6 * sizeof(uint32_t)));
        stats.triangles += static_cast<int>(run.quadCount * 2);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
