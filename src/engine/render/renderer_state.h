// The renderer's GL objects and per-frame scratch lists, shared by its .cpp files only.
#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/renderer.h"

#include <memory>
#include <vector>

namespace engine {

/// Per-instance attributes of a world draw, uploaded for the whole frame at once.
struct InstanceData {
    Mat4 model{1};
    Vec3 normal0{1, 0, 0};
    Vec3 normal1{0, 1, 0};
    Vec3 normal2{0, 0, 1};
    Vec4 color{1, 1, 1, 1};
    Vec4 uvScaleOffset{1, 1, 0, 0};
    Vec4 emission{0, 0, 0, 0};  ///< Colour and strength.
    Vec4 params{0, 1, 0, 0};    ///< Dissolve, receives shadows.
};

/// Instances of one mesh with one material, drawn in one call.
struct Batch {
    Mesh* mesh = nullptr;
    const Material* material = nullptr;
    size_t firstInstance = 0;
    int count = 0;
    bool dissolves = false;  ///< Some instance is partly dissolved, so the cutting variant must draw it.
};

/// Which list of world batches is being drawn.
enum class WorldPass { Shadow, Opaque, Transparent };

/// The sun's shadow projection for a frame.
struct ShadowView {
    bool enabled = false;
    Mat4 viewProjection{1};
    Mat4 textureMatrix{1};  ///< World to shadow-map coordinates in [0, 1].
    float texelWorldSize = 0;
};

struct Renderer::State {
    explicit State(const RendererSettings& settings);
    ~State();

    void SetFrameUniforms(GlProgram& program, const RenderFrame& frame) const;
    void CollectItems(const RenderFrame& frame, RenderStats& stats);
    GlProgram& ProgramFor(const Batch& batch, WorldPass pass);
    void ApplyMaterialState(const Material& material, WorldPass pass) const;
    void DrawBatches(const std::vector<Batch>& batches, const RenderFrame& frame, WorldPass pass, RenderStats& stats);
    void DrawShadows(const RenderFrame& frame, RenderStats& stats);
    void DrawSky(const RenderFrame& frame, RenderStats& stats);
    void DrawLines(const RenderFrame& frame, RenderStats& stats);
    void DrawSprites(const RenderFrame& frame, RenderStats& stats);
    void DrawUiList(const UiDrawList& list, RenderStats& stats);
    void ApplyBlend(BlendMode blend, bool depthWrite) const;

    GlProgram lit;
    GlProgram litDissolve;
    GlProgram unlit;
    GlProgram unlitDissolve;
    GlProgram skyMesh;
    GlProgram shadow;
    GlProgram shadowDissolve;
    GlProgram sky;
    GlProgram line;
    GlProgram sprite;
    GlProgram ui;

    std::unique_ptr<Texture> white;
    std::unique_ptr<Texture> softDot;
    std::unique_ptr<Texture> softLine;

    uint32_t instanceBuffer = 0;
    uint32_t emptyVertexArray = 0;
    int shadowSize = 1024;
    uint32_t shadowTexture = 0;
    uint32_t shadowFramebuffer = 0;
    uint32_t lineVertexArray = 0;
    uint32_t lineVertexBuffer = 0;
    uint32_t lineIndexBuffer = 0;
    uint32_t spriteVertexArray = 0;
    uint32_t spriteCornerBuffer = 0;
    uint32_t spriteInstanceBuffer = 0;
    uint32_t uiVertexArray = 0;
    uint32_t uiVertexBuffer = 0;
    uint32_t uiIndexBuffer = 0;

    ShadowView shadowView;
    std::vector<InstanceData> instances;
    std::vector<Batch> shadowBatches;
    std::vector<Batch> opaqueBatches;
    std::vector<Batch> transparentBatches;
};

}  // namespace engine
