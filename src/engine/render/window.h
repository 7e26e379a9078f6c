// The game window and its OpenGL ES 3.0 context, or an offscreen context for tests and the playtest driver.
#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <string>

namespace engine {

/// Where the 9:16 view sits inside the drawable area, in pixels from the bottom left.
struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Settings for opening a window.
struct WindowSettings {
    std::string title = "Scrapstorm";
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// No visible window: the context draws into offscreen targets only (SDL's offscreen video driver).
    bool offscreen = false;
};

/// Owns the SDL window and GL context. Events are polled elsewhere; this only creates, reports sizes and swaps.
/// Throws std::runtime_error with a one-line reason when there is no display or no OpenGL ES 3.0.
class Window {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// SDL's id of the window, to match window events.
    uint32_t Id() const;
    /// Drawable size in pixels (may differ from the window size on high-density screens).
    Vec2 DrawableSize() const;
    /// The letterboxed 9:16 view inside the drawable area.
    ViewRect View() const;
    /// Shows the drawn frame.
    void Swap();
    /// True when made without a visible window.
    bool IsOffscreen() const { return _offscreen; }
    /// Sets whether Swap waits for the display.
    void SetVsync(bool enabled);
    /// A number naming the live GL context (0: none). GPU objects made under another context are gone with it, so
    /// meshes upload again and nothing deletes handles of a dead context.
    static uint64_t ContextSerial();

private:
    void* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
};

/// The largest 9:16 rectangle centred in a drawable area.
ViewRect LetterboxView(int drawableWidth, int drawableHeight);

}  // namespace engine
