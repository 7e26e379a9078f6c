// Lines (camera-facing ribbons) and sprite batches (instanced camera-facing quads).
#include "engine/render/renderer_state.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
#include <algorithm>

namespace engine {
namespace {

/// One vertex of a ribbon, built on the CPU each frame.
struct LineVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

/// One sprite as the GPU reads it.
struct SpriteGpu {
    Vec4 positionRotation;  ///< Rotation in radians.
    Vec2 size;
    Vec4 color;
};

/// A run of consecutive strips sharing a material.
struct LineRun {
    // May be null, which draws as an additive ribbon with the soft texture.
    const Material* material;
    // Counted in indices; DrawLines turns it into bytes for the draw call.
    size_t firstIndex;
    size_t indexCount;
};

// Gives the direction across a ribbon, at right angles to both the strip and the line to the
// camera, so its flat side faces the viewer. An orthographic camera sees every point from the same
// direction. Where the strip runs straight at the camera the cross product vanishes, and the
// camera's right is used instead.
Vec3 StripSide(const Camera& camera, const Vec3& point, const Vec3& tangent) {
    const Vec3 toCamera = camera.orthographic ? -camera.Forward() : math::Normalized(camera.position - point);
    const Vec3 side = math::Normalized(glm::cross(tangent, toCamera));
    return side == Vec3(0) ? camera.Right() : side;
}

// Adds two vertices per point and two triangles per segment to the shared arrays: 3 points give 6
// vertices and 12 indices. The strip needs at least two points, which DrawLines checks.
void AppendStrip(const LineStrip& strip, const Camera& camera, std::vector<LineVertex>& vertices,
                 std::vector<uint32_t>& indices) {
    const size_t count = strip.points.size();
    float total = 0;
    for (size_t i = 0; i + 1 < count; ++i)
        total += glm::length(strip.points[i + 1] - strip.points[i]);
    float along = 0;
    const auto base = static_cast<uint32_t>(vertices.size());
    const Material* material = strip.material.get();
    const Vec4 scaleOffset = strip.textureScaleOffset.value_or(
        material ? Vec4(material->textureScale, material->textureOffset) : Vec4(1, 1, 0, 0));
    const auto uv = [&](float u, float v) {
        return Vec2(u * scaleOffset.x + scaleOffset.z, v * scaleOffset.y + scaleOffset.w);
    };
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            along += glm::length(strip.points[i] - strip.points[i - 1]);
        const Vec3& point = strip.points[i];
        // The direction from the previous to the next point, so corners are shared evenly: for
        // (0,0), (1,0), (1,1) the middle one gets (0.707, 0.707). The ends use their single
        // neighbour.
        const Vec3 tangent =
            math::Normalized(strip.points[std::min(i + 1, count - 1)] - strip.points[i > 0 ? i - 1 : 0]);
        const Vec3 side = StripSide(camera, point, tangent) * (strip.width * 0.5f);
        // Share of the length covered so far; 0 when all points coincide, which avoids dividing by
        // zero.
        const float t = total > 0 ? along / total : 0;
        // With a repeat length the texture tiles by distance: 5 along with a repeat of 2 gives u =
        // 2.5. Otherwise it is stretched once over the whole strip.
        const float u = strip.textureRepeat > 0 ? along / strip.textureRepeat : t;
        // The tint starts at white, so the first point keeps the strip's colour and the last has
        // it multiplied by endColor.
        const Color tint = Color::Lerp(Color::White(), strip.endColor, t);
        const Vec4 color = strip.color.ToVec4() * tint.ToVec4();
        vertices.push_back({point - side, uv(u, 0), color});
        vertices.push_back({point + side, uv(u, 1), color});
    }
    for (uint32_t i = 0; i + 1 < count; ++i) {
        // Even vertices lie on one side and odd ones on the other. With base 10 and i = 1 the
        // segment uses 12, 13, 14 and 13, 15, 14, which share the edge 13-14.
        const uint32_t a = base + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

// Without a material the soft texture is used, but a material that merely lacks a texture gets
// plain white, so its colour shows with hard edges.
void BindEffectTexture(const Material* material, const Texture& fallback, const Texture& white) {
    glActiveTexture(GL_TEXTURE0);
    const Texture& chosen = material == nullptr ? fallback : material->texture ? *material->texture : white;
    glBindTexture(GL_TEXTURE_2D, chosen.Handle());
}

}  // namespace

// Builds all ribbons on the CPU, uploads them once and draws one call per run. Strips are drawn in
// the frame's order and are not sorted by depth.
void Renderer::State::DrawLines(const RenderFrame& frame, RenderStats& stats) {
    std::vector<LineVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<LineRun> runs;
    for (const LineStrip& strip : frame.lines) {
        if (strip.points.size() < 2)
            continue;
        const size_t first = indices.size();
        AppendStrip(strip, frame.camera, vertices, indices);
        // Only neighbouring strips are merged, so materials A, A, B, A give three runs and the
        // order stays as given.
        if (runs.empty() || runs.back().material != strip.material.get()) {
            runs.push_back({strip.material.get(), first, 0});
        }
        runs.back().indexCount += indices.size() - first;
    }
    if (runs.empty())
        return;
    // Made on the first frame that has lines. The vertex array remembers the attribute layout, so
    // this is done once.
    if (lineVertexArray == 0) {
        glGenVertexArrays(1, &lineVertexArray);
        glGenBuffers(1, &lineVertexBuffer);
        glGenBuffers(1, &lineIndexBuffer);
        glBindVertexArray(lineVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(LineVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineVertex, color)));
        // The index buffer binding belongs to the vertex array, so binding the array later brings
        // it back; the array buffer binding does not and is repeated below.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIndexBuffer);
    }
    glBindVertexArray(lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    SetFrameUniforms(line, frame);
    // Ribbons turn with the camera and their winding can go either way, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    for (const LineRun& run : runs) {
        const BlendMode blend = run.material == nullptr ? BlendMode::Additive : run.material->blend;
        // An opaque material is blended by alpha here, and depth is not written, so ribbons do not
        // cut into each other.
        ApplyBlend(blend == BlendMode::Opaque ? BlendMode::Alpha : blend, false);
        line.Set("uFogged", blend == BlendMode::Additive ? 0.0f : 1.0f);
        BindEffectTexture(run.material, *softLine, *white);
        // The last argument is a byte offset into the index buffer: first index 12 becomes 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(run.firstIndex * sizeof(uint32_t)));
        stats.triangles += static_cast<int>(run.indexCount / 3);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

// Gathers the sprites of all batches in one instance buffer and draws each batch as its own range,
// in frame order.
void Renderer::State::DrawSprites(const RenderFrame& frame, RenderStats& stats) {
    std::vector<SpriteGpu> gpu;
    std::vector<std::pair<size_t, size_t>> ranges;  // first sprite, count; one per batch
    const Vec3 forward = frame.camera.Forward();
    for (const SpriteBatch& batch : frame.sprites) {
        // Sorting needs a copy, since the frame is const.
        std::vector<SpriteInstance> sorted = batch.sprites;
        const bool alpha = batch.material != nullptr && batch.material->blend != BlendMode::Additive;
        // Additive sprites add up to the same picture in any order, so only the others are sorted,
        // farthest first. Sorting stays within a batch.
        if (alpha) {
            std::stable_sort(sorted.begin(), sorted.end(), [&](const SpriteInstance& a, const SpriteInstance& b) {
                return glm::dot(a.position, forward) > glm::dot(b.position, forward);
            });
        }
        // Empty batches get a range too, so that ranges and frame.sprites keep the same indices.
        ranges.emplace_back(gpu.size(), sorted.size());
        for (const SpriteInstance& s : sorted) {
            gpu.push_back({Vec4(s.position, s.rotationDegrees * math::kDegToRad), s.size, s.color.ToVec4()});
        }
    }
    if (gpu.empty())
        return;
    if (spriteVertexArray == 0) {
        glGenVertexArrays(1, &spriteVertexArray);
        glGenBuffers(1, &spriteCornerBuffer);
        glGenBuffers(1, &spriteInstanceBuffer);
        glBindVertexArray(spriteVertexArray);
        // A unit square around the sprite's position, ordered for a triangle strip: both lower
        // corners, then both upper ones.
        const std::array<float, 8> corners = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        glBindBuffer(GL_ARRAY_BUFFER, spriteCornerBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(spriteVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, spriteInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(SpriteGpu)), gpu.data(), GL_STREAM_DRAW);
    SetFrameUniforms(sprite, frame);
    sprite.Set("uCameraRight", frame.camera.Right());
    sprite.Set("uCameraUp", frame.camera.Up());
    glDisable(GL_CULL_FACE);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteGpu));
    for (size_t b = 0; b < frame.sprites.size(); ++b) {
        const auto [first, count] = ranges[b];
        if (count == 0)
            continue;
        const Material* material = frame.sprites[b].material.get();
        const BlendMode blend = material == nullptr ? BlendMode::Additive : material->blend;
        ApplyBlend(blend == BlendMode::Opaque ? BlendMode::Alpha : blend, false);
        sprite.Set("uFogged", blend == BlendMode::Additive ? 0.0f : 1.0f);
        BindEffectTexture(material, *softDot, *white);
        const size_t base = first * sizeof(SpriteGpu);
        const std::array<std::pair<GLint, size_t>, 3> attributes = {{{4, offsetof(SpriteGpu, positionRotation)},
                                                                     {2, offsetof(SpriteGpu, size)},
                                                                     {4, offsetof(SpriteGpu, color)}}};
        // As with meshes, the batch's start goes into the attribute pointers. Location 0 keeps its
        // divisor of 0 and steps through the four corners.
        for (GLuint location = 1; location <= 3; ++location) {
            const auto [size, offset] = attributes[location - 1];
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
            glVertexAttribDivisor(location, 1);
        }
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
        // Four strip vertices make two triangles, so 300 sprites count as 600.
        stats.triangles += static_cast<int>(count) * 2;
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
}

}  // namespace engine
