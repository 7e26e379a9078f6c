// The drawing entry point: takes a RenderFrame and draws it into a render target, then shows it in a window.
#pragma once

#include "engine/render/render_frame.h"
#include "engine/render/render_target.h"
#include "engine/ui/draw_list.h"

#include <memory>
#include <optional>

namespace engine {

class Window;

/// Settings fixed when the renderer is made.
struct RendererSettings {
    int shadowMapSize = 1024;  ///< Texels along each side of the sun's shadow map.
};

/// Draws frames with a GL ES 3.0 context current on this thread. Resources (meshes, textures) must be used with
/// the same context.
class Renderer {
public:
    explicit Renderer(const RendererSettings& settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the frame into `target` (interface target passes first, then shadows, world, sky, effects and the
    /// overlay) and resolves it. The camera's aspect and screen size are taken as given.
    void Draw(const RenderFrame& frame, RenderTarget& target);
    /// Draws an interface list alone into `target`, clearing it first when `clear` is set.
    void DrawUi(const UiDrawList& list, RenderTarget& target, std::optional<Color> clear = std::nullopt);
    /// Copies a drawn target into the window's letterboxed view, with black bars around it, and swaps.
    void Present(const RenderTarget& target, Window& window);

    /// Waits until the GL has finished all drawing so far (for timing).
    void Finish();

    /// What the last Draw drew (shadow pass included in the shadow counters only).
    const RenderStats& Stats() const { return _stats; }

    /// The renderer's GL objects; defined for its own .cpp files in renderer_state.h.
    struct State;

private:
    std::unique_ptr<State> _state;
    RenderStats _stats;
};

}  // namespace engine
