/*
 * Opens an SDL window with an OpenGL ES 3.0 context, tears both down again, and works out the
 * centred 9:16 view inside the drawable area. The constructor acquires the video subsystem, the
 * window and the context in that order; a failed step releases what came before it and throws. A
 * static serial number tells GPU objects which context is live, and 0 means none.
 */
#include "engine/render/window.h"

#include <string>

#include "engine/core/log.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr int kViewWidthParts = 9;
constexpr int kViewHeightParts = 16;

[[noreturn]] void Fail(const std::string& what) {
    const std::string reason = SDL_GetError();
    throw std::runtime_error(what + (reason.empty() ? "" : ": " + reason));
}

uint64_t& LiveContextSerial() {
    static uint64_t serial = 0;
    return serial;
}

// Counts up across the whole run and is not reset when a window closes, so a later context does
// not get the serial of an earlier one.
uint64_t& LastContextSerial() {
    static uint64_t serial = 0;
    return serial;
}

}  // namespace

uint64_t Window::ContextSerial() {
    return LiveContextSerial();
}

// Tries the full width first and falls back to the full height when that is too tall. For 1920 x
// 1080 the first height is 1920 * 16 / 9 = 3413, so the view becomes 607 x 1080 at (656, 0), with
// integer division dropping the fractions.
ViewRect LetterboxView(int drawableWidth, int drawableHeight) {
    int width = drawableWidth;
    int height = drawableWidth * kViewHeightParts / kViewWidthParts;
    if (height > drawableHeight) {
        height = drawableHeight;
        width = drawableHeight * kViewWidthParts / kViewHeightParts;
    }
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

Window::Window(const WindowSettings& settings) : _offscreen(settings.offscreen) {
    // SDL picks its driver when video starts, so the hint is of use only before that.
    if (settings.offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("No display for the game window (SDL video failed to start)");
    // With no display SDL settles for a driver that shows nothing; a game window there would run unseen.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!settings.offscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("No display for the game window: set DISPLAY (or WAYLAND_DISPLAY) to a desktop");
    }
    // Attributes apply to windows and contexts created afterwards, so they are set before
    // SDL_CreateWindow; the reset drops values left by earlier code.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (_window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Could not open the game window");
    }
    _context = SDL_GL_CreateContext(static_cast<SDL_Window*>(_window));
    if (_context == nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("No OpenGL ES 3.0 context available");
    }
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), _context);
    LiveContextSerial() = ++LastContextSerial();
    Log::Info("render: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
}

Window::~Window() {
    // Zeroed before the context goes, so ContextSerial no longer names a context that is being
    // deleted.
    LiveContextSerial() = 0;
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(_window));
}

Vec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

ViewRect Window::View() const {
    const Vec2 size = DrawableSize();
    return LetterboxView(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Window::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void Window::SetVsync(bool enabled) {
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

}  // namespace engine
