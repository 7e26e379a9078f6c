// The render system: at the draw phase it gathers the scene's cameras, light, environment, renderers, particles and
// the canvas, and draws them to the window. Headless runs need no GL until a picture is asked for.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_target.h"

#include <string>

namespace engine {

/// What one picture drew.
struct ShotStats {
    int triangles = 0;
    int drawCalls = 0;
};

/// Draws the loaded scenes. Install once per game (Engine::Install does); Shutdown releases every GPU object and then
/// the window, so a fresh game may follow in the same process.
class RenderSystem {
public:
    /// Width and height of headless pictures, in pixels.
    static constexpr int kShotWidth = 540;
    static constexpr int kShotHeight = 960;

    /// With `window` a game window opens now and every drawing frame is shown in it; without, nothing touches GL
    /// until Capture or Screenshot is called.
    static void Install(bool window);
    static void Shutdown();
    static bool IsInstalled();

    /// Draws the current state into a 540 x 960 picture (making an offscreen context on first use).
    static PixelImage Capture(ShotStats* stats = nullptr);
    /// Captures and writes a PNG; throws with the path when it cannot be written.
    static ShotStats Screenshot(const std::string& path);

    /// The camera that draws the screen now (virtual cameras applied), at the view's size. No GL needed.
    static Camera MainCamera();
    static Ray ScreenPointToRay(const Vec2& screenPoint);
    /// x, y in screen pixels and z the distance in front of the camera.
    static Vec3 WorldToScreenPoint(const Vec3& world);

    /// What the last picture or frame drew.
    static const RenderStats& LastStats();
};

}  // namespace engine
