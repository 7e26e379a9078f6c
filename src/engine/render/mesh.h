// Triangle meshes: vertex data built on the CPU, uploaded to the GPU on first draw.
#pragma once

#include "engine/core/math.h"
#include "engine/render/camera.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// One vertex: position, unit normal, texture coordinate and colour (multiplied with the material colour).
struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    Color color = Color::White();
};

/// A named morph target: per-vertex offsets added with a weight to the base shape.
struct BlendShape {
    std::string name;
    std::vector<Vec3> positionDeltas;
    std::vector<Vec3> normalDeltas;  ///< Empty or one per vertex.
};

/// Vertex and index lists of a triangle mesh. Each triangle (a, b, c) has cross(b - a, c - a) pointing out of the
/// surface, which in this left-handed space is clockwise as seen from outside.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<BlendShape> blendShapes;

    size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    /// Appends `other` moved by `transform` (normals by its inverse transpose), keeping its blend shapes out.
    void Append(const MeshData& other, const Mat4& transform = Mat4(1));
    /// Paints every vertex with `color`.
    void SetColor(const Color& color);
};

/// A mesh ready for drawing: its CPU data, bounds, and (once drawn) GPU buffers. Needs the GL context that drew it
/// to still exist when destroyed.
class Mesh {
public:
    explicit Mesh(MeshData data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const MeshData& Data() const { return _data; }
    const Bounds& LocalBounds() const { return _bounds; }
    size_t TriangleCount() const { return _data.TriangleCount(); }
    /// Sets blend-shape weights (0 to 1 each, by shape index) and recomputes the vertices on the CPU.
    void SetBlendWeights(std::span<const float> weights);
    std::span<const float> BlendWeights() const { return _weights; }
    int FindBlendShape(std::string_view name) const;

    /// Creates or refreshes the GPU buffers and returns the vertex array object. Needs a current GL context.
    uint32_t Bind();

private:
    MeshData _data;
    std::vector<Vertex> _baseVertices;
    std::vector<float> _weights;
    Bounds _bounds;
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    uint64_t _contextSerial = 0;  // the GL context that holds the buffers
    bool _dirty = true;
};

}  // namespace engine
