/*
 * Drains SDL's event queue and turns events into calls on Input and Screen. One dispatcher sorts
 * them by type; mouse and touch positions pass through the same conversion to viewport fractions,
 * which relies on the window size that resize events store in Screen. A map from SDL finger ids to
 * small ids lives across calls, filled when a finger lands and cleared when it lifts, so down,
 * move and up of one touch carry the same id.
 */
#include "engine/input/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine::detail {

namespace {

// Works on keycodes, which follow the keyboard layout, not on physical key positions. Both enter
// keys give Return, and unlisted keys give Unknown, which Handle drops.
Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_F1:
            return Key::F1;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::Unknown;
    }
}

/// Touch fingers get small ids from 1 up (0 is the mouse), reused once lifted.
std::map<SDL_FingerID, int>& TouchIds() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}

// Returns the id a finger already has. A new finger gets one only when `assign` is true, otherwise
// the result is -1.
int TouchId(SDL_FingerID finger, bool assign) {
    auto& ids = TouchIds();
    if (auto it = ids.find(finger); it != ids.end())
        return it->second;
    if (!assign)
        return -1;
    // Takes the lowest free id: with 1 and 3 in use the new finger gets 2.
    int id = 1;
    while (std::any_of(ids.begin(), ids.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    ids[finger] = id;
    return id;
}

Vec2 WindowToViewport(float windowX, float windowY) {
    return Screen::ScreenToViewport(Screen::WindowToScreen({windowX, windowY}));
}

void HandleTouch(const SDL_TouchFingerEvent& touch) {
    Vec2 window = Screen::WindowSize();
    // SDL gives touch positions as fractions of the window, so they are scaled to pixels first: x
    // = 0.5 in a 540 wide window becomes 270.
    Vec2 viewport = WindowToViewport(touch.x * window.x, touch.y * window.y);
    if (touch.type == SDL_FINGERDOWN) {
        Input::InjectFingerDown(TouchId(touch.fingerId, true), viewport);
        return;
    }
    int id = TouchId(touch.fingerId, false);
    // A move or lift of a finger whose landing was not recorded is ignored.
    if (id < 0)
        return;
    if (touch.type == SDL_FINGERMOTION) {
        Input::InjectFingerMove(id, viewport);
    } else {
        // The lift may be at a new place, so the position is updated before the release. The id is
        // given back last, once Input has had the release.
        Input::InjectFingerMove(id, viewport);
        Input::InjectFingerUp(id);
        TouchIds().erase(touch.fingerId);
    }
}

void HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::SetWindowSize(window.data1, window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Input::InjectFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::InjectFocus(false);
            break;
        // SDL also sends SDL_QUIT when the last window closes, so one close can call InjectQuit
        // twice.
        case SDL_WINDOWEVENT_CLOSE:
            Input::InjectQuit();
            break;
        default:
            break;
    }
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Input::InjectQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under SDL_TOUCH_MOUSEID; skipping those
            // keeps one touch from counting as two fingers.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Input::InjectFingerDown(Input::kMouseFinger, WindowToViewport(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The mouse acts as a finger, so it moves only while the left button is held; hovering
            // injects nothing.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                Input::InjectFingerMove(Input::kMouseFinger, WindowToViewport(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::InjectFingerMove(Input::kMouseFinger, WindowToViewport(event.button.x, event.button.y));
                Input::InjectFingerUp(Input::kMouseFinger);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes SDL repeat its down event; only the first press is passed on.
            if (event.key.repeat == 0) {
                Key key = KeyFromSdl(event.key.keysym.sym);
                if (key != Key::Unknown)
                    event.type == SDL_KEYDOWN ? Input::InjectKeyDown(key) : Input::InjectKeyUp(key);
            }
            break;
        case SDL_TEXTINPUT:
            // The text lies in a buffer inside the event, which the next poll overwrites.
            Input::InjectText(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace

void PumpWindowEvents() {
    SDL_Event event;
    // Runs until the queue is empty, so several events of one kind may be injected in a single
    // call.
    while (SDL_PollEvent(&event))
        Handle(event);
}

void SetWindowTextInput(bool enabled) {
    enabled ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace engine::detail
