/*
 * Keeps mesh geometry on the CPU, morphs it with blend shapes and uploads it to GL when it is
 * bound. Setting weights rebuilds the vertices from an untouched rest copy and marks them dirty;
 * the next Bind() sends them to the vertex buffer. Because GL names belong to one context, the
 * mesh records the window's context serial and compares it before reusing or deleting them.
 */
#include "engine/render/mesh.h"

#include "engine/render/window.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
#include <stdexcept>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty())
        return {};
    // Starts from the first vertex, since a default box would pull the origin into the bounds.
    Bounds bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices)
        bounds.Encapsulate(vertex.position);
    return bounds;
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    // Appended indices shift by the old vertex count: after 4 existing vertices, index 2 becomes
    // 6. Blend shapes of `other` are not carried over.
    const auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; it needs an
    // invertible transform, so a scale of zero on an axis will not do.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    for (Vertex vertex : other.vertices) {
        vertex.position = Vec3(transform * Vec4(vertex.position, 1));
        vertex.normal = math::Normalized(normalMatrix * vertex.normal);
        vertices.push_back(vertex);
    }
    for (uint32_t index : other.indices)
        indices.push_back(base + index);
}

void MeshData::SetColor(const Color& color) {
    for (Vertex& vertex : vertices)
        vertex.color = color;
}

Mesh::Mesh(MeshData data) : _data(std::move(data)), _baseVertices(_data.vertices), _bounds(_data.ComputeBounds()) {
    _weights.assign(_data.blendShapes.size(), 0.0f);
    for (const BlendShape& shape : _data.blendShapes) {
        // SetBlendWeights indexes the deltas by vertex without checking, so a mismatch is refused
        // here.
        if (shape.positionDeltas.size() != _baseVertices.size()) {
            throw std::invalid_argument("blend shape '" + shape.name + "' needs one position delta per vertex");
        }
    }
}

Mesh::~Mesh() {
    // After a context change the old names may belong to other objects in the new context, so
    // deleting them could destroy those.
    if (_vertexArray == 0 || _contextSerial != Window::ContextSerial())
        return;
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

int Mesh::FindBlendShape(std::string_view name) const {
    for (size_t i = 0; i < _data.blendShapes.size(); ++i) {
        if (_data.blendShapes[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void Mesh::SetBlendWeights(std::span<const float> weights) {
    // Missing weights count as 0 and surplus ones are ignored.
    for (size_t i = 0; i < _weights.size(); ++i)
        _weights[i] = i < weights.size() ? weights[i] : 0.0f;
    // Starting from the rest shape keeps repeated calls from piling up: a delta of 0.2 at weight
    // 0.5 moves a vertex 0.1 however often it is set. Weights are not clamped.
    _data.vertices = _baseVertices;
    for (size_t s = 0; s < _weights.size(); ++s) {
        const float weight = _weights[s];
        if (weight == 0.0f)
            continue;
        const BlendShape& shape = _data.blendShapes[s];
        for (size_t v = 0; v < _data.vertices.size(); ++v) {
            _data.vertices[v].position += shape.positionDeltas[v] * weight;
            // Normal deltas are optional, but when present there must be one for each vertex.
            if (!shape.normalDeltas.empty())
                _data.vertices[v].normal += shape.normalDeltas[v] * weight;
        }
    }
    if (!_weights.empty()) {
        for (Vertex& vertex : _data.vertices)
            vertex.normal = math::Normalized(vertex.normal);
    }
    _bounds = _data.ComputeBounds();
    // No GL call is made here; the upload waits for Bind(), so weights can be set without a
    // current context.
    _dirty = true;
}

// Leaves the vertex array bound on return, and needs a current GL context.
uint32_t Mesh::Bind() {
    if (_vertexArray != 0 && _contextSerial != Window::ContextSerial()) {
        // The context that held the buffers is gone (a new game window): upload again.
        _vertexArray = _vertexBuffer = _indexBuffer = 0;
        _dirty = true;
    }
    if (_vertexArray == 0) {
        _contextSerial = Window::ContextSerial();
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        glBindVertexArray(_vertexArray);
        // Must precede the attribute pointers, which record the buffer bound at the time they are
        // set.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
        // The vertex array remembers this binding, so it has to be bound first. Indices are
        // uploaded once per context, as blending changes vertices alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.indices.size() * sizeof(uint32_t)),
                     _data.indices.data(), GL_STATIC_DRAW);
    }
    glBindVertexArray(_vertexArray);
    if (_dirty) {
        // The array buffer binding is not part of the vertex array's state, so it is bound again
        // before uploading.
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        const GLenum usage = _data.blendShapes.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.vertices.size() * sizeof(Vertex)),
                     _data.vertices.data(), usage);
        _dirty = false;
    }
    return _vertexArray;
}

}  // namespace engine
