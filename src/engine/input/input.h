// The input of one frame: fingers (touch, the mouse as finger 0, and two key-driven fingers), keys, typed text,
// window focus and the quit request; fed by the window system or injected by the playtest driver.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// The keys the game reads.
enum class Key {
    Unknown,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Backspace,
    Delete,
    Home,
    End,
    Tab,
    F1,
    Count,
};

/// What happened to a finger.
enum class FingerAction { Down, Move, Up, Cancel };

/// One finger event of the frame, in the order it happened. Positions are screen points.
struct FingerEvent {
    FingerAction action = FingerAction::Down;
    int id = 0;
    Vec2 position{0};
};

/// A finger that is down after this frame's events.
struct Finger {
    int id = 0;
    Vec2 position{0};       ///< screen point
    Vec2 pressPosition{0};  ///< screen point where it went down
    Vec2 delta{0};          ///< movement during this frame, in screen points
};

/// Process-wide input state, rebuilt at the start of every frame (FramePhase::Input).
class Input {
public:
    static constexpr int kMouseFinger = 0;
    /// The fingers that W A S D (left half) and the arrow keys (right half) hold and drag.
    static constexpr int kLeftKeysFinger = 1000;
    static constexpr int kRightKeysFinger = 1001;
    /// How fast a key-driven finger moves, in view widths per second.
    static constexpr float kKeyFingerSpeed = 0.5f;

    /// Registers the input step at FramePhase::Input (after a Frame::Reset, install again).
    static void Install();
    /// Makes the input step read the window system's events (the app calls it once its window exists).
    static void EnableWindowEvents();
    /// Applies every event queued since the last frame; the input step calls it.
    static void BeginFrame(float unscaledDelta);

    // Fingers ------------------------------------------------------------------------------------------------
    static const std::vector<FingerEvent>& FingerEvents();
    static const std::vector<Finger>& Fingers();
    /// The finger with this id if it is down, or nullptr.
    static const Finger* FindFinger(int id);

    // Keys and text ------------------------------------------------------------------------------------------
    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    /// Text typed during this frame (UTF-8).
    static const std::string& TypedText();
    /// While text input is on, typed characters arrive and the keys drive no fingers.
    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();

    // Window -------------------------------------------------------------------------------------------------
    /// The window's focus if it changed during this frame.
    static std::optional<bool> FocusChange();
    static bool HasFocus();
    /// Whether the window was asked to close (sticky until Reset).
    static bool QuitRequested();

    // Injection: the same path the window system's events take. Points are viewport fractions. -------------
    static void InjectFingerDown(int id, const Vec2& viewportPoint);
    static void InjectFingerMove(int id, const Vec2& viewportPoint);
    static void InjectFingerUp(int id);
    static void InjectFingerCancel(int id);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectText(std::string text);
    static void InjectFocus(bool focused);
    static void InjectQuit();

    /// Forgets every finger, key and queued event (a fresh game in the same process).
    static void Reset();
};

}  // namespace engine
